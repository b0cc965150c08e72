#pragma once

#include <functional>
#include <string>

namespace platform {

// How much is going on that a player would wait for: requests in flight, page transitions, busy screens.
// Whoever starts such a thing calls begin() and end() once it is over (or holds a Hold); the headless
// driver's `settle` advances the clock until nothing is going on.
class Activity {
public:
    static void begin();
    static void end();  // never below zero
    static int count();
    // Nothing counted is under way and no probe reports itself busy.
    static bool idle();

    // A question asked whenever idleness is: for state that is kept elsewhere (a page transition the game
    // tracks by a flag of its own). One probe per name; setting a name again replaces it, an empty
    // function removes it. Main thread only.
    static void setProbe(const std::string& name, std::function<bool()> busy);

    // begin() now, end() when destroyed.
    class Hold {
    public:
        Hold() { begin(); }
        ~Hold() {
            if (active_) end();
        }
        Hold(Hold&& o) noexcept : active_(o.active_) { o.active_ = false; }
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;

    private:
        bool active_ = true;
    };
};

}  // namespace platform
