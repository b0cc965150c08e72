#pragma once

#include <string>

namespace platform {
struct TapEvent;
}

namespace sendrix {

// A player's profile; id 0 is the logged-in player. The origin ("Menu", "Races", "Leaderboard", "Social",
// "SocialFriendRequest", "SocialFacebookFriends", "SocialSearch", "Chat") decides its buttons and where
// closing returns. Its screen comes with the profile's own work.
class User {
public:
    static inline bool onStage = false;

    static void init(platform::TapEvent* event = nullptr, double id = 0, bool popup = false,
                     const std::string& origin = "Menu", bool socialId = false) {
        (void)event, (void)id, (void)popup, (void)origin, (void)socialId;
    }
    static void close() {}
};

}  // namespace sendrix
