#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/base/Color.h"
#include "platform/scene/Container.h"
#include "platform/render/RenderBackend.h"

namespace platform {

// The root of the display list and the place where input arrives. Its coordinates are the drawable
// pixels of the screen (or the headless surface). It draws through a RenderBackend.
//
// Stopping the stage freezes the main frame clock and drops touches; keys still arrive, and work posted to
// the main queue still runs (the frame loop drains it whatever the stage does).
class Stage : public Container {
public:
    Stage(std::shared_ptr<RenderBackend> backend, int width, int height);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setSize(int width, int height);
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    const std::shared_ptr<RenderBackend>& backend() const { return backend_; }

    void render();
    // Draws one object alone (with its children) into a bitmap of its bounds, at a scale.
    Bitmap drawToBitmap(DisplayObject& object, float scale = 1);

    void stop();
    void start();
    bool isStopped() const { return stopped_; }

    // Input entry points: SDL events arrive here through the app; the headless driver calls them directly.
    void touch(long long id, TouchPhase phase, Point stagePoint);
    void key(Key key);
    void textInput(const std::string& text);

    // The one handler of the device keys (back, menu, search) and of every key no text input takes.
    std::function<void(Key)> onKey;

    // Text focus: the text input that gets typed text and editing keys.
    void setFocus(const std::shared_ptr<DisplayObject>& object);
    DisplayObject* focus() const;

    // The graphics context: dispose it (a developer key, tests) and re-create it on demand; the device may
    // also lose it. After a fresh context every texture restores itself and onContextCreated fires.
    void disposeContext();
    void recreateContext();
    Signal<> onContextCreated;

    // Tap recognition: how far (in stage pixels) a touch may move and still be a tap.
    float tapSlop = 24;

    // Counted while drawing (also without pixels), for tests and benches.
    std::size_t lastDrawCalls() const { return drawCalls_; }

private:
    struct ActiveTouch {
        std::weak_ptr<DisplayObject> target;
        Point start;
        bool tapCandidate = true;
    };
    void deliver(DisplayObject* target, TouchEvent& event);
    void touchBegan(TouchEvent& event);
    void touchMoved(TouchEvent& event);
    void touchEnded(TouchEvent& event);
    void tapIfStillOver(const std::shared_ptr<DisplayObject>& target, Point p);
    void ensureContext();

    std::shared_ptr<RenderBackend> backend_;
    int width_, height_;
    Color background_ = 0x000000;
    bool stopped_ = false;
    std::map<long long, ActiveTouch> touches_;
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> hover_;
    std::uint64_t seenGeneration_ = 0;
    std::size_t drawCalls_ = 0;
};

}  // namespace platform
