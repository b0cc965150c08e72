#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace platform {

// The application as a whole: going to the background and coming back, the end of the program, keeping the
// screen awake, and the start parameters (--param NAME=VALUE). The frame loop feeds it every SDL event;
// tests and the headless driver call activate()/deactivate() directly. Main thread only.
class AppEvents {
public:
    using Handler = std::function<void()>;
    using ListenerId = std::uint64_t;

    static AppEvents& main();

    // Each runs until removed or until life expires.
    ListenerId onActivate(std::weak_ptr<void> life, Handler fn);
    ListenerId onDeactivate(std::weak_ptr<void> life, Handler fn);
    ListenerId onExit(std::weak_ptr<void> life, Handler fn);
    void removeListener(ListenerId id);

    // Background, foreground and focus events become deactivate and activate, each only on a change;
    // a quit or the system ending the program becomes exit, once. Other events are ignored.
    void handle(const SDL_Event& event);
    void activate();
    void deactivate();
    void exit();
    // Asks the frame loop to end, as closing the window does: it arrives as the system's quit event.
    static void requestQuit();
    bool isActive() const { return active_; }
    bool hasExited() const { return exited_; }

    // Keeps the screen from dimming and locking (a race on screen), or lets it again.
    void keepAwake(bool awake);
    bool isKeptAwake() const { return awake_; }

    // "NAME=VALUE"; false when there is no "=" or no name.
    bool addParameter(std::string_view option);
    void setParameter(std::string name, std::string value);
    bool hasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
    std::string parameter(std::string_view name) const;  // "" when absent

private:
    struct Listener {
        ListenerId id;
        std::weak_ptr<void> life;
        Handler fn;
    };
    ListenerId add(std::vector<Listener>& list, std::weak_ptr<void> life, Handler fn);
    void fire(std::vector<Listener>& list);

    std::vector<Listener> activate_, deactivate_, exit_;
    ListenerId nextId_ = 1;
    bool active_ = true;
    bool exited_ = false;
    bool awake_ = false;
    std::map<std::string, std::string, std::less<>> parameters_;
};

}  // namespace platform
