#pragma once

#include <functional>

namespace platform {

// One float a tween may move: a display property, a bar's fill, a sound's volume, a layout anchor.
// Made from a getter and a setter, from a plain float field, or from an object's accessor pair.
// It holds the object by plain pointer: the tween that uses it must watch that object's life.
struct TweenProperty {
    std::function<float()> get;
    std::function<void(float)> set;

    TweenProperty(std::function<float()> getter, std::function<void(float)> setter)
        : get(std::move(getter)), set(std::move(setter)) {}
    TweenProperty(float* field) : get([field] { return *field; }), set([field](float v) { *field = v; }) {}

    // TweenProperty::of(bar, &StatusBar::percent, &StatusBar::setPercent)
    template <class T, class Getter, class Setter>
    static TweenProperty of(T* object, Getter getter, Setter setter) {
        return {[object, getter] { return float((object->*getter)()); },
                [object, setter](float v) { (object->*setter)(v); }};
    }
};

}  // namespace platform
