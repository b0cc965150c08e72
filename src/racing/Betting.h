#pragma once

#include <array>
#include <memory>
#include <vector>

#include "records/ReplyVars.h"

namespace platform {
class Label;
class LayoutGroup;
class PickerList;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class RaceData;

// Betting on one race: a tile per runner with its odds, the bet type and NEXT, which opens the stake dialog.
// While it is up the race's results wait (the board does not open).
class Betting {
public:
    static inline bool onStage = false;
    // Runner n's selection at n - 1.
    static inline std::array<bool, 6> aCurrentSelections{};
    static inline RaceData* oRace = nullptr;

    static void init(RaceData& race);
    static void close();
    static void undraw();
    // Every tile's odds label for the bet type chosen.
    static void populateOdds();
    // Sends the bet: the stake on each selected runner.
    static void makeBet(double amount);
    static void betMade(const ReplyVars& vars);
    // 1 Win, 2 Place, 3 Show.
    static int betType();

private:
    static void draw();
    static inline std::shared_ptr<platform::LayoutGroup> root_;
    static inline std::shared_ptr<platform::ScrollContainer> container_;
    static inline std::shared_ptr<platform::PickerList> picker_;
    static inline std::vector<std::shared_ptr<platform::Label>> odds_;
};

}  // namespace sendrix
