#pragma once

#include <memory>
#include <string>

namespace platform {
class LayoutGroup;
class List;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class RaceData;

// The results board of an ended race, over whatever screen opened it: the runners in finishing order (the
// first three with medal, prize, time and odds) and, on two more pages, the race's winning and losing bets.
// It puts the race's runners in finishing order for every later reader of the record.
class RaceResults {
public:
    static inline bool onStage = false;
    static inline RaceData* oRace = nullptr;

    static void init(RaceData& race);
    static void close();
    static void undraw();
    // The bet lines' player links as brown text that cannot be tapped.
    static std::string filterResults(const std::string& text);

private:
    static void draw();
    static void clickMenu();
    static void displayResults();
    static void displayText(const std::string& text, const std::string& none);
    static void tapLeader(int position);
    // What the content area shows, emptied for the next page.
    static std::shared_ptr<platform::LayoutGroup> freshPage();

    static inline std::shared_ptr<platform::LayoutGroup> container_;
    static inline std::shared_ptr<platform::List> menu_;
    static inline std::shared_ptr<platform::ScrollContainer> content_;
    static inline std::shared_ptr<platform::LayoutGroup> page_;
};

}  // namespace sendrix
