#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "platform/kit/Control.h"

namespace platform {

// The base of a visual theme: one style provider per control class, each with an optional default style
// function and any number keyed by style name. One theme is current at a time (the last one made); the
// kit asks it to style every control once, when the control first reaches the stage.
class Theme {
public:
    using StyleFunction = std::function<void(Control&)>;

    Theme();
    virtual ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    static Theme* current();

    // With a style name: the function for that name in T's provider; with the empty name: T's default.
    template <class T>
    void setInitializerForClass(std::function<void(T&)> fn, const std::string& styleName = "") {
        setInitializerForType(
            typeid(T), [fn](Control& c) { fn(static_cast<T&>(c)); }, styleName);
    }
    void setInitializerForType(std::type_index type, StyleFunction fn, const std::string& styleName = "");

    // Runs, for each of the control's names in order, the function registered for it in the provider of
    // its style class; when none matched, the class default. False when the class has no provider.
    bool styleControl(Control& control) const;

private:
    struct Provider {
        StyleFunction fallback;
        std::map<std::string, StyleFunction> byName;
    };
    std::map<std::type_index, Provider> providers_;
    Theme* previous_ = nullptr;
};

}  // namespace platform
