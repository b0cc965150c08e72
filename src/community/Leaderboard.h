#pragma once

namespace sendrix {

// Not built yet: the world leaderboards (one page object for the run).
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
