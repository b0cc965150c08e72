#pragma once

#include <memory>
#include <vector>

#include "platform/anim/FrameClock.h"
#include "platform/scene/Image.h"

namespace platform {

// A frame-by-frame animation: one texture per frame, at a number of frames per second, looping or not.
// It runs on a frame clock (the main one unless given), so a stopped clock freezes it, and its clock
// listener dies with the clip.
class FrameClip : public Image {
public:
    FrameClip(std::vector<std::shared_ptr<Texture>> frames, float fps, FrameClock& clock = FrameClock::main());
    ~FrameClip() override;

    void play();
    void pause();
    void stop();  // pauses and goes back to the first frame
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float fps() const { return fps_; }
    void setFps(float fps);

    int numFrames() const { return int(frames_.size()); }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame);  // clamped

    // Fires when a clip that does not loop reaches its last frame, and at each wrap of one that does.
    Signal<> onComplete;

private:
    void advance(double seconds);

    std::vector<std::shared_ptr<Texture>> frames_;
    float fps_;
    FrameClock& clock_;
    ListenerId listener_ = 0;
    bool playing_ = false;
    bool loop_ = true;
    bool finished_ = false;  // a clip that does not loop ran to its end
    int current_ = 0;
    double elapsed_ = 0;
};

}  // namespace platform
