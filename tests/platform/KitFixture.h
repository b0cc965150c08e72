#pragma once

#include <memory>

#include "platform/kit/Control.h"
#include "support/HeadlessTest.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

namespace platform {

// A headless stage that is also the pop-up root, with touch helpers in stage coordinates.
class KitTest : public HeadlessTest {
protected:
    KitTest() { PopUpManager::setRoot(std::static_pointer_cast<Container>(stage().shared_from_this())); }
    ~KitTest() override { PopUpManager::setRoot(nullptr); }

    void settle() { Control::validateAll(); }
    Point centreOf(DisplayObject& o) {
        settle();
        return o.boundsIn(nullptr).centre();
    }
    void touch(long long id, TouchPhase phase, Point p) { stage().touch(id, phase, p); }
    void tap(Point p) {
        touch(7, TouchPhase::Began, p);
        touch(7, TouchPhase::Ended, p);
        settle();
    }
    void tapOn(DisplayObject& o) { tap(centreOf(o)); }

public:
    // A plain skin of a size, for controls that need one to have a size.
    static std::shared_ptr<Quad> skin(float w, float h, Color c = 0x808080) { return std::make_shared<Quad>(w, h, c); }
};

}  // namespace platform
