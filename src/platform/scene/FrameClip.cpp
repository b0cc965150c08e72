#include "platform/scene/FrameClip.h"

#include <cmath>

namespace platform {

FrameClip::FrameClip(std::vector<std::shared_ptr<Texture>> frames, float fps, FrameClock& clock)
    : Image(frames.empty() ? nullptr : frames.front()),
      frames_(std::move(frames)),
      fps_(fps > 0 ? fps : 1),
      clock_(clock) {}

// The clock listener is bound to the clip's life, so the clock drops it by itself; the clip never reaches
// back into a clock that may already be gone.
FrameClip::~FrameClip() = default;

void FrameClip::play() {
    if (isDisposed() || frames_.empty()) return;
    // Playing a finished clip that does not loop plays it again from the start.
    if (finished_) setCurrentFrame(0);
    finished_ = false;
    playing_ = true;
    if (!listener_) listener_ = clock_.onAdvance(life(), [this](double step) { advance(step); });
}

void FrameClip::pause() {
    playing_ = false;
    if (listener_) clock_.removeListener(listener_);
    listener_ = 0;
}

void FrameClip::stop() {
    pause();
    finished_ = false;
    setCurrentFrame(0);
}

void FrameClip::setFps(float fps) {
    if (fps > 0) fps_ = fps;
}

void FrameClip::setCurrentFrame(int frame) {
    if (frames_.empty()) return;
    current_ = std::clamp(frame, 0, numFrames() - 1);
    elapsed_ = 0;
    setTexture(frames_[std::size_t(current_)], true);
}

void FrameClip::advance(double seconds) {
    if (!playing_ || frames_.empty()) return;
    // A completion handler may take the clip off the stage and let it go: keep it alive until we are done.
    auto keep = weak_from_this().lock();
    elapsed_ += seconds;
    double frameTime = 1.0 / fps_;
    int frame = current_;
    bool completed = false;
    while (elapsed_ >= frameTime) {
        elapsed_ -= frameTime;
        if (frame + 1 < numFrames()) {
            ++frame;
            if (frame == numFrames() - 1 && !loop_) completed = true;
        } else if (loop_) {
            frame = 0;
            completed = true;
        } else {
            break;
        }
    }
    if (frame != current_) {
        double elapsedBefore = elapsed_;
        setCurrentFrame(frame);
        elapsed_ = elapsedBefore;
    }
    if (!loop_ && current_ == numFrames() - 1) {
        pause();
        finished_ = true;
    }
    if (completed) onComplete.emit();
}

}  // namespace platform
