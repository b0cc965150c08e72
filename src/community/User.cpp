/*
 * Fetches a player's record, draws it as a profile and carries out the actions its buttons offer.
 * init sends the request, userReturned fills the record and calls draw, and draw ends by showing
 * the log page in the left column. The state is static, so there is one profile at a time.
 * Opening, closing and leaving for the stables raise opening_, and replies that would change the
 * profile compare it with the count they captured. Layout runs in passes: sizes are read only
 * after ScreenParts::measure, and later parts are placed from them.
 */
#include "community/User.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "community/Chat.h"
#include "community/Leaderboard.h"
#include "community/Social.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitImage.h"
#include "horses/Stables.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ToggleButton.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/TiledRowsLayout.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "records/UserData.h"
#include "rows/IconLabelListItem.h"
#include "rows/TwoLabelListItem.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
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

// The two arrays run in parallel: the index of a toggle picks both its icon and the page name that
// selectTab hands to showPage.
const char* const TabIcons[] = {"icon-list-sml-blk", "icon-horse-sml-blk", "icon-trophy-sml-blk"};
const char* const TabPages[] = {"Log", "Horses", "Achievements"};

// The spacing unit of the whole profile, 4% of the stage height: a stage 750 high gives 30.
float stageUnit() { return ScreenParts::stageHeight() * 0.04f; }

// Returns null when the theme has no such texture, so a caller that adds or positions the icon has
// to test it first.
std::shared_ptr<platform::Image> atlasIcon(const std::string& name, double scale) {
    auto texture = SendrixTheme::texture(name);
    if (!texture) return nullptr;
    auto image = std::make_shared<platform::Image>(texture);
    auto size = image->localBounds();
    image->setSize(float(size.width * scale), float(size.height * scale));
    return image;
}

// A list of icon-and-value tiles in a fixed number of columns, as wide as the given width.
std::shared_ptr<platform::List> tileList(std::vector<platform::RowObject> rows, int columns, float width,
                                         float iconReserve) {
    auto list = std::make_shared<platform::List>();
    list->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setSelectable(false);
    auto tiles = std::make_shared<platform::TiledRowsLayout>();
    tiles->setRequestedColumnCount(columns);
    tiles->setTileHorizontalAlign(platform::HorizontalAlign::Left);
    list->setLayout(tiles);
    // Rounding down keeps the columns within the width: 500 over 3 columns gives cells of 166 and
    // a list 498 wide. The list takes the sum of the cells, so the requested columns fit exactly.
    float cell = std::floor(width / float(columns));
    list->itemRendererFactory = [cell, iconReserve] {
        auto row = std::make_shared<IconLabelListItem>();
        row->labelName = "info";
        row->setIconMinWidth(iconReserve);
        row->setPadding(float(10 * SendrixTheme::nTextureScale));
        row->setWidth(cell);
        return row;
    };
    list->setWidth(cell * float(columns));
    list->setDataProvider(std::move(rows));
    // The tiles only display values; taps and drags are not meant for this list.
    list->setTouchable(false);
    return list;
}

platform::RowObject tile(const std::string& label, const char* icon) {
    return {{"label", label}, {"icon", SendrixTheme::texture(icon)}};
}

// A NaN amount is shown as 0 instead of reaching the number formatter.
std::string money(double amount) { return "$" + Utils::niceNumber(std::isnan(amount) ? 0 : amount); }

// The pieces of a log line: its text and its age, split where the record put "*^*".
std::vector<std::string> splitLine(const std::string& line) {
    // "Won*^*2h" gives "Won" and "2h". A line without the separator gives one piece, the line
    // itself, so the result is never empty; showPage accepts a line only when there are exactly
    // two.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find("*^*", from)) != std::string::npos; from = at + 3)
        pieces.push_back(line.substr(from, at - from));
    pieces.push_back(line.substr(from));
    return pieces;
}

}  // namespace

// Starts an opening; the profile appears later, in userReturned. The target, origin and popup flag
// are stored first because draw, buttonLabels and close read them after this call has ended.
void User::init(platform::TapEvent*, double id, bool popup, const std::string& origin) {
    Game* game = Game::current;
    if (!game) return;
    ++opening_;
    nUserID = id;
    sOrigin = origin;
    bPopup = popup;
    if (onStage) undraw();
    // Id 0 is resolved here, before the query is built, so the server is asked for a real id.
    if (nUserID == 0) nUserID = game->nUserID;
    // The back entry goes in before the request, so the player can leave while the reply is
    // pending. close then raises opening_ and the late reply is dropped.
    game->addBack([] { close(); });
    auto query = queryId(nUserID);
    if (!query) return;
    unsigned opening = opening_;
    game->requestAPI("get-user.php?u=" + *query,
                     [opening](const ReplyVars& vars) {
                         // opening is this request's copy and opening_ the current count; they
                         // differ once the profile has been closed or opened again.
                         if (opening == opening_) userReturned(vars);
                     },
                     {.modal = !popup});
}

void User::userReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game) return;
    // Without a plain id above 0 the reply names nobody: nothing is filled and nothing drawn.
    auto id = queryId(std::string_view(vars.get("u0id")));
    if (!id || *id == "0") return;
    // getUser hands out the registry's own record, so oUser is a borrowed pointer and nothing here
    // deletes it. populate reads the reply's fields with the prefix "u0".
    oUser = &game->getUser(*id);
    oUser->populate(vars, "u0");
    // Decided from the record's id after it has been filled, and needed before draw, which picks
    // tokens, slots or buttons by it.
    bMine = oUser->nUserID == game->nUserID;
    if (onStage) undraw();
    draw();
    // The profile was just added to the screen, so a dialog that is already open has to be lifted
    // above it again.
    Messages::bringToTop();
}

// The id the actions work on: that of the record if there is one, otherwise the one requested.
double User::shownId() { return oUser ? oUser->nUserID : nUserID; }

std::vector<std::string> User::buttonLabels() {
    // The order of the tests matters. A friend request gets its two answers whatever nFriend says,
    // and a stranger is tested before the general "Social" and "Chat" case. From "Chat" on a phone
    // a stranger gives ADD FRIEND and BLOCK, while a friend gives VISIT STABLES and UNFRIEND. A
    // friend opened from "Races" gets no buttons.
    if (bMine || !oUser) return {};
    if (sOrigin == "SocialFriendRequest") return {"ACCEPT", "REJECT"};
    bool stranger = oUser->nFriend == 0;
    if (stranger &&
        (sOrigin == "SocialSearch" || sOrigin == "Races" || sOrigin == "Chat" || sOrigin == "Leaderboard")) {
        std::vector<std::string> labels = {"ADD FRIEND"};
        if (sOrigin == "Chat" && (Config::isAndroid() || Config::isIOS()))
            labels.push_back(DataStore::inBlockList(shownId()) ? "UNBLOCK" : "BLOCK");
        return labels;
    }
    if (sOrigin == "Social" || sOrigin == "Chat") return {"VISIT STABLES", "UNFRIEND"};
    return {};
}

std::string User::logIcon(const std::string& text) {
    // The first match wins, and the expressions are compiled once, on first use. "coming 1st in
    // Cup Race 3" does not contain "1st in Race", so it passes the three place patterns and
    // reaches the cup icon. A line that matches nothing gets the horse icon.
    static const std::pair<std::regex, const char*> Patterns[] = {
        {std::regex("Won (.*) from bets in Race (.*)"), "icon-betting-sml"},
        {std::regex("Won (.*) from (.*) coming 1st in Race (.*)"), "icon-first-sml"},
        {std::regex("Won (.*) from (.*) coming 2nd in Race (.*)"), "icon-second-sml"},
        {std::regex("Won (.*) from (.*) coming 3rd in Race (.*)"), "icon-third-sml"},
        {std::regex("Won (.*) from (.*) coming (.*) in Cup Race (.*)"), "icon-cups-sml"},
        {std::regex("(.*) has been bred with (.*)"), "icon-hearts-sml"},
        {std::regex("(.*) was sold"), "icon-cash-sml"},
        {std::regex("(.*) was bought"), "icon-cash-sml"},
    };
    for (const auto& [pattern, icon] : Patterns)
        if (std::regex_search(text, pattern)) return icon;
    return "icon-horse-sml";
}

// Needs oUser to be set, as userReturned does before calling. Positions depend on earlier ones
// from top to bottom: heading, picture and name, money, totals, then slots or buttons.
void User::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), s = stageUnit();
    const UserData& user = *oUser;
    container = ScreenParts::screen("");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    // Right area, on the screen's stone: who the player is, money, totals, and the own passes or the buttons.
    const float areaX = std::floor(0.33f * W), areaWidth = std::ceil(0.67f * W);
    auto header = container->add(ScreenParts::label("PLAYER PROFILE", {"header-white", "glow"}));
    header->setPosition(areaX + s, s * 0.75f);
    // The heading has no known height until it is measured, and everything below starts from top.
    ScreenParts::measure();
    const float left = areaX + s, top = header->y() + header->actualHeight() + s * 0.75f;

    // On a wide phone a fifth of the width would crowd out the rows beneath: the picture keeps to a third of
    // the height.
    const float pictureWidth = std::min(float(int(0.2f * W)), std::floor(0.3f * H));
    std::shared_ptr<platform::DisplayObject> picture;
    // The id goes into a URL, so it has to pass queryId first. If it does not, the player gets the
    // stock picture, just like one without such an id.
    auto fbid = user.hasFacebookID() ? queryId(std::string_view(user.nFacebookID)) : std::nullopt;
    if (fbid) {
        float side = pictureWidth;
        auto loader = std::make_shared<platform::ImageLoader>();
        loader->setTextureCache(Assets::cache);
        loader->setSize(side, side);
        // The width asked for is the uncapped fifth of the stage, so on a wide stage the picture
        // may arrive larger than the side it is shown at.
        loader->setSource(Config::sPictureServiceURL + "/" + *fbid + "/picture?width=" + std::to_string(int(0.2f * W)));
        picture = loader;
    } else {
        auto image = std::make_shared<platform::Image>(SendrixTheme::texture("no-avatar"));
        auto size = image->localBounds();
        float width = std::floor(pictureWidth * 0.8f);
        // The height follows the width in proportion; the test avoids dividing by zero for an
        // image without width.
        if (size.width > 0) image->setSize(width, size.height * width / size.width);
        picture = image;
    }
    container->add(picture);
    picture->setPosition(left, top);
    // The lower bound of 80% of the width keeps the totals clear of the picture's place even if
    // the picture reports a smaller height.
    const float pictureHeight = std::max(picture->height(), std::floor(pictureWidth * 0.8f));

    const float besideX = left + pictureWidth + 1.5f * s;
    const float besideWidth = areaX + areaWidth - s - besideX;
    auto name = container->add(ScreenParts::label(user.sName, {"strong"}));
    name->setPosition(besideX, top);
    std::string syndicate;
    // The line stays empty without a syndicate, but the label is still added, because the money
    // tiles are placed from its position and height.
    if (user.nSyndicateID > 0) syndicate = user.sSyndicateName + " (#" + Utils::numberToText(user.nSyndicateRank) + ")";
    auto syndicateLine = container->add(ScreenParts::label(syndicate, {"strong-small"}));
    ScreenParts::measure();
    // The name is fitted between two measurements: the first gives its natural size, the second
    // brings sizes up to date before the syndicate line's height is read.
    Utils::fitText(*name, besideWidth);
    syndicateLine->setPosition(besideX, name->y() + name->height());
    ScreenParts::measure();

    std::vector<platform::RowObject> moneyRows = {tile(money(user.nCash), "icon-cash-sml")};
    // Tokens are shown to their owner only. The own profile thus has four tiles in two full rows,
    // another player's three, with the last place empty.
    if (bMine) moneyRows.push_back(tile(Utils::numberToText(user.nTokens), "icon-tokens-sml"));
    moneyRows.push_back(tile(money(user.nPrizeMoney), "icon-trophy-sml"));
    moneyRows.push_back(tile(money(user.nWagered), "icon-betting-sml"));
    auto moneyTiles = container->add(tileList(std::move(moneyRows), 2, besideWidth, 60));
    moneyTiles->setPosition(besideX, syndicateLine->y() + syndicateLine->actualHeight() + s * 0.5f);

    auto stats = container->add(tileList({tile("Stables: " + std::to_string(user.nStableSize), "icon-stable-sml"),
                                          tile("Races: " + std::to_string(user.nRaces), "icon-horse-sml"),
                                          tile("Cups: " + std::to_string(user.nCups), "icon-cups-sml"),
                                          tile("Wins: " + std::to_string(user.nWins), "icon-first-sml"),
                                          tile("Places: " + std::to_string(user.nPlaces), "icon-second-sml"),
                                          tile("Shows: " + std::to_string(user.nShows), "icon-third-sml")},
                                         3, areaWidth - 2 * s, 50));
    ScreenParts::measure();
    // The totals start below whichever ends lower. With s = 30, a picture ending at 300 and money
    // tiles ending at 280, they start at 300 + 15 = 315.
    float statsTop = std::max(top + pictureHeight, moneyTiles->y() + moneyTiles->actualHeight()) + s * 0.5f;
    stats->setPosition(left, statsTop);
    ScreenParts::measure();
    const float under = stats->y() + stats->actualHeight() + s;
    if (bMine)
        drawSlots(under);
    else
        drawButtons(under);

    // Left column: the tab list over three toggles.
    const float columnWidth = W / 3;
    auto column = std::make_shared<platform::ScrollContainer>();
    column->addStyleName("left-dark");
    container->add(column);
    column->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    column->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    column->setSize(columnWidth, H);
    // For a stage 1200 wide the column is 400, so the toggles are 133 by 100 and together cover
    // 399.
    const float toggleWidth = std::floor(columnWidth / 3), toggleHeight = std::floor(columnWidth / 4);
    tabs_.clear();
    for (int i = 0; i < 3; ++i) {
        auto toggle = std::make_shared<platform::ToggleButton>();
        toggle->addStyleName("panel-tight");
        container->add(toggle);
        // A tap does not flip the toggle by itself. selectTab sets all three, which keeps exactly
        // one selected, even when the current tab is tapped again.
        toggle->setToggle(false);
        toggle->setDefaultIcon(atlasIcon(TabIcons[i], SendrixTheme::iconScale));
        toggle->setSize(toggleWidth, toggleHeight);
        toggle->setPosition(float(i) * toggleWidth, H - toggleHeight);
        toggle->setName(std::string("tab-") + TabPages[i]);
        toggle->setSelected(i == 0);
        toggle->onTriggered.connect([i] { selectTab(i); }, toggle->life());
        tabs_.push_back(toggle);
    }
    tabList_ = std::make_shared<platform::List>();
    tabList_->addStyleName("log");
    container->add(tabList_);
    tabList_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    tabList_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    tabList_->itemRendererFactory = [] {
        auto row = std::make_shared<TwoLabelListItem>();
        row->tlName = "log-main";
        row->brName = "log-alt";
        return row;
    };
    // Inset a little, so the rows' texts keep off the column's edges.
    tabList_->setSize(columnWidth - s / 2, H - toggleHeight - s / 2);
    tabList_->setPosition(s / 4, s / 2);
    tabList_->onChange.connect([] { rowTapped(); }, tabList_->life());
    emptyText_ = container->add(ScreenParts::label("", {"strong-white", "centered"}));
    emptyText_->setWidth(columnWidth);
    emptyText_->setVisible(false);

    PageFX::addBackButton(*container, [] { close(); })->setName("back");
    // showPage returns at once while onStage is false, so the flag has to be set before the first
    // page is filled. The list and the empty text must exist by then too.
    onStage = true;
    showPage("Log");

    if (bPopup)
        PageFX::delayDraw(container, false);
    else
        PageFX::fadeIn(container);
}

// Draws the own profile's row of four slots, each a title, a framed icon and a value. Labels are
// added and measured first, since the row can be centred only when every slot's width is known.
void User::drawSlots(float top) {
    const float W = ScreenParts::stageWidth(), s = stageUnit();
    const UserData& user = *oUser;
    const double scale = 1.3 * SendrixTheme::iconScale;
    struct Slot {
        std::string title, value, icon;
    };
    // Only a positive time counts as a running pass. Zero, a negative value or NaN shows the
    // padlock and LOCKED.
    auto pass = [](const char* title, double secondsLeft, const char* icon) {
        if (secondsLeft > 0) return Slot{title, Utils::howLongUntilSecs(secondsLeft), icon};
        return Slot{title, "LOCKED", "icon-padlock"};
    };
    const Slot slots[] = {
        {"Brush", user.getBrushName(), "icon-brush" + std::to_string(user.nBrush + 1)},
        pass("Analyser", user.nHPA, "icon-analyser"),
        pass("Lab Pass", user.nSLP, "icon-labpass"),
        pass("Sell License", user.nHSL, "icon-selllicense"),
    };
    auto background = SendrixTheme::texture("item-slot-background");
    // The fallback side keeps the row's layout when the background texture is not available; the
    // box itself is then left out below.
    float side = 64 * float(scale);
    if (background) side = std::max(background->width(), background->height()) * float(scale);
    // Each slot is as wide as its picture or its widest text, whichever is wider; the row is centred.
    struct Parts {
        std::shared_ptr<platform::Label> title, value;
        float width = 0;
    };
    std::vector<Parts> parts;
    for (const Slot& slot : slots) {
        Parts p{ScreenParts::label(slot.title, {"item-slot", "nowrap"}),
                ScreenParts::label(slot.value, {"item-slot-alt", "nowrap"})};
        container->add(p.title);
        container->add(p.value);
        parts.push_back(p);
    }
    ScreenParts::measure();
    // Four slots have three gaps. With s = 30 and slot widths 100, 80, 80 and 90 the row is 90 +
    // 350 = 440 wide.
    float rowWidth = 3 * s;
    for (Parts& p : parts) {
        p.width = std::max({side, p.title->actualWidth(), p.value->actualWidth()});
        rowWidth += p.width;
    }
    const float areaX = std::floor(0.33f * W), areaWidth = std::ceil(0.67f * W);
    float x = areaX + (areaWidth - rowWidth) / 2;
    // parts was built from slots in the same order, so one index serves both.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Parts& p = parts[i];
        const float middle = x + p.width / 2;
        p.title->setPosition(middle - p.title->actualWidth() / 2, top);
        const float boxTop = top + p.title->actualHeight() + s * 0.25f;
        if (auto box = atlasIcon("item-slot-background", scale)) {
            container->add(box);
            box->setPosition(middle - side / 2, boxTop);
        }
        if (auto icon = atlasIcon(slots[i].icon, scale)) {
            container->add(icon);
            // The icon is centred in the box by its own size, so pictures of different sizes share
            // one middle.
            icon->setPosition(middle - icon->width() / 2, boxTop + (side - icon->height()) / 2);
        }
        p.value->setPosition(middle - p.value->actualWidth() / 2, boxTop + side + s * 0.25f);
        x += p.width + s;
    }
}

// Draws the buttons in three steps: create them, measure and place the row from the right edge,
// then hang the block button under ADD FRIEND. With no labels nothing is added.
void User::drawButtons(float top) {
    const float W = ScreenParts::stageWidth(), s = stageUnit();
    auto labels = buttonLabels();
    // Clears the button of an earlier drawing, as only an ADD FRIEND label sets it again.
    addFriendButton_.reset();
    float right = W - s;
    std::shared_ptr<platform::Button> addFriend, blockButton;
    std::vector<std::shared_ptr<platform::Button>> row;
    for (const std::string& label : labels) {
        bool blocking = label == "BLOCK" || label == "UNBLOCK";
        std::function<void()> action;
        const char* icon = "icon-social";
        double scale = SendrixTheme::iconScale;
        if (label == "ADD FRIEND") {
            action = clickAddFriend;
        } else if (label == "UNFRIEND") {
            action = clickUnfriend;
        } else if (label == "ACCEPT") {
            action = clickAccept;
        } else if (label == "REJECT") {
            action = clickReject;
        } else if (blocking) {
            action = clickBlock;
            icon = "icon-speechbubble";
        } else {
            // The last branch takes any label not named above; of those buttonLabels returns, that
            // is VISIT STABLES.
            action = clickVisitStables;
            icon = "icon-stables";
            scale *= 0.7;
        }
        auto button = container->add(ScreenParts::button(label, action, Sounds::soundClick));
        button->setDefaultIcon(atlasIcon(icon, scale));
        // This relies on buttonLabels putting ADD FRIEND before BLOCK or UNBLOCK. A block button
        // leaves the row only when there is a button for it to stand under.
        if (blocking && addFriend)
            blockButton = button;
        else
            row.push_back(button);
        // Kept so that clickAddFriend can hide the button once the server has confirmed.
        if (label == "ADD FRIEND") addFriend = button, addFriendButton_ = button;
    }
    ScreenParts::measure();
    // The buttons side by side share one height, so that a smaller icon does not leave one standing short.
    float height = 0;
    for (const auto& button : row) height = std::max(height, button->actualHeight());
    for (const auto& button : row) {
        button->setHeight(height);
        button->setPosition(right - button->actualWidth(), top);
        // Each button ends one gap left of the one before. With W = 1000, s = 30 and buttons 200
        // wide, the first stands at 770 and the second ends at 740.
        right = button->x() - s;
    }
    // The row's heights have just changed, so they are measured again before the block button is
    // placed beneath.
    ScreenParts::measure();
    if (blockButton)
        blockButton->setPosition(addFriend->x() + addFriend->actualWidth() - blockButton->actualWidth(),
                                 addFriend->y() + addFriend->actualHeight() + s * 0.5f);
}

void User::showPage(const std::string& page) {
    if (!onStage || !oUser) return;
    const UserData& user = *oUser;
    // Achievements are not part of the profile's reply. This branch only sends the request and
    // leaves currentPage and the rows as they are until achievementsReturned replaces them.
    if (page == "Achievements") {
        Game* game = Game::current;
        auto query = queryId(shownId());
        if (!game || !query) return;
        unsigned opening = opening_;
        game->requestAPI("get-ach.php?u=" + *query,
                         [opening](const ReplyVars& vars) {
                             if (opening == opening_) achievementsReturned(vars);
                         },
                         {.modal = false});
        return;
    }
    currentPage = page;
    std::vector<platform::RowObject> rows;
    if (page == "Horses") {
        int size = int(75 * SendrixTheme::nTextureScale);
        // Walks the horses backwards, so the last one in the record heads the list.
        for (auto it = user.aHorses.rbegin(); it != user.aHorses.rend(); ++it) {
            const HorseData& horse = **it;
            auto portrait =
                HorsePortraitImage::drawTexture(size, horse.nGender, horse.nCol1, horse.nCol2, false, true, false);
            // The "horse" value is the index into aHorses, not the row number. base() points one
            // past the element, hence the - 1: with three horses the first row carries 3 - 1 = 2.
            // rowTapped uses it to find the horse.
            rows.push_back({{"tlLabel", horse.sHorseName + "\n" + Utils::formatAsDollars(horse.nPrize)},
                            {"brLabel", horse.GetHorseInfoShort()},
                            {"icon", portrait},
                            {"horse", double(it.base() - user.aHorses.begin() - 1)}});
        }
        showRows(std::move(rows), user.aHorses.empty() ? "No Horses" : "");
        return;
    }
    for (auto it = user.aRecent.rbegin(); it != user.aRecent.rend(); ++it) {
        const std::string& message = it->sMessage;
        // Very short messages are skipped, and so are those that do not split into exactly a text
        // and an age, since a row needs both.
        if (message.size() <= 5) continue;
        auto pieces = splitLine(message);
        if (pieces.size() != 2) continue;
        rows.push_back(
            {{"tlLabel", pieces[0]}, {"brLabel", pieces[1]}, {"icon", SendrixTheme::texture(logIcon(pieces[0]))}});
    }
    showRows(std::move(rows), user.aRecent.empty() ? "No History" : "");
}

void User::achievementsReturned(const ReplyVars& vars) {
    if (!onStage || !oUser) return;
    currentPage = "Achievements";
    oUser->populateAchievements(vars, "");
    std::vector<platform::RowObject> rows;
    for (const auto& achievement : oUser->aAchievements) {
        int n = achievement.nIcon;
        // These icon numbers share the leaderboard picture; any other number names its own, so 3
        // gives "achieve3".
        bool ranking = n == 1 || n == 8 || n == 9 || n == 10 || n == 14 || n == 18;
        std::string icon = ranking ? "icon-leaderboard" : "achieve" + std::to_string(n);
        rows.push_back({{"tlLabel", achievement.sText.empty() ? achievement.sTitle : achievement.sText},
                        {"brLabel", achievement.sDate},
                        {"icon", SendrixTheme::texture(icon)}});
    }
    showRows(std::move(rows), oUser->aAchievements.empty() ? "No Achievements" : "");
}

// Puts a page's rows into the shared list. An empty emptyText hides the message, so callers pass
// one only when they have nothing to list.
void User::showRows(std::vector<platform::RowObject> rows, const std::string& emptyText) {
    if (!tabList_) return;
    // Dropping the selection first keeps an old index from pointing into the new rows. If this
    // raises onChange, rowTapped sees a negative index and returns.
    tabList_->setSelectedIndex(-1);
    tabList_->setDataProvider(std::move(rows));
    tabList_->scrollToDisplayIndex(0);
    emptyText_->setText(emptyText);
    emptyText_->setVisible(!emptyText.empty());
    ScreenParts::measure();
    // The text is centred over the list by its measured height, so this has to follow setText and
    // measure.
    emptyText_->setPosition(0, tabList_->y() + (tabList_->actualHeight() - emptyText_->actualHeight()) / 2);
}

void User::selectTab(int tab) {
    // Hidden at once because the achievements page fills in later, and the previous page's message
    // would otherwise stay until then.
    if (emptyText_) emptyText_->setVisible(false);
    Sounds::playSound(Sounds::soundClick2);
    for (int i = 0; i < int(tabs_.size()); ++i) tabs_[std::size_t(i)]->setSelected(i == tab);
    showPage(TabPages[tab]);
}

void User::rowTapped() {
    if (!tabList_ || tabList_->selectedIndex() < 0) return;
    const platform::RowObject* row = tabList_->selectedItem();
    bool horseRow = currentPage == "Horses" && row && row->has("horse");
    // The index is copied out before the selection is cleared, as row need not stay valid after
    // that.
    int index = horseRow ? int(row->number("horse", -1)) : -1;
    // Clearing the selection lets the same row be tapped again and report a change. This also
    // happens for log and achievement rows, which open nothing.
    tabList_->setSelectedIndex(-1);
    if (!horseRow || !oUser || index < 0 || index >= int(oUser->aHorses.size())) return;
    // The shared pointer is stored before Horse::init receives the bare reference, so the horse
    // outlives a refilled aHorses.
    openedHorse_ = oUser->aHorses[std::size_t(index)];
    if (openedHorse_) Horse::init(*openedHorse_, true, false, true);
}

void User::clickAddFriend() {
    Game* game = Game::current;
    auto query = queryId(shownId());
    if (!game || !query) return;
    unsigned opening = opening_;
    game->requestAPI("friend-user.php?u=" + *query, [opening](const ReplyVars& vars) {
        // The button goes only on a success of 1 for this same opening; on a refusal it stays and
        // can be tapped again.
        if (opening != opening_ || Utils::toNumber(vars.get("success")) != 1) return;
        if (addFriendButton_) addFriendButton_->setVisible(false);
    });
}

void User::clickUnfriend() {
    Messages::displayMessage("Do you wish to unfriend this player?", "Unfriend?",
                             {{"Yes", [] { confirmUnfriend(); }}, {"No", {}}}, "mcIcon17");
}

void User::confirmUnfriend() {
    Game* game = Game::current;
    auto query = queryId(shownId());
    if (!game || !query || !oUser) return;
    oUser->nFriend = 0;
    // The id is copied for the reply, because oUser may point to another player by then. The
    // social list is updated even if the profile has closed; only the closing depends on opening.
    double id = shownId();
    unsigned opening = opening_;
    game->requestAPI("unfriend-user.php?u=" + *query, [opening, id](const ReplyVars&) {
        Social::removeUserFromList(id);
        if (opening == opening_ && onStage) close();
    });
}

void User::clickAccept() {
    // The answer is sent without a callback and without blocking the screen, so its outcome does
    // not affect what follows.
    if (auto query = queryId(shownId()); query && Game::current)
        Game::current->requestAPI("accept-friend-request.php?u=" + *query, {}, {.modal = false});
    leaveAfterAnswer();
}

void User::clickReject() {
    if (auto query = queryId(shownId()); query && Game::current)
        Game::current->requestAPI("reject-friend-request.php?u=" + *query, {}, {.modal = false});
    leaveAfterAnswer();
}

// The request is answered: its row leaves the social screen and the profile closes without waiting.
void User::leaveAfterAnswer() {
    // The row is removed before close, because close may show the social screen again and it
    // should then appear without the request.
    Social::removeUserFromList(shownId());
    close();
}

void User::clickBlock() {
    // Unblocking happens straight away; only blocking asks for confirmation.
    if (DataStore::inBlockList(shownId())) {
        confirmBlock();
        return;
    }
    Messages::displayMessage(
        "Do you wish to block this player?  You won't be able to see anything the player writes in the shoutbox.",
        "Are you sure?", {{"Yes", [] { confirmBlock(); }}, {"No", {}}}, "mcIcon1");
}

// The block list is a toggle: a blocked player is unblocked by the same call.
void User::confirmBlock() {
    // The list has to change before the chat is redrawn, so that the new state takes effect in
    // what it shows.
    DataStore::addBlockList(shownId());
    Chat::instance().displayChat();
    if (onStage) close();
}

// Leaves by its own steps instead of close, which would lead to the map or bring back the screen
// of origin. It still has to raise opening_ and remove the back entry, as close does.
void User::clickVisitStables() {
    double id = shownId();
    if (sOrigin == "Social") Social::hide();
    ++opening_;
    undraw();
    if (Game::current) Game::current->removeBack();
    Stables::init(nullptr, false, id, "Social");
}

// Also works before the reply has come: with nothing on stage a full-screen opening goes straight
// to the map, and undraw does nothing for a pop-up. Raising opening_ first cuts off pending
// replies.
void User::close() {
    ++opening_;
    if (Game::current) Game::current->removeBack();
    if (!bPopup) {
        // Runs when the fade ends, so the profile stays on stage until then. It captures nothing
        // and works on the static state.
        auto toMap = [] {
            undraw();
            // The town map is the hub: a social screen left beneath the profile goes with it.
            Social::undraw();
            Map::init();
        };
        if (onStage && container)
            PageFX::fadeOut(container, toMap);
        else
            toMap();
    } else {
        undraw();
    }
    if (sOrigin == "Social" || sOrigin == "SocialFriendRequest")
        Social::show();
    else if (sOrigin == "Chat")
        Chat::instance().show();
    else if (sOrigin == "Leaderboard")
        Leaderboard::instance().show();
}

// Takes down the display only and may be called twice, since onStage guards it. Raising opening_
// and removing the back entry are left to the callers; oUser and openedHorse_ are kept.
void User::undraw() {
    if (!onStage) return;
    tabs_.clear();
    tabList_.reset();
    emptyText_.reset();
    addFriendButton_.reset();
    ScreenParts::dispose(container);
    onStage = false;
}

}  // namespace sendrix
