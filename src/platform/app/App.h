#pragma once

#include <memory>
#include <SDL.h>

#include "platform/app/LaunchOptions.h"
#include "platform/scene/Stage.h"

namespace platform {

class SdlRenderBackend;

// The program's window (or headless surface), its stage and the frame loop. Each frame: SDL events become
// touches and keys, the main frame clock advances, the main queue drains, the stage renders.
class App {
public:
    // Opens the window (full screen landscape unless options give a size) or, headless, a software surface.
    // Throws std::runtime_error when SDL cannot start.
    explicit App(const LaunchOptions& options);
    ~App();

    Stage& stage() { return *stage_; }
    bool headless() const { return headless_; }

    // Runs frames until quit() or the window closes.
    void run();
    // One frame, with the clock advanced by dt seconds.
    void frame(double dt);
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // Handles one SDL event (exposed so tests can feed synthetic ones).
    void handleEvent(const SDL_Event& event);
    // Every SDL event, before the stage sees it: the place for later parts (app and device events, sound).
    Signal<const SDL_Event&> onSdlEvent;

    // The rendered picture of the last frame.
    Bitmap screenshot();

private:
    void applyToServices(const LaunchOptions& options);
    void mouseTouch(TouchPhase phase, int x, int y, bool secondPoint);
    void mouseEvent(const SDL_Event& event);
    void fingerEvent(const SDL_Event& event);
    Point toStage(int windowX, int windowY) const;

    bool headless_;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SdlRenderBackend> backend_;
    std::shared_ptr<Stage> stage_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool twinDown_ = false;
};

}  // namespace platform
