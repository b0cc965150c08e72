#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Control;
class DisplayObject;
class Label;
class LayoutGroup;
class List;
class RowObject;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class HorseData;
class StatusBar;

// The parts the horse screen and the horse picker both show of one horse, each a row of the detail panel:
// the info line with the prize, the portrait with its value bars, the race form, the tiles, the unlock button
// and the effects line. A panel is a scrolling column of rows; a row is a group as wide as the panel whose
// parts sit by anchors, its top margin inside it, so a hidden row takes no room.
class HorseDetails {
public:
    // How a portrait row looks on its screen.
    struct PortraitLook {
        float portraitWidth = 0;
        double barIconScale = 1;
        float barSpan = 0;  // a bar reaches this far less the icon, the portrait and four spacing units
        bool numbers = false;  // the rating, races and wins beside the portrait (the picker)
        bool bars = true;
        bool boosterGlow = true;  // a boosted horse's portrait glows red (the picker's does not)
    };
    struct Bars {
        std::shared_ptr<StatusBar> health, rested, happy;
    };

    // A column that scrolls vertically only, without a scroll bar; no background unless the style gives one.
    static std::shared_ptr<platform::ScrollContainer> panel(float width, float height, const char* style = "invisible");
    // A row of the panel's width; its parts stand below the row's top by their own margins.
    static std::shared_ptr<platform::LayoutGroup> row(float width);
    // An atlas icon in a small group that can take anchors.
    static std::shared_ptr<platform::LayoutGroup> icon(const std::string& atlasName, double scale);
    // Anchors a part in its row: distances from the row's top and left (or from a sibling's right edge).
    static void place(platform::Control& part, float top, float left,
                      const std::shared_ptr<platform::DisplayObject>& leftOf = nullptr);
    // The same from the right: distance from the row's right edge (or from a sibling's left edge).
    static void placeRight(platform::Control& part, float top, float right,
                           const std::shared_ptr<platform::DisplayObject>& rightOf = nullptr);
    static void anchorSide(platform::Control& part, float top, float distance,
                           const std::shared_ptr<platform::DisplayObject>& sibling, bool fromRight);
    // Centres a part vertically on a sibling.
    static void centreOn(platform::Control& part, const std::shared_ptr<platform::DisplayObject>& sibling);

    static std::shared_ptr<platform::LayoutGroup> infoRow(const HorseData& horse, float width, float top, float left,
                                                          float s);
    static std::shared_ptr<platform::LayoutGroup> portraitRow(const HorseData& horse, float width, float top,
                                                              float left, float s, const PortraitLook& look,
                                                              Bars* bars);
    static std::shared_ptr<platform::LayoutGroup> raceFormRow(const HorseData& horse, float width, float top,
                                                              float left, float s);
    // Tiles (IconLabelListItem) from row objects with `label`, `icon` and `caption`; a tap shows the caption.
    // Tiled rows wrap; otherwise the tiles stand in one row.
    static std::shared_ptr<platform::List> tiles(std::vector<platform::RowObject> rows, float width, float s,
                                                 bool tiled, bool big = false);
    static std::shared_ptr<platform::LayoutGroup> tilesRow(const std::shared_ptr<platform::List>& tiles, float width,
                                                           float top, float left);
    // The six race-history tiles of the horse screen.
    static std::vector<platform::RowObject> historyTiles(const HorseData& horse);
    // Strength, endurance and track conditions. The horse screen shows the ratings with one decimal, the
    // picker their whole part; a boosted horse rates one more.
    static std::vector<platform::RowObject> statTiles(const HorseData& horse, bool wholeNumbers);
    static std::string rating(int tenths, int boosters, bool wholeNumbers);
    // The brown button that opens the city hall's performance analyser, s from both sides.
    static std::shared_ptr<platform::LayoutGroup> unlockRow(const std::string& text, std::function<void()> action,
                                                            float width, float top, float s);
    // The effects icon and line; the line's label is handed back so the screen can refresh it.
    static std::shared_ptr<platform::LayoutGroup> effectsRow(const HorseData& horse, float width, float top, float left,
                                                             float s, std::shared_ptr<platform::Label>* text);
    // A full-stage group on top of the stage, hidden until shown, over a black veil of that opacity.
    static std::shared_ptr<platform::LayoutGroup> overlay(float veilAlpha);
    // A veil over the whole stage that dims what lies beneath and takes its touches.
    static std::shared_ptr<platform::DisplayObject> veil(float alpha);
    // A solid dark board over the stage's whole height from x, added to an overlay before the parts that stand
    // on it: through a veil alone the screen beneath (its titles, numbers and bars) would show among the
    // horse's own white text.
    static std::shared_ptr<platform::DisplayObject> board(platform::LayoutGroup& overlay, float x, float width,
                                                          const std::string& name);
};

}  // namespace sendrix
