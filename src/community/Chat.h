#pragma once

namespace sendrix {

// The shoutbox: one page object for the run. Its pages come with its own work.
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
