#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/scene/DisplayObject.h"
#include "platform/anim/FrameClock.h"
#include "platform/art/ParticleDescription.h"
#include "platform/base/Signal.h"
#include "platform/render/Texture.h"

namespace platform {

// A particle effect on the display list: emits particles as its description says for a while, moves and
// fades them on the frame clock, and draws each as its texture tinted by the particle's colour. Put it at
// any child index of a container; disposing it (or its parent) takes it off the clock. It never takes
// touches.
class ParticleSystem : public DisplayObject {
public:
    struct Particle {
        double x = 0, y = 0, velocityX = 0, velocityY = 0;
        double age = 0, life = 1;
        double startSize = 0, endSize = 0, size = 0;
        std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
        double alpha = 1;
    };
    static constexpr double Forever = std::numeric_limits<double>::infinity();

    ParticleSystem(ParticleDescription description, std::shared_ptr<Texture> texture,
                   FrameClock& clock = FrameClock::main(), std::uint32_t seed = std::random_device{}());

    // Fires once when emission has ended and the last particle has gone.
    Signal<> onComplete;

    const ParticleDescription& description() const { return description_; }
    // Where the emitter stands, in this object's own coordinates.
    void setEmitterPosition(double x, double y);

    // Emits for that many seconds from now (restarting a finished system).
    void start(double duration = Forever);
    // Stops emitting; the particles already out live their lives.
    void stop();
    // Removes every particle at once and stops emitting, without onComplete.
    void clear();

    // One step of the simulation; the frame clock calls it.
    void advance(double seconds);

    bool isEmitting() const { return emitTimeLeft_ > 0; }
    bool isComplete() const { return !isEmitting() && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    Rect localBounds() const override;

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;
    bool hitsContent(Point) const override { return false; }

private:
    void emitOne();
    double vary(double base, double variance);

    ParticleDescription description_;
    std::shared_ptr<Texture> texture_;
    std::mt19937 random_;
    double emitterX_ = 0, emitterY_ = 0;
    double emitTimeLeft_ = 0;
    double emitDebt_ = 0;
    bool completeSent_ = true;
    std::vector<Particle> particles_;
};

}  // namespace platform
