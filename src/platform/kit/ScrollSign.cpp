#include "platform/kit/ScrollSign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Quad.h"

namespace platform {

namespace {
// Strips of the band, each a little darker towards the edge: a gradient made of flat quads.
constexpr int Strips = 16;
// The sign's height before a theme gives it one.
constexpr float DefaultHeight = 24;
}  // namespace

ScrollSign::ScrollSign(Edge edge) : edge_(edge) {
    setTouchable(false);
    for (int i = 0; i < Strips; ++i) strips_.push_back(add(std::make_shared<Quad>(0.f, 0.f, band_)));
    left_ = add(std::make_shared<Quad>(0.f, 0.f, chevron_));
    right_ = add(std::make_shared<Quad>(0.f, 0.f, chevron_));
}

void ScrollSign::setColors(Color band, Color chevron) {
    band_ = band;
    chevron_ = chevron;
    invalidate(Invalid::Styles);
}

void ScrollSign::setBandAlpha(float alpha) {
    bandAlpha_ = std::clamp(alpha, 0.f, 1.f);
    invalidate(Invalid::Styles);
}

void ScrollSign::update(unsigned) {
    saveMeasurements(0, DefaultHeight);
    const float w = actualWidth(), h = actualHeight();
    const float strip = h / Strips;
    for (int i = 0; i < Strips; ++i) {
        // Strip 0 lies at the edge and is the darkest.
        auto& q = strips_[std::size_t(i)];
        q->setColor(band_);
        q->setSize(w, std::ceil(strip));
        q->setAlpha(bandAlpha_ * float(Strips - i) / Strips);
        q->setPosition(0, edge_ == Edge::Bottom ? h - strip * float(i + 1) : strip * float(i));
    }
    // A chevron of two bars meeting at the middle, pointing out of the view.
    const float arm = h * 0.5f, thick = std::max(2.f, h * 0.12f);
    const float angle = std::numbers::pi_v<float> / 4;
    const float dir = edge_ == Edge::Bottom ? 1.f : -1.f;
    const float tipY = h / 2 + dir * arm * 0.35f;
    for (auto* q : {left_.get(), right_.get()}) {
        const bool isLeft = q == left_.get();
        q->setColor(chevron_);
        q->setSize(arm, thick);
        q->setPivot(isLeft ? arm : 0, thick / 2);
        q->setPosition(w / 2, tipY);
        q->setRotation(isLeft == (edge_ == Edge::Bottom) ? angle : -angle);
    }
}

}  // namespace platform
