#pragma once

#include <string>

namespace platform {
struct TapEvent;
}

namespace sendrix {

// Not built yet: a player's profile.
class User {
public:
    static inline bool onStage = false;

    // id 0 is the logged-in player. The origin ("Menu", "Races", "Leaderboard", "Social", "SocialFriendRequest",
    // "SocialFacebookFriends", "SocialSearch", "Chat") decides the profile's buttons and where closing returns.
    static void init(platform::TapEvent* event = nullptr, double id = 0, bool popup = false,
                     const std::string& origin = "Menu", bool socialId = false) {
        (void)event, (void)id, (void)popup, (void)origin, (void)socialId;
    }
    static void close() {}
};

}  // namespace sendrix
