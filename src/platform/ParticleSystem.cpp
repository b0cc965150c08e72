/*
 * Simulates particles on a clock: each advance moves and ages the living ones, removes the
 * expired, emits new ones while emitting time remains, and finally reports completion once per
 * start. Particles born in a step have age 0 until the next one.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, double t) {
    // Each channel is blended separately so none spills into its neighbour; halfway from 0 to 255
    // is 127.5, rounded to 128. Bits above the lower 24 are dropped.
    auto channel = [&](int shift) {
        return std::uint32_t(std::lround(lerp(double(a >> shift & 255), double(b >> shift & 255), t))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleDescription description, std::uint32_t seed)
    : description_(std::move(description)), random_(seed) {}

ParticleSystem::~ParticleSystem() { detach(); }

void ParticleSystem::setEmitterPosition(double x, double y) {
    emitterX_ = x;
    emitterY_ = y;
}

void ParticleSystem::start(double duration) {
    emitTimeLeft_ = std::max(0.0, duration);
    emitDebt_ = 0;
    completeSent_ = false;
}

// Living particles play on to their end, whereas clear removes them at once and also suppresses
// the completion call.
void ParticleSystem::stop() { emitTimeLeft_ = 0; }

void ParticleSystem::clear() {
    emitTimeLeft_ = 0;
    particles_.clear();
    completeSent_ = true;
}

void ParticleSystem::attach(FrameClock& clock) {
    // Leaves any earlier clock first, or the particles would advance twice for each step.
    detach();
    clock_ = &clock;
    listener_ = clock.onAdvance(lifetime_.watch(), [this](double step) { advance(step); });
}

void ParticleSystem::detach() {
    if (clock_) clock_->removeListener(listener_);
    clock_ = nullptr;
    listener_ = 0;
}

double ParticleSystem::vary(double base, double variance) {
    if (variance == 0) return base;
    return base + variance * std::uniform_real_distribution<double>(-1.0, 1.0)(random_);
}

void ParticleSystem::emitOne() {
    const ParticleDescription& d = description_;
    Particle p;
    p.x = emitterX_ + d.emitterX + vary(0, d.spreadX);
    p.y = emitterY_ + d.emitterY + vary(0, d.spreadY);
    double angle = vary(d.angle, d.angleVariance) * std::numbers::pi / 180;
    double speed = vary(d.speed, d.speedVariance);
    p.velocityX = std::cos(angle) * speed;
    p.velocityY = std::sin(angle) * speed;
    // The floor keeps age / life in advance from dividing by zero.
    p.life = std::max(0.001, vary(d.life, d.lifeVariance));
    p.startSize = std::max(0.0, vary(d.startSize, d.startSizeVariance));
    p.endSize = std::max(0.0, vary(d.endSize, d.endSizeVariance));
    p.size = p.startSize;
    p.color = d.startColor & 0xFFFFFF;
    p.alpha = std::clamp(d.startAlpha, 0.0, 1.0);
    particles_.push_back(p);
}

void ParticleSystem::advance(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) return;
    const ParticleDescription& d = description_;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocityX += d.gravityX * seconds;
        p.velocityY += d.gravityY * seconds;
        p.x += p.velocityX * seconds;
        p.y += p.velocityY * seconds;
        double t = std::min(1.0, p.age / p.life);
        p.size = lerp(p.startSize, p.endSize, t);
        p.color = lerpColor(d.startColor, d.endColor, t);
        p.alpha = std::clamp(lerp(d.startAlpha, d.endAlpha, t), 0.0, 1.0);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (emitTimeLeft_ > 0) {
        double emitting = std::min(seconds, emitTimeLeft_);
        emitTimeLeft_ -= emitting;
        // Fractions carry over: at 30 particles a second, a step of 0.05 adds 1.5, so one is
        // emitted and 0.5 waits.
        emitDebt_ += emitting * d.emissionRate();
        // Clock steps are decimal fractions that binary cannot hold exactly; a hair short still counts.
        while (emitDebt_ >= 1 - 1e-9) {
            emitDebt_ -= 1;
            // The debt is paid even when the limit is reached, so no burst follows once room
            // appears.
            if (int(particles_.size()) < d.maxParticles) emitOne();
        }
    }
    if (!completeSent_ && isComplete()) {
        // Set before the call, so that a handler calling start again does not have its reset
        // overwritten.
        completeSent_ = true;
        if (onComplete) onComplete();
    }
}

}  // namespace platform
