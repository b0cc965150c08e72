#include "platform/app/AppEvents.h"
#include "platform/app/Browser.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Device.h"
#include "platform/store/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/app/App.h"

#include <stdexcept>
#include <string>

#include "platform/base/Errors.h"
#include "platform/anim/FrameClock.h"
#include "platform/net/MainQueue.h"
#include "platform/render/SdlRenderBackend.h"

namespace platform {

namespace {

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_AC_SEARCH: return Key::Search;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        default: return std::nullopt;
    }
}

}  // namespace

App::App(const LaunchOptions& options) : headless_(options.headless) {
    // A touch must not also arrive as a mouse click, nor a click as a touch: each reaches us once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back key stays in the game; the system must not close the program with it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());

    int width = options.width.value_or(1280), height = options.height.value_or(720);
    if (headless_) {
        backend_ = std::make_shared<SdlRenderBackend>(width, height);
    } else {
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
        if (!options.width)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        else
            flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow("Sendrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            SDL_Quit();
            throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        }
        backend_ = std::make_shared<SdlRenderBackend>(window_);
        backend_->outputSize(width, height);  // drawable pixels: more than the window on high-density screens
    }
    stage_ = std::make_shared<Stage>(backend_, width, height);
    applyToServices(options);
}

void App::applyToServices(const LaunchOptions& options) {
    if (!options.dataDir.empty()) Files::setDataFolder(options.dataDir);
    Device& device = Device::main();
    device.setSystem(options.os);
    if (options.dpi) device.setDpi(*options.dpi);
    if (headless_) device.setScreen({stage_->stageWidth(), stage_->stageHeight()});
    for (auto& p : options.params) AppEvents::main().addParameter(p);
    // Headless runs open no browser and touch no clipboard; the driver reports what would have happened.
    Browser::setRecording(headless_);
    Clipboard::setRecording(headless_);
}

App::~App() {
    if (stage_) stage_->dispose();
    stage_.reset();
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // The network thread and the mixer go before SDL itself.
    HttpClient::main().shutdown();
    SoundPlayer::main().close();
    SDL_Quit();
}

void App::run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!quit_) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        frame(dt);
        // Keep to about 60 frames a second where vsync does not hold us back (virtual displays).
        double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
    }
}

void App::frame(double dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) runGuarded([&] { handleEvent(event); });
    FrameClock::main().advance(dt);
    MainQueue::instance().drain();
    runGuarded([&] { stage_->render(); });
}

Point App::toStage(int windowX, int windowY) const {
    if (!window_) return {float(windowX), float(windowY)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {float(windowX), float(windowY)};
    return {float(windowX) * float(stage_->stageWidth()) / float(ww),
            float(windowY) * float(stage_->stageHeight()) / float(wh)};
}

void App::mouseTouch(TouchPhase phase, int x, int y, bool secondPoint) {
    Point p = toStage(x, y);
    stage_->touch(0, phase, p);
    // The simulated second finger mirrors the mouse through the stage's centre, as a pinch would.
    if (secondPoint && phase != TouchPhase::Hover)
        stage_->touch(1, phase, {float(stage_->stageWidth()) - p.x, float(stage_->stageHeight()) - p.y});
}

void App::handleEvent(const SDL_Event& e) {
    AppEvents::main().handle(e);
    onSdlEvent.emit(e);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && backend_) {
                int w = 0, h = 0;
                backend_->outputSize(w, h);
                if (w > 0 && h > 0) stage_->setSize(w, h);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (backend_) backend_->deviceReset();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP: mouseEvent(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: fingerEvent(e); break;
        case SDL_KEYDOWN:
            if (auto k = keyOf(e.key.keysym.sym)) stage_->key(*k);
            break;
        case SDL_TEXTINPUT: stage_->textInput(e.text.text); break;
        default: break;
    }
}

// The left mouse button as touch 0; touches SDL makes up from fingers come as finger events instead.
void App::mouseEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            // Holding Shift on the desktop adds a second touch point.
            twinDown_ = (SDL_GetModState() & KMOD_SHIFT) != 0;
            mouseTouch(TouchPhase::Began, e.button.x, e.button.y, twinDown_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseTouch(mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, e.motion.x, e.motion.y, twinDown_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mouseTouch(TouchPhase::Ended, e.button.x, e.button.y, twinDown_);
            twinDown_ = false;
            break;
        default: break;
    }
}

// A finger on a touch screen; the mouse SDL passes off as a finger is already handled as the mouse.
void App::fingerEvent(const SDL_Event& e) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
        : e.type == SDL_FINGERUP                ? TouchPhase::Ended
                                                : TouchPhase::Moved;
    // Fingers get ids above the mouse's two.
    long long id = 2 + (e.tfinger.fingerId & 0x3FFFFFFFFFFFFFFFLL);
    stage_->touch(id, phase, {e.tfinger.x * float(stage_->stageWidth()), e.tfinger.y * float(stage_->stageHeight())});
}

Bitmap App::screenshot() { return backend_ ? backend_->readPixels() : Bitmap(); }

}  // namespace platform
