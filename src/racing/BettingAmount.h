#pragma once

#include <memory>

namespace platform {
class Container;
class Label;
class Slider;
class TextInput;
}  // namespace platform

namespace sendrix {

// The stake dialog over the betting screen: the stake placed on each selected runner, moved in steps of a
// unit that follows the size of the player's cash, and the total for all of them, never above the cash.
class BettingAmount {
public:
    static inline bool onStage = false;
    static inline int nMultiplier = 0;

    // The stake's step for a cash amount: 10 to the number of digits of its whole part, less three.
    static double unitFor(double cash);
    // NEXT: with at least one runner selected, the dialog.
    static void init();
    static void close();
    static double stake();
    static const std::shared_ptr<platform::Slider>& slider() { return slider_; }

private:
    static void draw();
    static void update();
    static void confirmBet();
    static inline std::shared_ptr<platform::Container> cover_, panel_;
    static inline std::shared_ptr<platform::Slider> slider_;
    static inline std::shared_ptr<platform::TextInput> field_;
    static inline std::shared_ptr<platform::Label> total_;
};

}  // namespace sendrix
