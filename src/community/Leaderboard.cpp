/*
 * Shows a menu of rankings on the left and, for the one tapped, a podium and a numbered list on
 * the right. A tap stores the ranking's code, empties the right panel and asks the server; the
 * reply is read into aList, whose first three entries become podium places and whose rest become
 * list rows. The reply is read according to nStatSelected, so it has to belong to the latest tap.
 * The counter opening_ sees to that: it moves on when the page is drawn, left or torn down and at
 * each tap, and a reply carrying an older value is dropped.
 */
#include "community/Leaderboard.h"

#include <algorithm>
#include <cmath>

#include "community/CommunityArt.h"
#include "community/User.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "rows/FourLabelListItem.h"
#include "rows/LeaderListItem.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/PageFX.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

// The order here is the order of the menu, while the code is what the server and the switches
// below go by, so rows may be moved freely but codes may not be renumbered. Titles do not identify
// a row: "Prize Money / Current" stands here twice, as code 1 for horses and code 3 for players,
// told apart by the icon.
const std::vector<Leaderboard::Stat>& Leaderboard::stats() {
    static const std::vector<Stat> table{
        {"Prize Money", "Current", "icon-horse-sml-blk", 1},
        {"Prize Money", "All Time", "icon-horse-sml-blk", 2},
        {"Win %", "Current", "icon-horse-sml-blk", 7},
        {"Studded Out", "Current", "icon-horse-sml-blk", 8},
        {"Prize Money", "Current", "icon-users", 3},
        {"Trainer", "Horses Trained", "icon-users", 4},
        {"Syndicate", "Weekly Prize Money", "icon-syndicate", 5},
        {"Syndicate", "Total Prize Money", "icon-syndicate", 6},
        {"Syndicate", "Members", "icon-syndicate", 9},
        {"Sales", "By Breeders", "icon-users", 10},
        {"Cups", "Most Cups", "icon-users", 11},
    };
    return table;
}

// The kind decides which reply keys are read, what a podium place pictures and how many columns
// the list has. Codes 3, 4, 10 and 11 fall to the default, as does a code that is not in the
// table, so a new horse or syndicate ranking needs its case here.
std::string Leaderboard::kindOf(int stat) {
    switch (stat) {
        case 1:
        case 2:
        case 7:
        case 8: return "Horses";
        case 5:
        case 6:
        case 9: return "Syndicates";
        default: return "Users";
    }
}

// A score that is not a number counts as 0 in the formatted cases; the default hands the server's
// text back untouched. For code 7 the tiny addition before the floor makes up for binary
// fractions: 1.15 * 100 comes out just under 115 and would be cut to 1.14, while 66.666 still
// gives 66.66. Syndicate scores end in a line break, so their text takes one line more than the
// others.
std::string Leaderboard::scoreText(int stat, const std::string& score) {
    double value = Utils::toNumber(score);
    if (std::isnan(value)) value = 0;
    switch (stat) {
        case 1:
        case 2:
        case 3: return "$" + Utils::niceNumber(value);
        case 5:
        case 6: return "$" + Utils::niceNumber(value) + "\n";
        case 9: return Utils::niceNumber(value) + "\n";
        // Cut down, never rounded up: a horse at 66.666 % has not reached 66.67.
        case 7: return Utils::numberToText(std::floor(value * 100 + 1e-9) / 100);
        case 8: return Utils::numberToText(std::floor(value));
        default: return score;
    }
}

void Leaderboard::init() {
    pageStyle = PAGE_STYLE_CUSTOM;
    transitionStyle = TRANSITION_STYLE_FADE;
    BasePage::init();
}

void Leaderboard::back() {
    // Moved on before the fade starts, so a reply that lands while the page is fading out no
    // longer fills it.
    ++opening_;
    auto toMap = [this] {
        if (Game::current) Game::current->removeBack();
        close();
        Map::init();
    };
    // The same steps run with or without a fade: a page that is not on stage has nothing to fade,
    // but its back entry must still go and the map still open.
    if (onStage && container)
        PageFX::fadeOut(container, toMap);
    else
        toMap();
}

void Leaderboard::show() {
    if (onStage && container) container->setVisible(true);
}

void Leaderboard::hide() {
    if (onStage && container) container->setVisible(false);
}

void Leaderboard::draw() {
    ++opening_;
    BasePage::draw();
    if (!container) return;
    const float W = float(nStageWidth), H = float(nStageHeight), s = float(nSpacer);

    auto backdrop = Assets::getAsset("LeaderboardBG");
    if (backdrop) {
        container->add(backdrop);
        // The picture's size is read on the next line, so the layout is brought up to date first.
        // It is centred in the right 67% of the stage: on a stage 1000 wide, a picture of 600
        // starts at 330 + (670 - 600) / 2 = 365.
        ScreenParts::measure();
        backdrop->setPosition(0.33f * W + (0.67f * W - backdrop->width()) / 2, (H - backdrop->height()) / 2);
    }

    drawOptionContainer();
    addHeader("LEADERBOARD");
    ScreenParts::measure();
    const float columnWidth = float(0.33 * nStageWidth);
    // The list starts below the header's real height, which is known only after the measuring
    // above.
    const float listTop = header->y() + header->actualHeight() + s;
    options_ = std::make_shared<platform::List>();
    options_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    // The rows scroll by touch; a bar would run over their right edges, as on the other places' menus.
    options_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    options_->itemRendererFactory = [] { return FourLabelListItem::itemRow("item-header-sml", 75); };
    optionContainer->add(options_);
    options_->setPosition(s / 2, listTop);
    options_->setSize(columnWidth - s, H - listTop - s / 2);
    std::vector<platform::RowObject> rows;
    // The code travels in the row as a double under "stat", which is where optionTapped reads it
    // back; the row's position in the menu is not used for that.
    for (const Stat& stat : stats())
        rows.push_back({{"tlLabel", std::string(stat.title)},
                        {"blLabel", std::string(stat.subtitle)},
                        {"icon", SendrixTheme::texture(stat.icon)},
                        {"stat", double(stat.code)}});
    options_->setDataProvider(std::move(rows));
    options_->onChange.connect([this] { optionTapped(); }, options_->life());

    right_ = std::make_shared<platform::ScrollContainer>();
    right_->addStyleName("alpha-panel");
    right_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    right_->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    right_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    container->add(right_);
    right_->setPosition(std::floor(0.33f * W), 0);
    right_->setSize(std::ceil(0.67f * W), H);
    // Hidden until the first reply arrives, so the backdrop shows undimmed while no ranking is
    // chosen.
    right_->setVisible(false);

    addBackButton()->setName("back");
}

void Leaderboard::undraw() {
    // A reply still on its way must not reach a page whose panel is gone. The handles to the
    // panel's parts are let go before the base class takes the screen down.
    ++opening_;
    places_.clear();
    bottomList_.reset();
    options_.reset();
    right_.reset();
    BasePage::undraw();
}

void Leaderboard::optionTapped() {
    if (!options_ || options_->selectedIndex() < 0 || !Game::current) return;
    const platform::RowObject* row = options_->selectedItem();
    if (!row) return;
    nStatSelected = int(row->number("stat", 0));
    Sounds::playSound(Sounds::soundClick);
    // The old ranking goes at once, so its places never stand beside the newly chosen title while
    // the server is asked.
    clearRight();
    // The request is not modal, so another ranking can be tapped before the answer comes. If the
    // first tap takes 5 and the second 6, the answer to the first finds 5 against 6 and is
    // ignored, in whichever order the two arrive.
    unsigned opening = ++opening_;
    Game::current->requestAPI("get-stats.php?t=" + std::to_string(nStatSelected),
                              [this, opening](const ReplyVars& vars) {
                                  if (opening == opening_) gotStats(vars);
                              },
                              {.modal = false});
}

// Empties the panel but keeps the panel itself, and drops the handles to the buttons and the list
// along with what they point at. It may be called before the panel exists.
void Leaderboard::clearRight() {
    places_.clear();
    bottomList_.reset();
    if (right_) Utils::removeChildren(right_->content().get());
}

void Leaderboard::gotStats(const ReplyVars& vars) {
    if (!onStage || !right_) return;
    // Cleared again although the tap has done so: this method is public, and a second call would
    // otherwise stack one ranking on top of another.
    clearRight();
    right_->setVisible(true);
    sStatType = kindOf(nStatSelected);
    displayLeaders(vars);
}

// Reply fields are numbered from 0: the first horse is hname0 with its owner in uname0, its score
// in score0 and its owner's id in userid0. The whole reply is read into aList before anything is
// drawn.
void Leaderboard::displayLeaders(const ReplyVars& vars) {
    aList.clear();
    // A count cannot honestly exceed the keys the reply holds.
    int results = std::clamp(Utils::toInt32(Utils::toNumber(vars.get("results"))), 0, int(vars.size()));
    for (int i = 0; i < results; ++i) {
        std::string n = std::to_string(i);
        Entry entry;
        if (sStatType == "Horses") {
            entry.name = vars.get("hname" + n);
            entry.altName = vars.get("uname" + n);
        } else if (sStatType == "Users") {
            entry.name = vars.get("uname" + n);
        } else {
            entry.name = vars.get("synname" + n);
        }
        entry.txtPrizeMoney = scoreText(nStatSelected, vars.get("score" + n));
        // The id reaches get-user.php only when it is a plain whole number.
        if (sStatType != "Syndicates")
            if (auto id = queryId(std::string_view(vars.get("userid" + n)))) entry.userid = Utils::toNumber(*id);
        // Colours, gender and picture id are read for the podium alone, since list rows show no
        // picture.
        if (i < 3 && sStatType == "Horses") {
            entry.nCol1 = Utils::toInt32(Utils::toNumber(vars.get("col1_" + n)));
            entry.nCol2 = Utils::toInt32(Utils::toNumber(vars.get("col2_" + n)));
            entry.nGender = Utils::toInt32(Utils::toNumber(vars.get("gender" + n)));
        } else if (i < 3 && sStatType == "Users") {
            entry.avatar = vars.get("fbid" + n);
        }
        aList.push_back(std::move(entry));
    }

    const float s = float(nSpacer), panelWidth = right_->width();
    float lowest = 0;
    // Each place pushes lowest down to its own bottom edge where that is lower, so afterwards it
    // holds the bottom of the deepest plate and the list can start below it.
    for (int i = 0; i < std::min<int>(3, int(aList.size())); ++i) drawPlace(i, aList[size_t(i)], lowest);

    bottomList_ = std::make_shared<platform::List>();
    bottomList_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    bottomList_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    // Horse rankings need a third column for the owner, kept in altName; for the other kinds
    // altName stays empty.
    const int cols = sStatType == "Horses" ? 3 : 2;
    bottomList_->itemRendererFactory = [cols] {
        auto row = std::make_shared<LeaderListItem>();
        row->nameList1 = "leader-white";
        row->nameList2 = "leader-white";
        row->nameListNum = "leader-white";
        row->nameList3 = "leader-alt";
        row->cols = cols;
        row->setPadding(float(20 * SendrixTheme::nTextureScale));
        return row;
    };
    std::vector<platform::RowObject> rows;
    // The podium has taken entries 0 to 2, so the first row here is entry 3 and is numbered 4.
    for (size_t i = 3; i < aList.size(); ++i) {
        const Entry& entry = aList[i];
        rows.push_back({{"numLabel", double(i + 1)},
                        {"label1", entry.name},
                        {"label2", entry.txtPrizeMoney},
                        {"label3", entry.altName},
                        {"userid", entry.userid}});
    }
    right_->add(bottomList_);
    // With no podium lowest is still 0 and the list starts at the very top. On a low stage the
    // podium may leave no room; the height below is then held at one spacer instead of turning
    // negative.
    const float top = lowest > 0 ? lowest + 2 * s : 0;
    bottomList_->setPosition(s / 2, top);
    bottomList_->setSize(panelWidth - s, std::max(s, float(nStageHeight) - top));
    bottomList_->setDataProvider(std::move(rows));
    bottomList_->onChange.connect([this] { rowTapped(); }, bottomList_->life());
    // An empty ranking says so, rather than leaving the tap answered by a blank panel.
    if (aList.empty()) {
        auto none = right_->add(ScreenParts::label(NoRankings, {"header-white", "glow", "centered", "small"}));
        none->setWordWrap(true);
        // The width is set before measuring, because the wrapped text's height depends on it and
        // the centring needs that height.
        none->setWidth(panelWidth - 2 * s);
        ScreenParts::measure();
        none->setPosition(s, (float(nStageHeight) - none->actualHeight()) / 2);
    }
}

// Builds one podium place as a group (plate, picture, medal, texts) and lays a see-through button
// over it. The place must be 0, 1 or 2, as it indexes the medals directly. Parts are positioned
// within the group, from the top down, each below the measured height of the one before.
void Leaderboard::drawPlace(int place, const Entry& entry, float& lowest) {
    const float W = float(nStageWidth), s = float(SendrixTheme::nTextureScale), unit = float(nSpacer);
    // The group is wider than the picture by a margin of 23 scaled units on each side: with a
    // stage 1000 wide and a scale of 0.5, the picture is 150, the group 173 and the margin 11.5.
    const float panelWidth = right_->width(), picture = 0.15f * W, groupWidth = picture + 46 * s;
    auto group = std::make_shared<platform::LayoutGroup>();
    right_->add(group);

    std::shared_ptr<platform::DisplayObject> shown;
    float pictureHeight = picture * 1.137f;
    if (sStatType == "Horses") {
        auto portrait = HorsePortraitImage::draw(int(picture), entry.nGender, entry.nCol1, entry.nCol2);
        shown = portrait;
        ScreenParts::measure();
        // The id has to be above zero and also pass queryId, because it becomes part of the
        // picture's address. Anyone without such an id, and every syndicate, gets the blank face
        // below.
        pictureHeight = portrait->height();
    } else if (sStatType == "Users" && Utils::toNumber(entry.avatar) > 0 && queryId(std::string_view(entry.avatar))) {
        auto loader = std::make_shared<platform::ImageLoader>();
        loader->setSource(Config::sPictureServiceURL + "/" + *queryId(std::string_view(entry.avatar)) +
                          "/picture?width=" + std::to_string(int(picture)));
        loader->setSize(picture, picture);
        shown = loader;
        pictureHeight = picture;
    } else {
        auto blank = std::make_shared<platform::Quad>(picture, pictureHeight, 0xFFFFFF);
        blank->setAlpha(0.5f);
        blank->setPosition(23 * s, 23 * s);
        group->add(blank);
        auto face = std::make_shared<platform::Image>(SendrixTheme::texture("no-avatar"));
        group->add(face);
        ScreenParts::measure();
        // The face sits one more margin inside the blank on each side, hence twice 23 for both its
        // offset and the width taken off. The blank's parts are added here directly, so shown
        // stays null and the step below is skipped.
        float faceWidth = picture - 46 * s;
        if (face->width() > 0) face->setScale(faceWidth / face->width());
        face->setPosition(46 * s, 46 * s);
    }
    if (shown) {
        group->add(shown);
        shown->setPosition(23 * s, 23 * s);
    }
    static const char* const Medals[] = {"icon-first-colour", "icon-second-colour", "icon-third-colour"};
    auto medal = std::make_shared<platform::Image>(SendrixTheme::texture(Medals[place]));
    group->add(medal);
    medal->setScale(s);

    auto name = ScreenParts::label(entry.name + "\n" + entry.txtPrizeMoney, {"centered", "leader-grey"});
    group->add(name);
    name->setWidth(groupWidth);
    auto owner = ScreenParts::label(entry.altName, {"centered", "leader-alt"});
    group->add(owner);
    owner->setWidth(groupWidth);
    // Both texts have their widths by now, so this gives their wrapped heights, which place the
    // owner line and set the plate's height.
    ScreenParts::measure();
    name->setPosition(0, 23 * s + pictureHeight + unit / 2);
    owner->setPosition(0, name->y() + name->actualHeight());

    // The plate the place stands on, in its medal's colour, under everything else of the place.
    const float plateHeight = owner->y() + std::max(owner->actualHeight(), unit) + unit / 2;
    // Added last, once its height is known, but at index 0 so that it lies behind the rest.
    if (auto plate = CommunityArt::podiumPlate(place, groupWidth, plateHeight)) group->addAt(plate, 0);

    // The first place stands in the middle and three units higher than the others; the second goes
    // to the left edge and the third to the right. In a panel 670 wide with groups of 173 and a
    // margin of 11.5, they start at 248.5, 11.5 and 485.5.
    const float top = place == 0 ? unit : 4 * unit;
    const float left = place == 0 ? (panelWidth - groupWidth) / 2
        : place == 1              ? 23 * s
                                  : panelWidth - groupWidth - 23 * s;
    group->setPosition(left, top);
    ScreenParts::measure();
    lowest = std::max(lowest, top + plateHeight);

    // Copied out, since the entry lives in aList, which the next ranking clears, and the button's
    // action runs later.
    double userid = entry.userid;
    auto button = ScreenParts::button("", [this, userid] { openProfile(userid); }, Sounds::soundClick3, {"invisible"});
    right_->add(button);
    button->setSize(0.18f * W, 0.22f * W);
    button->setPosition(left, top);
    button->setName("place" + std::to_string(place + 1));
    places_.push_back(button);
}

// An entry without a usable id keeps 0, as all syndicate entries do, so tapping one opens nothing.
void Leaderboard::openProfile(double userid) {
    if (userid > 0) User::init(nullptr, userid, true, "Leaderboard");
}

void Leaderboard::rowTapped() {
    if (!bottomList_ || bottomList_->selectedIndex() < 0) return;
    const platform::RowObject* row = bottomList_->selectedItem();
    double userid = row ? row->number("userid", 0) : 0;
    // Checked before the sound, so a row that leads nowhere does not click either.
    if (userid <= 0) return;
    Sounds::playSound(Sounds::soundClick3);
    openProfile(userid);
}

}  // namespace sendrix
