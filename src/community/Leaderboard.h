#pragma once

namespace sendrix {

// The world leaderboards: one page object for the run. Its pages come with its own work.
class Leaderboard {
public:
    static Leaderboard& instance() {
        static Leaderboard page;
        return page;
    }

    void init() {}
    void show() {}
};

}  // namespace sendrix
