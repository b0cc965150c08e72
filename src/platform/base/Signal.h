#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Errors.h"

namespace platform {

// A list of listeners for one moment (a tap, a touch, the graphics context coming back).
// A listener given a life (a Lifetime's watch()) is dropped once that life has ended, so a handler
// bound to a screen never runs after the screen is gone. Each listener runs guarded.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id connect(std::function<void(Args...)> fn, std::weak_ptr<void> life = {}) {
        Id id = nextId_++;
        // A default weak_ptr shares ownership with nothing: such a listener is not bound to a life.
        bool unbound = !life.owner_before(std::weak_ptr<void>{}) && !std::weak_ptr<void>{}.owner_before(life);
        slots_.push_back({id, std::move(fn), std::move(life), unbound});
        return id;
    }
    void disconnect(Id id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
    }
    void clear() { slots_.clear(); }
    bool empty() const {
        for (auto& s : slots_)
            if (s.fn && (s.unbound || !s.life.expired())) return false;
        return true;
    }

    void emit(Args... args) {
        // Copy first: a listener may connect or disconnect others while we run.
        auto slots = slots_;
        for (auto& s : slots) {
            if (!s.fn || (!s.unbound && s.life.expired())) continue;
            runGuarded([&] { s.fn(args...); });
        }
        std::erase_if(slots_, [](const Slot& s) { return !s.fn || (!s.unbound && s.life.expired()); });
    }

private:
    struct Slot {
        Id id;
        std::function<void(Args...)> fn;
        std::weak_ptr<void> life;
        bool unbound;  // connected without a life: lives until disconnected
    };
    std::vector<Slot> slots_;
    Id nextId_ = 1;
};

}  // namespace platform
