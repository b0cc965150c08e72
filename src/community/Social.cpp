/*
 * Shows the player's friends ranked by prize money, their friend requests, and a side column for
 * adding friends and handling a syndicate. Everything goes through showPage, which records the
 * page and either shows a list already held or asks the server for it. The two lists are kept
 * until init starts over, and aUsers points into whichever is on view, so it must be reset or
 * moved whenever they are. The screen itself is built late, by the first displayUsers. Replies
 * carry the value opening_ had when they were asked for and are dropped once init or close has
 * moved it on.
 */
#include "community/Social.h"

#include <algorithm>
#include <cmath>

#include "community/SocialSearch.h"
#include "community/SyndicateCreate.h"
#include "community/SyndicateInfo.h"
#include "community/SyndicateJoin.h"
#include "community/User.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "rows/SocialListItem.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// One unit is 4% of the stage height, 30 on a stage 750 high; the margins and gaps of this screen
// are multiples of it.
float stageUnit() { return ScreenParts::stageHeight() * 0.04f; }

}  // namespace

// Starts the screen afresh: both lists are forgotten, so they are fetched again. Nothing is drawn
// here; the screen appears once the friends have arrived. Without a running game it does nothing
// at all.
void Social::init() {
    root = Game::current;
    if (!root) return;
    ++opening_;
    // Each entry added here is taken off once, by close or by leaveReturned; a way out that skips
    // this would leave a stale entry behind.
    root->addBack([] { back(); });
    aFriends.reset();
    aFriendRequests.reset();
    // It points into one of the two lists just emptied, so it may not outlive them.
    aUsers = nullptr;
    if (onStage) undraw();
    showPage("Friends");
}

// The back entry goes right away and late replies are cut off, while the screen stays up until the
// fade is over; then it is taken down before the map opens. Off stage, the same steps run without
// the fade.
void Social::close() {
    ++opening_;
    if (Game::current) Game::current->removeBack();
    auto toMap = [] {
        undraw();
        Map::init();
    };
    if (onStage && container)
        PageFX::fadeOut(container, toMap);
    else
        toMap();
}

// The requests page steps back to the friends; from any other page the screen closes.
void Social::back() {
    if (currentPage == "FriendRequests")
        showPage("Friends");
    else
        close();
}

void Social::show() {
    if (onStage && container) container->setVisible(true);
}

void Social::hide() {
    if (onStage && container) container->setVisible(false);
}

// Takes the player out of the held list as well as the visible one, so they do not come back when
// the page is shown again from memory. Only the list on view is searched, and an id that is not in
// it changes nothing.
void Social::removeUserFromList(double userID) {
    if (!aUsers) return;
    auto entry =
        std::find_if(aUsers->begin(), aUsers->end(), [userID](const UserEntry& e) { return e.nUserID == userID; });
    if (entry == aUsers->end()) return;
    aUsers->erase(entry);
    if (!list_) return;
    // The row goes and the others keep their places' numbers until the list is shown again.
    auto rows = list_->dataProvider();
    // Rows are matched by id and not by position. A row without an id reads as -1, which keeps it
    // apart from real ones.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [userID](const platform::RowObject& r) { return r.number("uid", -1) == userID; });
    if (row == rows.end()) return;
    rows.erase(row);
    list_->setDataProvider(std::move(rows));
}

// Takes the screen down but keeps the lists and the syndicate's details. The panel's parts are
// removed while their column still exists, and onStage turns false last; displayUsers builds the
// screen anew when it finds it so.
void Social::undraw() {
    if (!onStage) return;
    clearPanel();
    list_.reset();
    listHeader_.reset();
    column_.reset();
    ScreenParts::dispose(container);
    onStage = false;
}

void Social::showPage(const std::string& page) {
    // Recorded before anything is asked for, because the replies compare it to decide whether
    // their list is still the one wanted.
    currentPage = page;
    if (page == "Friends")
        showFriends();
    else if (page == "FriendRequests")
        showFriendRequests();
    else if (page == "Search")
        showAddFriendsPanel();
}

// The friends as held, or, the first time, once the server has sent them.
void Social::showFriends() {
    if (!aFriends) {
        // The page is left as it is while the request runs; friendsReturned stores the list and
        // shows it.
        unsigned opening = opening_;
        if (Game::current)
            Game::current->requestAPI("get-friends.php", [opening](const ReplyVars& vars) {
                if (opening == opening_) friendsReturned(vars);
            });
        return;
    }
    // Points at the held list itself, not at a copy, so removeUserFromList edits what is kept.
    aUsers = &*aFriends;
    displayUsers();
    // Set after displayUsers, since that call may be the one that creates the heading.
    if (listHeader_) listHeader_->setText("Friend Leaderboard");
    showSocialPanel();
}

// The heading and the side panel change at once, ahead of the answer; the rows follow when it
// comes. Later visits find the list held and ask nothing, until init empties it.
void Social::showFriendRequests() {
    if (listHeader_) listHeader_->setText("Friend Requests");
    showSocialPanel();
    if (!aFriendRequests) {
        unsigned opening = opening_;
        if (Game::current)
            Game::current->requestAPI("get-friend-requests.php",
                                      [opening](const ReplyVars& vars) {
                                          if (opening == opening_) friendsRequestsReturned(vars);
                                      },
                                      {.modal = false});
        return;
    }
    aUsers = &*aFriendRequests;
    displayUsers();
}

// Reads both kinds of reply, whose fields are numbered from 0 (friend0, fid0, fbid0, fprize0). The
// time last online is read for friends alone; requests keep the entry's default.
std::vector<Social::UserEntry> Social::readEntries(const ReplyVars& vars, bool online) {
    std::vector<UserEntry> entries;
    // A count cannot honestly exceed the keys the reply holds.
    int count = std::clamp(Utils::toInt32(Utils::toNumber(vars.get("friends"))), 0, int(vars.size()));
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        UserEntry entry;
        entry.sName = vars.get("friend" + n);
        entry.nUserID = Utils::toNumber(vars.get("fid" + n));
        entry.nFBID = vars.get("fbid" + n);
        // Prize money that is not a number counts as none, for the ranking and the row alike.
        double prize = Utils::toNumber(vars.get("fprize" + n));
        // This matters for the sort too: NaN compares false with everything, which would break the
        // ordering that stable_sort relies on.
        entry.nPrizeMoney = std::isnan(prize) ? 0 : prize;
        if (online) entry.nOnline = Utils::toNumber(vars.get("fonline" + n));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Stores the request count and the syndicate before showing the friends, because displayUsers may
// build the screen, and with it the side panel that reads them.
void Social::friendsReturned(const ReplyVars& vars) {
    nRequests = Utils::toInt32(Utils::toNumber(vars.get("freqcount")));
    bSyndicateAdmin = Utils::toNumber(vars.get("synadmin")) == 1;
    nSyndicateID = Utils::toNumber(vars.get("synid"));
    // A missing or unreadable id becomes NaN, for which this test is false, so it is treated like
    // no syndicate at all.
    if (nSyndicateID > 0) {
        sSyndicateName = vars.get("synname");
        sSyndicateCode = vars.get("syncode");
    } else {
        // The server knows of no syndicate: one left or disbanded elsewhere is gone here too.
        nSyndicateID = 0;
        sSyndicateName.clear();
        sSyndicateCode.clear();
    }
    auto entries = readEntries(vars, true);
    // Highest prize money first. Equal sums keep the server's order: prizes of 50, 80 and 50
    // become 80, then the first 50, then the second.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UserEntry& a, const UserEntry& b) { return a.nPrizeMoney > b.nPrizeMoney; });
    aFriends = std::move(entries);
    // If the player has moved to another page meanwhile, the list is kept for later but the view
    // is left alone.
    if (currentPage != "Friends") return;
    aUsers = &*aFriends;
    displayUsers();
}

void Social::friendsRequestsReturned(const ReplyVars& vars) {
    aFriendRequests = readEntries(vars, false);
    if (currentPage != "FriendRequests") return;
    aUsers = &*aFriendRequests;
    displayUsers();
}

// Turns the list aUsers points at into rows, building the screen first if it is not up. It is
// shared by friends and requests, and the address of the held friends list tells which of them is
// on view.
void Social::displayUsers() {
    if (!onStage) draw();
    if (!list_ || !aUsers) return;
    bool friends = aUsers == (aFriends ? &*aFriends : nullptr);
    int side = int(80 * SendrixTheme::nTextureScale);
    std::vector<platform::RowObject> rows;
    int place = 0;
    for (const UserEntry& entry : *aUsers) {
        platform::RowObject row;
        // The picture is asked for only with an id above zero that also passes queryId, since it
        // goes into an address; otherwise the row gets no icon.
        auto fbid = Utils::toNumber(entry.nFBID) > 0 ? queryId(std::string_view(entry.nFBID)) : std::nullopt;
        if (fbid)
            row.set("icon",
                    Config::sPictureServiceURL + "/" + *fbid + "/picture?height=" + std::to_string(side) +
                        "&width=" + std::to_string(side));
        // The place is the position in the list, counted from 1, so for friends it is their rank
        // by prize money.
        row.set("numLabel", double(++place));
        row.set("label1", entry.sName);
        row.set("label2", "$" + Utils::niceNumber(entry.nPrizeMoney));
        row.set("label3", friends ? Utils::howLongUntil(entry.nOnline) + " ago" : std::string());
        row.set("uid", entry.nUserID);
        rows.push_back(std::move(row));
    }
    // The selection is dropped before the rows change, so an old index is not left pointing at a
    // different player.
    list_->setSelectedIndex(-1);
    list_->setDataProvider(std::move(rows));
}

// Builds the empty frame: a list on the right two thirds, the scrolling side column on the left
// and the back button. It leaves the rows to displayUsers, which calls it.
void Social::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    container = ScreenParts::screen("");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    // Rounded down to a whole number, with the right part taking the rest: a stage 1000 wide gives
    // 333 and 667.
    const float columnWidth = std::floor(W / 3), s = stageUnit();
    auto right = std::make_shared<platform::ScrollContainer>();
    right->addStyleName("dark");
    container->add(right);
    right->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    right->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    right->setSize(W - columnWidth, H);
    right->setPosition(columnWidth, 0);

    listHeader_ = container->add(ScreenParts::label("Friends", {"header-white", "glow"}));
    listHeader_->setPosition(columnWidth + s, s * 0.75f);
    ScreenParts::measure();
    // The list begins below the heading's measured height and fills what remains of the stage.
    const float listTop = listHeader_->y() + listHeader_->actualHeight() + s * 0.75f;
    list_ = container->add(std::make_shared<platform::List>());
    list_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list_->itemRendererFactory = [] {
        auto row = std::make_shared<SocialListItem>();
        row->nameList1 = "info-white";
        row->nameList2 = "info-white";
        row->nameList3 = "info-alt";
        row->nameListNum = "info-white";
        row->setPadding(float(20 * SendrixTheme::nTextureScale));
        row->iconMinWidth = float(80 * SendrixTheme::nTextureScale);
        return row;
    };
    list_->setSize(W - columnWidth, H - listTop);
    list_->setPosition(columnWidth, listTop);
    list_->onChange.connect([] { rowTapped(); }, list_->life());

    column_ = std::make_shared<platform::ScrollContainer>();
    column_->addStyleName("left");
    container->add(column_);
    // On a small screen the syndicate block may reach below the stage: the column scrolls then.
    column_->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    column_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    column_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    column_->setSize(columnWidth, H);

    PageFX::addBackButton(*container, [] { back(); })->setName("back");
    // Has to be set before the next call, as showSocialPanel does nothing while the screen is off
    // stage.
    onStage = true;
    showSocialPanel();
    PageFX::delayDraw(container, true);
    Messages::bringToTop();
}

// Whatever is put in the side column must also be entered in panel_, or it would survive here and
// lie under the next panel.
void Social::clearPanel() {
    for (auto& part : panel_) part->removeFromParent(true);
    panel_.clear();
}

namespace {

// The side panel's parts, stacked down the column from the top, each as wide as the column allows.
class PanelStack {
public:
    // Holds references to the column and to the list of parts, so it may not outlive either; both
    // users below keep it as a local while they fill one panel. The first part starts one unit
    // down.
    PanelStack(platform::Container& screen, std::vector<std::shared_ptr<platform::DisplayObject>>& parts)
        : screen_(screen), parts_(parts), unit_(stageUnit()), width_(std::floor(ScreenParts::stageWidth() / 3)) {
        y_ = unit_;
    }
    std::shared_ptr<platform::Label> label(const std::string& text, std::initializer_list<const char*> styles) {
        return place(ScreenParts::label(text, styles), unit_ * 0.5f);
    }
    std::shared_ptr<platform::Button> button(const std::string& text, std::function<void()> action) {
        // A phone's buttons would take the column's height between them: they keep to a few units.
        return place(ScreenParts::button(text, std::move(action), Sounds::soundClick3), unit_ * 0.5f, unit_ * 2.6f);
    }
    void gap(float units) { y_ += unit_ * units; }
    float inner() const { return width_ - 2 * unit_; }
    float left() const { return unit_; }

private:
    // Adds a part, records it for clearPanel and moves the cursor below it. The width comes first,
    // because the height of wrapped text follows from it. Where a height limit is given and
    // exceeded, the part is cut to it and measured again: with a unit of 30, a button 100 high is
    // held to 78, and the next part starts 78 + 15 = 93 further down.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> part, float after, float maxHeight = 0) {
        screen_.add(part);
        parts_.push_back(part);
        part->setWidth(inner());
        ScreenParts::measure();
        if (maxHeight > 0 && part->actualHeight() > maxHeight) {
            part->setHeight(maxHeight);
            ScreenParts::measure();
        }
        part->setPosition(unit_, y_);
        y_ += part->actualHeight() + after;
        return part;
    }
    platform::Container& screen_;
    std::vector<std::shared_ptr<platform::DisplayObject>>& parts_;
    float unit_, width_, y_ = 0;
};

}  // namespace

// Rebuilds the side column from the values held, so it can be called again whenever they change.
// Whether a syndicate code is held decides between the invite code with LEAVE and the offers to
// join or create.
void Social::showSocialPanel() {
    if (!onStage || !column_) return;
    clearPanel();
    PanelStack panel(*column_->content(), panel_);
    panel.label("SOCIAL", {"header", "centered"});
    panel.button("REQUESTS (" + std::to_string(nRequests) + ")", [] { showPage("FriendRequests"); });
    panel.button("ADD FRIENDS", [] { showPage("Search"); });
    panel.gap(0.5);
    // Small, so the whole syndicate block fits a phone's column on one line of heading.
    panel.label("RACING SYNDICATE", {"header", "centered", "small"});
    if (!sSyndicateCode.empty()) {
        panel.label(sSyndicateName, {"header", "centered", "small", "border"});
        auto code = panel.label("INVITE CODE\n" + sSyndicateCode, {"header", "centered", "small"});
        // A see-through button makes the code label tappable. It is added after the label and
        // takes its measured size and position; as it does not go through the stack, it takes no
        // room of its own and has to be entered in panel_ by hand.
        auto cover =
            ScreenParts::button("", [] { SyndicateInfo::instance().init(); }, Sounds::soundClick3, {"invisible"});
        cover->setName("invite-code");
        column_->add(cover);
        panel_.push_back(cover);
        cover->setSize(code->actualWidth(), code->actualHeight());
        cover->setPosition(code->x(), code->y());
        panel.button("LEAVE", [] { clickLeave(); });
    } else {
        panel.button("JOIN", [] { SyndicateJoin::instance().init(); });
        panel.button("CREATE OWN", [] { SyndicateCreate::instance().init(); });
    }
}

// Replaces the side column alone; the list on the right stays as it was.
void Social::showAddFriendsPanel() {
    if (!onStage || !column_) return;
    clearPanel();
    PanelStack panel(*column_->content(), panel_);
    panel.label("ADD FRIENDS", {"header", "centered"});
    panel.button("FIND BY EMAIL", [] { SocialSearch::init(); });
}

void Social::rowTapped() {
    if (!list_ || list_->selectedIndex() < 0) return;
    const platform::RowObject* row = list_->selectedItem();
    // The id is read before the selection is cleared, as the row is reached through that
    // selection. Clearing it leaves no row marked when the player comes back, and a change event
    // it may cause ends at the check above.
    double id = row ? row->number("uid", 0) : 0;
    list_->setSelectedIndex(-1);
    if (id <= 0) return;
    // The last argument names where the profile was opened from, with requests told apart from
    // friends.
    User::init(nullptr, id, true, currentPage == "FriendRequests" ? "SocialFriendRequest" : "Social");
}

// Whether the player runs the syndicate changes the wording alone; both answers lead to the same
// request, and "No" carries no action.
void Social::clickLeave() {
    std::string question = bSyndicateAdmin ? "Are you sure you want to disband your syndicate?"
                                           : "Are you sure you want to leave your current syndicate?";
    Messages::displayMessage(question, "Syndicates", {{"Yes", [] { confirmLeave(); }}, {"No", {}}});
}

void Social::confirmLeave() {
    // Taken when the player confirms, so an answer that comes after the screen was closed or
    // restarted is dropped.
    unsigned opening = opening_;
    if (Game::current)
        Game::current->requestAPI("leave-syndicate.php",
                                  [opening](const ReplyVars& vars) {
                                      if (opening == opening_) leaveReturned(vars);
                                  },
                                  {.modal = false});
}

// The server answers 1 for having left and 2 for having disbanded. Anything else changes nothing,
// and the syndicate stays on show.
void Social::leaveReturned(const ReplyVars& vars) {
    const std::string& success = vars.get("success");
    if (success != "1" && success != "2") return;
    Messages::displayMessage(success == "1" ? "You have left the syndicate." : "You have disbanded the syndicate.",
                             "Syndicates");
    // The held syndicate is wiped here and not left to the next friends reply, so a panel drawn
    // before that reply does not offer LEAVE again.
    bSyndicateAdmin = false;
    nSyndicateID = 0;
    sSyndicateCode.clear();
    sSyndicateName.clear();
    // The screen starts again, with its own back entry in place of the old one.
    if (onStage && Game::current) Game::current->removeBack();
    init();
}

}  // namespace sendrix
