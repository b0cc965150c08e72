#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/RowObject.h"
#include "records/ReplyVars.h"

namespace platform {
class Container;
class Image;
class Label;
class LayoutGroup;
class List;
}  // namespace platform

namespace sendrix {

class HorseData;

// The frame the market and the stud farm share: a full-stage screen, hidden until its fade-in, with a picture
// on the right and a left column a third of the stage wide holding a header, a list of rows and an info line
// at the bottom. Pages are switched in place with show().
class SidebarPlace {
public:
    std::shared_ptr<platform::LayoutGroup> container;
    std::shared_ptr<platform::Container> panel;
    std::shared_ptr<platform::Label> header, info;
    std::shared_ptr<platform::List> list;
    float width = 0, unit = 0;

    // The background is placed by the caller; a row tap calls onRow with the row's index (the selection is
    // cleared at once), the back button onBack.
    void draw(const std::shared_ptr<platform::Image>& background, std::function<void(int)> onRow,
              std::function<void()> onBack);
    void show(const std::string& headerText, const std::vector<std::string>& rows, const std::string& infoText = "");
    void undraw();
    bool drawn() const { return container != nullptr; }

    // A horse-list reply's horses for the picker: empty unless `success` is 1; with shuffle, each record gets
    // a fresh random sort key and the records are sorted on it as text.
    static std::vector<HorseData*> horseList(const ReplyVars& vars, bool shuffle);
    // Scales a background to cover the stage right of `left`.
    static void cover(platform::Image& picture, float left);
    static std::vector<platform::RowObject> rowsOf(const std::vector<std::string>& texts);
};

}  // namespace sendrix
