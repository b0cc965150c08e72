#pragma once

#include <memory>

namespace platform {
class FrameClip;
}

namespace sendrix {

// One door of a starting stall: a two-frame clip of the atlas's "gate" pictures (closed, open), never played.
// Doors with gatePosition 0 open by moving 7 scene units to the right, those with 1 by moving 9 units down.
class BarrierGate {
public:
    // Scene units to pixels; the track sets it before it makes the doors.
    static inline double nScaling = 1;

    std::shared_ptr<platform::FrameClip> gateClip;
    int gatePosition = 0;

    explicit BarrierGate(int position = 0);
    // Where the door stands closed; the open place follows from it.
    void place(float x, float y);
    float closedX() const { return closedX_; }
    float closedY() const { return closedY_; }
    bool isOpen() const { return open_; }

    void closeGate();
    void openGate();
    // An open door back to its closed frame and place; a closed door does not move.
    void recloseGate();
    void hideGate();
    void showGate();
    void dispose();

private:
    float closedX_ = 0, closedY_ = 0;
    bool open_ = false;
};

}  // namespace sendrix
