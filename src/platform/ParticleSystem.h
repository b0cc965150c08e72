#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/Lifetime.h"
#include "platform/ParticleDescription.h"

namespace platform {

// The moving part of a particle effect: emits particles as its description says for a while, moves and
// fades them on the frame clock, and tells when the last one has gone. It draws nothing itself; a display
// object shows its particles() each frame with the description's texture.
class ParticleSystem {
public:
    struct Particle {
        double x = 0, y = 0, velocityX = 0, velocityY = 0;
        double age = 0, life = 1;
        double startSize = 0, endSize = 0, size = 0;
        std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
        double alpha = 1;
    };
    static constexpr double Forever = std::numeric_limits<double>::infinity();

    explicit ParticleSystem(ParticleDescription description, std::uint32_t seed = std::random_device{}());
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Fires once when emission has ended and the last particle has gone.
    std::function<void()> onComplete;

    const ParticleDescription& description() const { return description_; }
    // Where the emitter stands, in the coordinates of whatever shows the particles.
    void setEmitterPosition(double x, double y);

    // Emits for that many seconds from now (restarting a finished system).
    void start(double duration = Forever);
    // Stops emitting; the particles already out live their lives.
    void stop();
    // Removes every particle at once and stops emitting, without onComplete.
    void clear();

    // Runs on the clock's steps until this system is destroyed or detached.
    void attach(FrameClock& clock = FrameClock::main());
    void detach();
    void advance(double seconds);

    bool isEmitting() const { return emitTimeLeft_ > 0; }
    bool isComplete() const { return !isEmitting() && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emitOne();
    double vary(double base, double variance);

    ParticleDescription description_;
    std::mt19937 random_;
    double emitterX_ = 0, emitterY_ = 0;
    double emitTimeLeft_ = 0;
    double emitDebt_ = 0;
    bool completeSent_ = true;
    std::vector<Particle> particles_;
    FrameClock* clock_ = nullptr;
    ListenerId listener_ = 0;
    Lifetime lifetime_;
};

}  // namespace platform
