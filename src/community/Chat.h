#pragma once

namespace sendrix {

// Not built yet: the shoutbox (one page object for the run).
class Chat {
public:
    static Chat& instance() {
        static Chat page;
        return page;
    }

    void init() {}
    void show() {}
    // Rebuilds the board's lines without the blocked players.
    void displayChat() {}
};

}  // namespace sendrix
