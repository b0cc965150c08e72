/*
 * Keeps the current theme in one file-wide pointer, and styles a control by looking up its style
 * class first and its style names after that.
 */
#include "platform/kit/Theme.h"

#include "platform/base/Errors.h"

namespace platform {

namespace {
Theme* currentTheme = nullptr;
}

Theme::Theme() : previous_(currentTheme) { currentTheme = this; }

Theme::~Theme() {
    // Only the current theme hands the pointer back to the one before it; destroying another
    // leaves it as it is.
    if (currentTheme == this) currentTheme = previous_;
}

Theme* Theme::current() { return currentTheme; }

void Theme::setInitializerForType(std::type_index type, StyleFunction fn, const std::string& styleName) {
    Provider& p = providers_[type];
    if (styleName.empty())
        p.fallback = std::move(fn);
    else
        p.byName[styleName] = std::move(fn);
}

bool Theme::styleControl(Control& control) const {
    auto it = providers_.find(control.styleClass());
    if (it == providers_.end()) return false;
    const Provider& p = it->second;
    bool matched = false;
    // A copy: a style function may add names (they change nothing now, but must not upset the walk).
    auto names = control.styleNames();
    for (const auto& name : names) {
        auto fn = p.byName.find(name);
        // A name registered with an empty function counts as unmatched, so the fallback below can
        // still run.
        if (fn == p.byName.end() || !fn->second) continue;
        matched = true;
        runGuarded([&] { fn->second(control); });
    }
    if (!matched && p.fallback) runGuarded([&] { p.fallback(control); });
    return true;
}

}  // namespace platform
