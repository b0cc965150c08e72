/*
 * Simulates and draws one particle effect. The clock calls advance(), which ages and moves the
 * living particles, removes the expired ones, emits new ones while emission time is left, and
 * finally reports completion. start() opens a run, stop() ends only the emission, and clear() also
 * drops the particles. Drawing and bounds read the state that the last step left behind.
 */
#include "platform/art/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Renderer.h"

namespace platform {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Mixes each channel by itself: 0xFF0000 and 0x0000FF at t = 0.5 give 0x800080. t must lie within
// 0 and 1, or a channel could run into its neighbours.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, double t) {
    auto channel = [&](int shift) {
        return std::uint32_t(std::lround(lerp(double(a >> shift & 255), double(b >> shift & 255), t))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleDescription description, std::shared_ptr<Texture> texture, FrameClock& clock,
                               std::uint32_t seed)
    : description_(std::move(description)), texture_(std::move(texture)), random_(seed) {
    setTouchable(false);
    // Bound to this object's life: disposing it, or its parent, ends the listener.
    clock.onAdvance(life(), [this](double step) { advance(step); });
}

// Moves only the birthplace of later particles. Those already alive keep their own coordinates.
void ParticleSystem::setEmitterPosition(double x, double y) {
    emitterX_ = x;
    emitterY_ = y;
}

// Drops any leftover fraction of a particle and lets onComplete fire again. Particles of an
// earlier run stay alive.
void ParticleSystem::start(double duration) {
    emitTimeLeft_ = std::max(0.0, duration);
    emitDebt_ = 0;
    completeSent_ = false;
}

void ParticleSystem::stop() { emitTimeLeft_ = 0; }

void ParticleSystem::clear() {
    emitTimeLeft_ = 0;
    particles_.clear();
    // Marks completion as already reported, so a cleared run does not emit onComplete.
    completeSent_ = true;
    markChanged();
}

double ParticleSystem::vary(double base, double variance) {
    // Without variance no random number is drawn, so changing a variance from or to zero shifts
    // the sequence for everything after it. The order of the calls in emitOne matters for a given
    // seed in the same way.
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
    // Variance may push the life to zero or below, and advance() divides by it.
    p.life = std::max(0.001, vary(d.life, d.lifeVariance));
    p.startSize = std::max(0.0, vary(d.startSize, d.startSizeVariance));
    p.endSize = std::max(0.0, vary(d.endSize, d.endSizeVariance));
    p.size = p.startSize;
    p.color = d.startColor & 0xFFFFFF;
    p.alpha = std::clamp(d.startAlpha, 0.0, 1.0);
    particles_.push_back(p);
}

void ParticleSystem::advance(double seconds) {
    // The negated test also turns away NaN.
    if (!(seconds > 0) || isDisposed()) return;
    bool hadParticles = !particles_.empty();
    const ParticleDescription& d = description_;
    for (Particle& p : particles_) {
        p.age += seconds;
        // The velocity changes before the position, so gravity already acts on the movement of the
        // same step.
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
        // A step that outlasts the run earns only the remaining time: 0.2 seconds left in a step
        // of 0.5 counts as 0.2.
        double emitting = std::min(seconds, emitTimeLeft_);
        emitTimeLeft_ -= emitting;
        // Carries fractions over between steps: 30 a second at steps of 1/60 adds 0.5, so a
        // particle appears every second step.
        emitDebt_ += emitting * d.emissionRate();
        // Clock steps are decimal fractions that binary cannot hold exactly; a hair short still counts.
        while (emitDebt_ >= 1 - 1e-9) {
            emitDebt_ -= 1;
            // The debt is paid even when the effect is full, so no burst follows once room
            // appears. New particles come after the movement loop and are first drawn at age 0.
            if (int(particles_.size()) < d.maxParticles) emitOne();
        }
    }
    // hadParticles covers the step in which the last particle expires, which also changes the
    // picture.
    if (hadParticles || !particles_.empty()) markChanged();
    if (!completeSent_ && isComplete()) {
        // Set before the listeners run, so that a listener calling start() can clear it again for
        // the new run.
        completeSent_ = true;
        // A listener may dispose of the effect and drop the last owner; stay alive until it returns.
        auto keepAlive = weak_from_this().lock();
        onComplete.emit();
    }
}

Rect ParticleSystem::localBounds() const {
    if (particles_.empty()) return {};
    // Starts at a particle's centre and not at 0, which would wrongly pull the origin into the
    // bounds. One particle of size 4 at (10, 20) gives 8, 18, 4, 4.
    double left = particles_.front().x, top = particles_.front().y, right = left, bottom = top;
    for (const Particle& p : particles_) {
        left = std::min(left, p.x - p.size / 2);
        top = std::min(top, p.y - p.size / 2);
        right = std::max(right, p.x + p.size / 2);
        bottom = std::max(bottom, p.y + p.size / 2);
    }
    return {float(left), float(top), float(right - left), float(bottom - top)};
}

void ParticleSystem::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    if (!texture_) return;
    Rect whole{0, 0, texture_->width(), texture_->height()};
    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.alpha <= 0) continue;
        // The position is the particle's centre, and the whole texture is stretched over a square
        // of its size.
        Rect target{float(p.x - p.size / 2), float(p.y - p.size / 2), float(p.size), float(p.size)};
        renderer.drawTexture(*texture_, whole, target, toTarget, p.color, alpha * float(p.alpha), true);
    }
}

}  // namespace platform
