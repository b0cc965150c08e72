#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
class Stage;
}  // namespace platform

namespace sendrix {

class Game;

// What the program starts in: it shows the launch image, routes every uncaught error into a dialog, puts
// Game on the stage and lets it start up. The launch image stays until the title menu is up.
class GameRoot {
public:
    static inline GameRoot* current = nullptr;

    explicit GameRoot(platform::Stage& stage);
    ~GameRoot();

    // Shows the launch image, lets showFrame draw it once, then runs Game's start-up to the title menu.
    void start(const std::function<void()>& showFrame = {});
    Game& game() { return *game_; }

    // The launch image's place on a screen of that size: scaled down to fit the height, centred.
    struct Placement {
        float scale, x, y;
    };
    static Placement launchPlacement(float screenWidth, float screenHeight);
    // The packaged launch image for a screen, by its two sides in either order: on iOS one of the iOS set
    // (a portrait one turned to lie across the landscape screen), elsewhere "launch-image.png".
    struct LaunchImage {
        std::string file;  // in the application's folder
        bool turned = false;
    };
    static LaunchImage launchImageFor(bool iOS, int screenWidth, int screenHeight);
    static void removeElements();
    // The dialog for an error nobody caught; the program goes on.
    static void globalErrorHandler(const std::string& what);

private:
    void initElements();

    platform::Stage& stage_;
    std::shared_ptr<Game> game_;
    std::shared_ptr<platform::Image> launchImage_;
};

}  // namespace sendrix
