/*
 * Stands a stall door at its closed spot or at an offset from it, switching between two still
 * frames. The closed spot and the open flag are the state kept: place() works the position out
 * from them, so opening and reclosing set the flag first and then call place() with the same spot
 * again.
 */
#include "racing/BarrierGate.h"

#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/FrameClip.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {
constexpr double OpenRight = 7, OpenDown = 9;
}

BarrierGate::BarrierGate(int position) : gatePosition(position) {
    std::vector<std::shared_ptr<platform::Texture>> frames;
    if (SendrixTheme::atlas) frames = SendrixTheme::atlas->getTextures("gate");
    float width = 0, height = 0;
    if (!frames.empty()) width = frames[0]->width(), height = frames[0]->height();
    gateClip = std::make_shared<platform::FrameClip>(std::move(frames), 12.f);
    gateClip->pause();
    gateClip->setSize(float(width * nScaling), float(height * nScaling));
}

// With nScaling 2 and a closed x of 100, an open door with gatePosition 0 stands at 114, its y
// unchanged.
void BarrierGate::place(float x, float y) {
    closedX_ = x, closedY_ = y;
    if (gateClip)
        gateClip->setPosition(open_ ? x + float(gatePosition == 0 ? OpenRight * nScaling : 0) : x,
                              open_ ? y + float(gatePosition == 1 ? OpenDown * nScaling : 0) : y);
}

// Sets the still frame but leaves the open flag and the position alone; recloseGate() sees to
// those.
void BarrierGate::closeGate() {
    if (!gateClip) return;
    gateClip->setCurrentFrame(0);
    gateClip->pause();
}

void BarrierGate::openGate() {
    if (!gateClip) return;
    open_ = true;
    gateClip->setCurrentFrame(1);
    gateClip->pause();
    place(closedX_, closedY_);
}

void BarrierGate::recloseGate() {
    if (!open_) return;
    open_ = false;
    closeGate();
    place(closedX_, closedY_);
}

void BarrierGate::hideGate() {
    if (gateClip) gateClip->setVisible(false);
}

void BarrierGate::showGate() {
    if (gateClip) gateClip->setVisible(true);
}

void BarrierGate::dispose() {
    if (!gateClip) return;
    gateClip->pause();
    gateClip->removeFromParent(true);
    gateClip.reset();
}

}  // namespace sendrix
