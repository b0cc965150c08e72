#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/RowObject.h"

namespace platform {
class Button;
class Label;
class LayoutGroup;
class List;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class HorseData;
class StatusBar;

// The one horse picker: a full-stage overlay with the horses its caller hands in listed on the left, one of
// them in detail on the right and one action whose label follows the mode. It never asks the server: the
// action closes the picker and hands the chosen horse's id to the caller's handler. In the mode "RaceEntry"
// it refuses a worn-out horse and warns before racing a tired one.
class HorseSelect {
public:
    using Handler = std::function<void(double nHorseID)>;

    static inline bool onStage = false;
    static inline std::vector<HorseData*> aHorses;
    static inline Handler fnCallback;
    static inline std::string sMode = "RaceEntry";
    static inline std::string sTitle, sSubTitle;
    static inline HorseData* currentHorse = nullptr;
    static inline std::shared_ptr<StatusBar> healthStatusBar, restedStatusBar, happyStatusBar;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    // Opens the picker, or, while it is open, only replaces what the action will use (list, handler, mode,
    // titles): the screen stays as it is. The list holds at least one horse; an empty one opens nothing.
    static void init(std::vector<HorseData*> horses, Handler handler, const std::string& mode = "RaceEntry",
                     const std::string& title = "", const std::string& subtitle = "");
    static void close();
    static void undraw();

    // The list row of a horse in a mode, and the action's label.
    static platform::RowObject rowFor(const HorseData& horse, const std::string& mode);
    static std::string actionLabel(const HorseData& horse, const std::string& mode);
    static void showHorse(HorseData& horse);
    static void clickAction(bool confirmed = false);

private:
    static void draw();
    static void showHorses();
    static void clickList();
    static void clickHall();

    static inline std::shared_ptr<platform::List> list_;
    static inline std::shared_ptr<platform::ScrollContainer> details_;
    static inline std::shared_ptr<platform::Button> action_;
};

}  // namespace sendrix
