#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/RowObject.h"
#include "records/ReplyVars.h"

namespace platform {
class Container;
class Image;
class Label;
class LayoutGroup;
class List;
class ToggleButton;
struct TapEvent;
}  // namespace platform

namespace sendrix {

class HorseData;
class UserData;

// A player's profile: picture, name, syndicate, money and racing totals, for the own profile the brush and the
// three passes, and a left column with the activity log, the horses and the achievements. Id 0 is the logged-in
// player. The origin ("Menu", "Races", "Leaderboard", "Social", "SocialFriendRequest", "SocialSearch", "Chat")
// decides the buttons another player's profile offers and where closing returns. It draws when the player's
// reply arrives, full screen (from the town map and the e-mail search) or as a pop-up over the screen beneath.
class User {
public:
    static inline bool onStage = false;
    static inline double nUserID = 0;
    // The shown player's record from the registry of Game; null until a reply has drawn the profile.
    static inline UserData* oUser = nullptr;
    static inline bool bMine = false;
    static inline std::string currentPage = "Log";
    static inline std::string sOrigin = "Menu";
    static inline bool bPopup = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init(platform::TapEvent* event = nullptr, double id = 0, bool popup = false,
                     const std::string& origin = "Menu");
    // Leaves the profile: a full-screen one fades out to the town map, a pop-up vanishes and the screen
    // beneath it shows again.
    static void close();
    static void undraw();

    static void userReturned(const ReplyVars& vars);
    static void achievementsReturned(const ReplyVars& vars);
    // "Log", "Horses" or "Achievements" (which asks the server first).
    static void showPage(const std::string& page);

    // The buttons another player's profile offers for its origin and friendship, in the order they stand
    // from the right edge; BLOCK or UNBLOCK comes last, under ADD FRIEND. Empty for the own profile.
    static std::vector<std::string> buttonLabels();
    // A log line's icon, by what the line tells.
    static std::string logIcon(const std::string& text);

    // The tab list as shown (for the screen's own tests).
    static const std::shared_ptr<platform::List>& tabList() { return tabList_; }

    static void clickAddFriend();
    static void clickUnfriend();
    static void clickAccept();
    static void clickReject();
    static void clickBlock();
    static void clickVisitStables();

private:
    static void draw();
    static void drawSlots(float top);
    static void drawButtons(float top);
    static void showRows(std::vector<platform::RowObject> rows, const std::string& emptyText);
    static void selectTab(int tab);
    static void rowTapped();
    static void confirmUnfriend();
    static void confirmBlock();
    static void leaveAfterAnswer();
    static double shownId();

    // Counts openings, so a reply meant for a profile that has since closed or reopened changes nothing.
    static inline unsigned opening_ = 0;
    static inline std::shared_ptr<platform::List> tabList_;
    static inline std::shared_ptr<platform::Label> emptyText_;
    static inline std::vector<std::shared_ptr<platform::ToggleButton>> tabs_;
    static inline std::shared_ptr<platform::Container> addFriendButton_;
    // The horse a row opened: it stays alive for the horse screen even when the profile reloads its list.
    static inline std::shared_ptr<HorseData> openedHorse_;
};

}  // namespace sendrix
