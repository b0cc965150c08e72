#pragma once

namespace sendrix {

// The game's sound effects. For now only the player's sound switch, which the local store restores at
// start-up; the effects themselves come with the sound work.
class Sounds {
public:
    static inline bool muted = false;
};

}  // namespace sendrix
