#pragma once

#include <memory>

namespace platform {

// Something whose end others can notice. A tween, delayed call, listener or reply handler bound to an object
// keeps a watch() of its Lifetime and does nothing once it has expired. A copy gets a life of its own.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    // Assigning keeps this object's own life (nothing is copied), so assigning an object to itself is harmless.
    Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    std::weak_ptr<void> watch() const {
        if (token_) return token_;
        // An ended life hands out a watch that is already expired, never an empty one: an empty weak_ptr
        // would read as "bound to nothing" to code that treats that as "lives for ever".
        static const std::weak_ptr<void> gone = std::make_shared<char>(0);
        return gone;
    }

    // Ends this life early (a disposed display object): every watch, earlier or later, is expired.
    void end() { token_.reset(); }
    bool ended() const { return !token_; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace platform
