#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Container;
struct TapEvent;
}  // namespace platform

namespace sendrix {

// The corner button that shows the player's cash or tokens and opens their own profile. Every button made is
// remembered from init to undraw, so one call relabels them all when the money changes.
class PlayerProfilePopup : public std::enable_shared_from_this<PlayerProfilePopup> {
public:
    static inline std::vector<std::shared_ptr<PlayerProfilePopup>> instances;

    std::shared_ptr<platform::Button> button;
    bool showTokens = false;

    // Makes a button, adds it to the container (which has an anchor layout), remembers it.
    static std::shared_ptr<PlayerProfilePopup> init(platform::Container& container,
                                                    const std::string& orientation = "BR", bool _showTokens = false);
    // Relabels every remembered button with the current cash or tokens. The container is not used.
    static void update(platform::Container* container = nullptr);
    // The label a button shows now: "$" and the compact cash, or the bare token count.
    static std::string labelFor(bool showTokens);

    void draw(bool showTokens, const std::string& orientation);
    // Forgets this button and disposes it; screens call it before they dispose their container.
    void undraw();
    void clickProfile(platform::TapEvent* event = nullptr);
};

}  // namespace sendrix
