#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/ReplyVars.h"

namespace platform {
class Container;
class DisplayObject;
class Label;
class LayoutGroup;
class List;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class Game;

// The place "SOCIAL": the friends ranked by prize money, the friend requests waiting for an answer, the way to
// add friends, and a side panel for the player's racing syndicate. It also holds the player's syndicate state
// for the whole run, which the syndicate pages read and write. It draws when the friends list arrives and stays
// drawn under the profile pop-up, the search overlay and the syndicate pages opened from it.
class Social {
public:
    // One player of a shown list.
    struct UserEntry {
        std::string sName;
        double nUserID = 0;
        std::string nFBID;  // as the reply sent it; above 0 the row shows that player's picture
        double nPrizeMoney = 0;
        double nOnline = 0;  // friends only: minutes since last online
    };

    static inline bool onStage = false;
    static inline Game* root = nullptr;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    // The player's syndicate, for the run; never stored. The side panel decides by the code alone.
    static inline bool bSyndicateAdmin = false;
    static inline double nSyndicateID = 0;
    static inline std::string sSyndicateName;
    static inline std::string sSyndicateCode;

    // The lists as received (none until then), and the one shown: one of the two itself, not a copy.
    static inline std::optional<std::vector<UserEntry>> aFriends, aFriendRequests;
    static inline std::vector<UserEntry>* aUsers = nullptr;
    static inline int nRequests = 0;
    static inline std::string currentPage = "Friends";

    // Forgets both lists and asks for the friends; the screen draws when they arrive.
    static void init();
    static void close();
    // The requests page goes back to the friends; any other page closes to the town map.
    static void back();
    // Show or hide the drawn screen without redrawing; nothing when it is not drawn.
    static void show();
    static void hide();
    // Drops a player's row from the shown list (and the held one); the other rows keep their numbers.
    static void removeUserFromList(double userID);
    static void undraw();

    // "Friends", "FriendRequests" or "Search".
    static void showPage(const std::string& page);
    static void friendsReturned(const ReplyVars& vars);
    static void friendsRequestsReturned(const ReplyVars& vars);
    static void displayUsers();
    static void clickLeave();
    static void leaveReturned(const ReplyVars& vars);

    // The list's rows as shown (for the screen's own tests and the row taps).
    static const std::shared_ptr<platform::List>& list() { return list_; }

private:
    static void draw();
    static void showSocialPanel();
    static void showAddFriendsPanel();
    static void showFriends();
    static void showFriendRequests();
    static void clearPanel();
    static void rowTapped();
    static void confirmLeave();
    static std::vector<UserEntry> readEntries(const ReplyVars& vars, bool online);

    static inline unsigned opening_ = 0;
    static inline std::shared_ptr<platform::List> list_;
    static inline std::shared_ptr<platform::Label> listHeader_;
    static inline std::shared_ptr<platform::ScrollContainer> column_;
    static inline std::vector<std::shared_ptr<platform::DisplayObject>> panel_;
};

}  // namespace sendrix
