/*
 * Turns SDL's application and window events into activate, deactivate and exit callbacks, and
 * keeps the start parameters and the screen saver setting. handle() picks one of the three
 * methods; each checks its flag, changes it, then hands its list to fire(). Because the flag
 * changes before the callbacks run, a callback that calls the same method again returns at once.
 */
#include "platform/app/AppEvents.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/Errors.h"

namespace platform {

AppEvents& AppEvents::main() {
    static AppEvents events;
    return events;
}

AppEvents::ListenerId AppEvents::add(std::vector<Listener>& list, std::weak_ptr<void> life, Handler fn) {
    // One counter serves the three lists, so an id is unique across them and removeListener()
    // needs no list name.
    ListenerId id = nextId_++;
    list.push_back({id, std::move(life), std::move(fn)});
    return id;
}

AppEvents::ListenerId AppEvents::onActivate(std::weak_ptr<void> life, Handler fn) {
    return add(activate_, std::move(life), std::move(fn));
}
AppEvents::ListenerId AppEvents::onDeactivate(std::weak_ptr<void> life, Handler fn) {
    return add(deactivate_, std::move(life), std::move(fn));
}
AppEvents::ListenerId AppEvents::onExit(std::weak_ptr<void> life, Handler fn) {
    return add(exit_, std::move(life), std::move(fn));
}

void AppEvents::removeListener(ListenerId id) {
    for (auto* list : {&activate_, &deactivate_, &exit_})
        std::erase_if(*list, [id](const Listener& l) { return l.id == id; });
}

void AppEvents::fire(std::vector<Listener>& list) {
    // Expired listeners are dropped only when their list fires. An empty life counts as expired,
    // so a listener added with one never runs.
    std::erase_if(list, [](const Listener& l) { return l.life.expired(); });
    // A copy: a listener may add or remove listeners, and each runs guarded so one failure stops no other.
    auto snapshot = list;
    for (auto& l : snapshot) {
        if (l.life.expired()) continue;
        // Looks in the live list, not the copy: if listener 1 removes listener 2, the round goes
        // on with 3. A listener added meanwhile waits for the next round.
        bool stillListed = std::any_of(list.begin(), list.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillListed) runGuarded(l.fn);
    }
}

void AppEvents::activate() {
    if (active_) return;
    active_ = true;
    fire(activate_);
}

void AppEvents::deactivate() {
    if (!active_) return;
    active_ = false;
    fire(deactivate_);
}

void AppEvents::exit() {
    if (exited_) return;
    exited_ = true;
    fire(exit_);
}

void AppEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: deactivate(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: activate(); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: exit(); break;
        // One switch away can bring several of these events, such as minimized and focus lost;
        // active_ lets only the first through.
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: deactivate(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: activate(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void AppEvents::keepAwake(bool awake) {
    awake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool AppEvents::addParameter(std::string_view option) {
    // The first "=" splits, so "a=b=c" stores "b=c" under "a", and "a=" stores an empty value.
    auto eq = option.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    setParameter(std::string(option.substr(0, eq)), std::string(option.substr(eq + 1)));
    return true;
}

void AppEvents::setParameter(std::string name, std::string value) { parameters_[std::move(name)] = std::move(value); }

std::string AppEvents::parameter(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? std::string() : it->second;
}

void AppEvents::requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so exit listeners run when the frame loop polls it, not
    // inside this call.
    SDL_PushEvent(&quit);
}

}  // namespace platform
