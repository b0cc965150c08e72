#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Container;
class Control;
class DisplayObject;
class LayoutGroup;
class List;
class Quad;
class Stage;
}  // namespace platform

namespace sendrix {

// A panel's size and anchor distances when they were stored, so it can be hidden and brought back.
struct PanelRecord {
    std::weak_ptr<platform::Control> obj;
    const platform::Control* key = nullptr;  // identity, also after the panel is gone
    float height = 0, width = 0;
    float top = 0, bottom = 0, left = 0, right = 0;
};

// The visual steps every screen shares: fading in from black and out to black, the delayed show behind a
// busy screen, panel slides, the back button, hiding and restoring panels, the icon-and-bar row of a value
// and the caption callout of list tiles. Delays are one unit, 0.5 s times the device's performance factor.
class PageFX {
public:
    // From the start of a fade or delayed show until its end; the back key waits meanwhile.
    static inline bool isTransitioning = false;
    static inline std::vector<PanelRecord> oPanelHistory;

    // Shows a screen's hidden container under the black cover, then lifts the cover after one delay unit.
    static void fadeIn(const std::shared_ptr<platform::DisplayObject>& displayObject);
    // Lowers the cover, then runs close; the stage stays black until the next fadeIn.
    static void fadeOut(const std::shared_ptr<platform::DisplayObject>& displayObject, std::function<void()> close);
    // Leaves a screen for the next: its back entry goes at once, then behind the lowered cover undraw takes
    // the screen down and open opens the next one.
    static void switchScreen(const std::shared_ptr<platform::DisplayObject>& screen, std::function<void()> undraw,
                             std::function<void()> open);
    // Shows a hidden container after one delay unit, with the counted busy screen (bModal), the light veil
    // (neither flag) or nothing (bNoLoad) meanwhile.
    static void delayDraw(const std::shared_ptr<platform::DisplayObject>& displayObject, bool bModal = true,
                          bool bNoLoad = false);

    static void animateSidePanel(const std::shared_ptr<platform::DisplayObject>& sidePanel,
                                 std::function<void()> runAfter = {});
    static void animateSidePanelEdge(const std::shared_ptr<platform::DisplayObject>& sidePanel,
                                     std::function<void()> runAfter = {});
    static void animateTopPanel(const std::shared_ptr<platform::DisplayObject>& sidePanel);

    // The standard back button at the container's top right (the container has an anchor layout).
    static std::shared_ptr<platform::Button> addBackButton(platform::Container& container,
                                                           std::function<void()> fnCallBack);

    static void clearPanelHistory();
    static void storeDimensions(const std::shared_ptr<platform::Control>& object);
    // The earliest record stored of this very object, or null.
    static const PanelRecord* returnDimensions(const platform::Control* object);
    static void hidePanel(const std::shared_ptr<platform::Control>& obj);
    static void shrinkRow(const std::shared_ptr<platform::Control>& obj);
    static void restorePanel(const std::shared_ptr<platform::Control>& obj);

    // An atlas icon and a value bar beside it; returns the bar's group.
    static std::shared_ptr<platform::LayoutGroup> statusBar(const std::string& iconName, platform::Container& container,
                                                            const std::shared_ptr<platform::DisplayObject>& leftAnchor,
                                                            const std::shared_ptr<platform::DisplayObject>& topAnchor,
                                                            double width, double value, double nStatusBarHeight = 0);

    // Change handler of a tiled list: the selected tile's caption in a callout pointing at the list.
    static void showListCaption(const std::shared_ptr<platform::List>& list);
    static void showCaption(const std::string& content, const std::shared_ptr<platform::DisplayObject>& target);

    // 0.5 s times the device's performance factor, read anew each time.
    static double delayUnit();
    // The stage screens draw on: the game's, else the pop-up root's (null before either exists).
    static platform::Stage* stage();
    // The one black cover the fades share (null before the first fade).
    static std::shared_ptr<platform::Quad> cover();
};

}  // namespace sendrix
