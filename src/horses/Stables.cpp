#include "horses/Stables.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "community/Social.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/kit/Button.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Stage.h"
#include "records/HorseData.h"
#include "records/Items.h"
#include "services/Market.h"
#include "shell/AccountSelection.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Where the parts of each stall sit on the 800 unit wide stable art: [0] left stall, [1] right stall.
struct StallPlaces {
    // Each pair is a top left corner in art units, multiplied by nBGScale where it is used. The
    // number and tag pairs are corners of boxes in which text is centred, not of the text itself.
    float numberX, numberY, infoX, infoY, tagX, tagY, areaX, areaY, bucketX, bucketY, hatX, hatY;
};
constexpr StallPlaces Places[2] = {
    {5, 110, 115, 192, 75, 10, 85, 110, 110, 342, 209, 342},
    {405, 110, 515, 192, 470, 10, 484, 110, 510, 342, 609, 344},
};
constexpr float NumberWidth = 69, NumberHeight = 72, InfoWidth = 165, TagWidth = 255, TagHeight = 50, TapWidth = 225,
                TapHeight = 230;
// The half doors' top edge: portraits stand on it.
constexpr float DoorTop = 337;
constexpr float SaleSignTop = 110;
constexpr float PortraitLeft = 2;
// The width, in points of the art's texture, of the edge strip that each side wall stretches.
constexpr float WallStrip = 2;
const char* const DoorGear[] = {"stable-bucket-full", "stable-bucket-empty", "stable-hat-on", "stable-hat-off"};

// The lowest edge of the buckets and hats, in the art's units.
float doorGearBottom() {
    float bottom = 0;
    for (const char* name : DoorGear) {
        auto texture = SendrixTheme::texture(name);
        float height = texture ? texture->height() : 0;
        bool bucket = std::string_view(name).starts_with("stable-bucket");
        for (const StallPlaces& at : Places) bottom = std::max(bottom, (bucket ? at.bucketY : at.hatY) + height);
    }
    return bottom;
}

// The art's boards: a line every 40 units between the beam and the floor.
constexpr float BoardSpacing = 40, BoardLine = 2, BeamBottom = 74, FloorTop = 466;
constexpr platform::Color BoardLineColour = 0x3E2714;
constexpr float BoardLineAlpha = 0.3f;

// A wall beside the art that continues its edge: the art's outermost strip on that side stretched to the wall's
// width, so the beam, the wood and the shading run on without a seam, with the art's boards going on across it.
// x is where the wall starts on the screen, artX where the art does; u the art's unit.
std::shared_ptr<platform::Container> sideWall(const std::shared_ptr<platform::Image>& art, bool left, float x,
                                              float width, float artX, float u) {
    auto wall = std::make_shared<platform::Container>();
    wall->setX(x);
    wall->setTouchable(false);
    const auto& texture = art->texture();
    const float artWidth = texture->width(), artHeight = texture->height();
    const platform::Rect strip{left ? 0 : artWidth - WallStrip, 0, WallStrip, artHeight};
    auto wood = wall->add(std::make_shared<platform::Image>(platform::Texture::sub(texture, strip)));
    wood->setSize(width, art->localBounds().height);
    // Boards at the art's spacing, counted outwards from its edge.
    const float edge = left ? artX : artX + 800 * u;
    for (float board = edge + (left ? -1 : 1) * BoardSpacing * u; board > x - BoardLine * u && board < x + width;
         board += (left ? -1 : 1) * BoardSpacing * u) {
        auto line =
            wall->add(std::make_shared<platform::Quad>(BoardLine * u, (FloorTop - BeamBottom) * u, BoardLineColour));
        line->setAlpha(BoardLineAlpha);
        line->setPosition(board - x - BoardLine * u / 2, BeamBottom * u);
    }
    return wall;
}

double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }

std::shared_ptr<platform::Image> atlasPicture(const std::string& name, double scale) {
    auto image = std::make_shared<platform::Image>(SendrixTheme::texture(name));
    auto size = image->localBounds();
    image->setSize(float(size.width * scale), float(size.height * scale));
    return image;
}

// The box is only a backdrop: the label is added after it as a sibling, so it draws on top.
// Scrolling and touch are off, so the box takes no taps.
std::shared_ptr<platform::ScrollContainer> nameTagBox(float width, float height) {
    auto box = std::make_shared<platform::ScrollContainer>();
    box->addStyleName("name-tag");
    box->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    box->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    box->setSize(width, height);
    box->setTouchable(false);
    return box;
}

// Centres a label in a box of the given size at (x, y), after the theme has sized its text.
void centreIn(platform::Label& label, float x, float y, float width, float height) {
    label.validate();
    // A label 29 wide in a box 69 wide starts (69 - 29) / 2 = 20 from the box's left. A label
    // wider than its box gets a negative gap and sticks out equally on both sides.
    label.setPosition(x + (width - label.width()) / 2, y + (height - label.height()) / 2);
}

}  // namespace

Stables::Stall Stables::left_, Stables::right_;

// The origin and whose stable it is are stored before the request, because stablesReturned, draw
// and close read them later. With `returned` set, the back action and the first page are prepared
// but nothing is requested or drawn.
void Stables::init(platform::TapEvent*, bool returned, double playerId, const std::string& origin) {
    sFrom = origin;
    if (onStage) undraw();
    bFriendsStables = playerId > 0;
    Game* game = Game::current;
    if (!game) return;
    game->addBack([] { close(); });
    nPosition = 0;
    if (returned) return;
    // The own stable is asked for as uid 0. A failed request leaves through close, just as the
    // back button does, and at that time there may be no container yet.
    game->requestAPI("get-stables.php?uid=" + Utils::numberToText(bFriendsStables ? playerId : 0), stablesReturned,
                     {.failCallback = [] { close(); }, .delayMessages = true});
}

void Stables::stablesReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game) return;
    if (number(vars, "begin") != 1) return noStable(vars);
    aHorses.clear();
    nStableSize = Utils::toInt32(number(vars, "stablesize"));
    for (HorseData* horse : HorseData::fillHorseList(vars, *game, true)) aHorses.push_back(horse);

    std::string title;
    if (bFriendsStables) {
        title = vars.get("stablename") + "'s Stables";
    } else {
        // What counts is that each item naming a horse reaches that horse; the rest is not this screen's.
        Items items;
        items.LoadItemsFromString(vars, game);
    }
    if (onStage) undraw();
    draw(title);
    showHorses();
    container->setVisible(true);
    PageFX::fadeIn(container);
    Tutorial::triggerStep("Stables");
    Messages::displayNextMessage();
    Messages::bringToTop();
}

// A reply without a stable in it (empty, garbled, a server error's page, a stable that is gone) leaves nothing to
// draw, and the opener's fade has left the stage black: the player is taken where the back button leads and told
// why, by the server's own text when it sent one (only queued while the stable loaded), else the connection
// dialog. The records are left as they were.
void Stables::noStable(const ReplyVars& vars) {
    close();
    if (vars.get("message").empty())
        Game::showConnectionError();
    else
        Messages::displayNextMessage();
}

void Stables::close() {
    if (Game::current) Game::current->removeBack();
    if (sFrom == "Social") {
        undraw();
        Social::show();
        return;
    }
    // undraw waits until the fade is over, because the container must still exist while it fades.
    auto next = [] {
        undraw();
        Map::init();
    };
    // There is no container if the request failed before anything was drawn; then the map opens
    // without a fade, and undraw does nothing.
    if (container)
        PageFX::fadeOut(container, next);
    else
        next();
}

void Stables::draw(const std::string& title) {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), s = H * 0.04f;
    container = ScreenParts::screen("");
    // The back and cash corner buttons anchor themselves to the screen's edges; the scene keeps its places.
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    // Drawn under the buttons, filled once the buttons' sizes say how large the scene may be.
    scene_ = container->add(std::make_shared<platform::Container>());

    rightArrow_ = container->add(ScreenParts::button("", [] { moveRight(); }, Sounds::soundClick2, {"right-arrow"}));
    leftArrow_ = container->add(ScreenParts::button("", [] { moveLeft(); }, Sounds::soundClick2, {"left-arrow"}));
    rightArrow_->setName("right-arrow");
    leftArrow_->setName("left-arrow");

    PageFX::addBackButton(*container, [] { close(); });
    std::shared_ptr<platform::Button> expand;
    if (!bFriendsStables) {
        expand = container->add(ScreenParts::button(
            "EXPAND STABLES", [] { clickExpandStables(); }, Sounds::soundClick3));
        expand->setName("expand-stables");
        expand->setDefaultIcon(atlasPicture("icon-hammer", SendrixTheme::iconScale));
        expand->validate();
        expand->setPosition(s / 2, H - s / 2 - expand->height());
    }
    playerProfile.reset();
    if (sFrom != "Social") playerProfile = PlayerProfilePopup::init(*container, "BR");
    ScreenParts::measure();

    // The art is drawn as wide as the stage, or on a wide screen as wide as shows it down to its half doors. The
    // buttons along the bottom stand below the doors' buckets and hats: where they would cover them, the scene is
    // drawn smaller, centred between walls that continue its edges.
    background_ = Assets::getAsset("StableBG");
    const float bgWidth = background_ ? background_->localBounds().width : 0;
    double scale = bgWidth > 0 ? bgWidth / 800 : W / 800;
    const float gearBottom = doorGearBottom();
    float clearAbove = H;
    if (expand) clearAbove = std::min(clearAbove, expand->y());
    if (playerProfile && playerProfile->button)
        clearAbove = std::min(clearAbove, playerProfile->button->boundsIn(container.get()).y);
    if (clearAbove < H) scale = std::min(scale, double((clearAbove - s / 4) / gearBottom));
    // A visited stable's title stands s / 2 above the bottom in a box 50 units high.
    if (bFriendsStables && !title.empty())
        scale = std::min(scale, double((H - s / 2 - s / 4) / (gearBottom + TagHeight)));
    nBGScale = scale;
    const float u = float(nBGScale);
    if (background_) {
        background_->setSize(800 * u, background_->localBounds().height * u * 800 / bgWidth);
        background_->setName("stable-art");
        scene_->add(background_);
        const float sceneX = std::max(0.f, std::floor((W - 800 * u) / 2));
        scene_->setX(sceneX);
        if (sceneX > 0) {
            const int underScene = container->getChildIndex(scene_.get());
            const float artRight = sceneX + 800 * u;
            container->addAt(sideWall(background_, true, 0, sceneX, sceneX, u), underScene);
            container->addAt(sideWall(background_, false, artRight - 1, W - artRight + 1, sceneX, u), underScene);
        }
    }

    for (Stall* stall : {&left_, &right_}) {
        stall->side = stall == &left_ ? 0 : 1;
        const StallPlaces& at = Places[stall->side];
        stall->number = scene_->add(
            ScreenParts::label(std::to_string(stall->side + 1), {"stall-number", "centered", "outline-big"}));
        stall->number->setWidth(NumberWidth * u);
        stall->info = scene_->add(ScreenParts::label("", {"stall-info", "centered"}));
        stall->info->setWordWrap(true);
        stall->info->setWidth(InfoWidth * u);
        stall->info->setPosition(at.infoX * u, at.infoY * u);
        auto tag = scene_->add(nameTagBox(TagWidth * u, TagHeight * u));
        tag->setPosition(at.tagX * u, at.tagY * u);
        stall->name = scene_->add(ScreenParts::label("", {"name-tag"}));
        stall->area = scene_->add(std::make_shared<platform::Container>());
        stall->area->setPosition(at.areaX * u, at.areaY * u);
        stall->bucket.reset();
        stall->hat.reset();
    }

    if (bFriendsStables && !title.empty()) {
        float boxWidth = W / 2, boxHeight = TagHeight * u;
        auto box = container->add(nameTagBox(boxWidth, boxHeight));
        box->setPosition((W - boxWidth) / 2, H - s / 2 - boxHeight);
        auto label = container->add(ScreenParts::label(title, {"name-tag"}));
        label->validate();
        Utils::fitText(*label, boxWidth);
        centreIn(*label, box->x(), box->y(), boxWidth, boxHeight);
    }

    // The arrows stand in the middle of the screen's height, but never over the stall numbers above them (on a
    // wide screen the art is scaled up to the width and its numbers reach below the middle).
    const float numbersBottom = (Places[0].numberY + NumberHeight) * u + s / 4;
    rightArrow_->setPosition(W - s - rightArrow_->width(), std::max((H - rightArrow_->height()) / 2, numbersBottom));
    leftArrow_->setPosition(s, std::max((H - leftArrow_->height()) / 2, numbersBottom));
    onStage = true;
}

void Stables::showHorses() {
    if (!onStage || !container) return;
    // Falls back to the first page if the stable has fewer stalls than the remembered position
    // needs.
    if (nPosition >= nStableSize) nPosition = 0;
    bool paging = aHorses.size() > 1 || nStableSize > 2;
    rightArrow_->setVisible(paging);
    leftArrow_->setVisible(paging);

    // Gives null for a place past the end of the list and for a horse with id 0, so both appear as
    // empty stalls. With three horses and position 2, the left stall gets the third horse and the
    // right one, index 3, gets null.
    auto horseAt = [](int index) -> HorseData* {
        if (index < 0 || index >= int(aHorses.size())) return nullptr;
        HorseData* horse = aHorses[std::size_t(index)];
        return horse && horse->nHorseID != 0 ? horse : nullptr;
    };
    showStall(horseAt(nPosition), nPosition, left_, horse1);
    showStall(horseAt(nPosition + 1), nPosition + 1, right_, horse2);
}

// `portrait` refers to horse1 or horse2, so the clip made here stays held until the next call
// removes it. The branches go in order of priority: arriving, racing or at stud, at home, then an
// empty stall. An empty stall in another player's stable gets neither sign nor tap area.
void Stables::showStall(HorseData* horse, int index, Stall& stall, std::shared_ptr<HorsePortraitClip>& portrait) {
    const float u = float(nBGScale);
    const StallPlaces& at = Places[stall.side];
    if (portrait) portrait->remove();
    portrait.reset();
    stall.area->removeAll(true);
    // Back to the normal place, since the portrait and the sale sign each move the area up or
    // down.
    stall.area->setPosition(at.areaX * u, at.areaY * u);
    hangDoorGear(horse, stall);

    stall.number->setText(std::to_string(index + 1));
    centreIn(*stall.number, at.numberX * u, at.numberY * u, NumberWidth * u, NumberHeight * u);
    // Full scale first, so that a fit made for the previous name does not carry over to this one.
    stall.name->setScale(1);
    stall.name->setText(horse ? horse->sHorseName : "");
    stall.name->validate();
    Utils::fitText(*stall.name, TagWidth * u);
    centreIn(*stall.name, at.tagX * u, at.tagY * u, TagWidth * u, TagHeight * u);
    stall.info->setText("");

    // Scripts and tests reach a stall's horse, or the empty stall, by these names.
    const std::string horseName = stall.side == 0 ? "left-horse" : "right-horse";
    // Lays an invisible button over a stall that has no picture to tap. It refers to the stall by
    // reference and is used only within this call.
    auto tapArea = [&stall, u](std::function<void()> action, const std::string& name) {
        auto area = stall.area->add(ScreenParts::button("", std::move(action), Sounds::soundClick3, {"invisible"}));
        area->setSize(TapWidth * u, TapHeight * u);
        area->setName(name);
    };
    // tapHorse adds nPosition again, so the index comes out unchanged: with position 4 the right
    // stall has index 5, and 4 + (5 - 4) = 5.
    auto openHorse = [index] { tapHorse(index - nPosition); };

    if (horse && horse->nStudFarm > 0) {
        stall.info->setText("Arrives in " + Utils::howLongUntilSecs(horse->nStudFarm));
        // Newborns and foals not yet born have nothing to show on the horse screen.
        if (horse->nAge > 0) tapArea(openHorse, horseName);
    } else if (horse && (horse->nStud > 0 || horse->nEntered > 0)) {
        // When a horse is both entered and at stud, the race text wins. A stud value of 3 reads as
        // for sale, any other positive one as at stud.
        if (horse->nEntered > 0)
            stall.info->setText(raceText(*horse));
        else
            stall.info->setText(horse->nStud == 3 ? "Horse is for sale" : "Horse is at stud");
        tapArea(openHorse, horseName);
    } else if (horse) {
        // Varies the portrait's size by horse, but keeps it the same at each visit. Id 17 gives 17
        // mod 5 = 2, so 210 - 6 = 204 units; the range is 198 to 210. The absolute value keeps
        // negative ids within it.
        int variant = int(std::fmod(std::fabs(horse->nHorseID), 5));
        portrait = HorsePortraitClip::draw(int((210 - variant * 3) * u), horse->nGender, horse->nCol1, horse->nCol2,
                                           false, false, horse->nBoosters);
        portrait->startBlinking();
        auto clip = stall.area->add(portrait->frameClip);
        clip->setName(horseName);
        clip->setX(PortraitLeft * u);
        // Moves the whole area so that the portrait's lower edge meets the doors: at scale 1, a
        // clip 200 high puts the area at 337 - 200 = 137.
        stall.area->setY(DoorTop * u - clip->height());
        clip->onTap.connect([openHorse](platform::TapEvent&) { openHorse(); }, clip->life());
    } else if (!bFriendsStables && index >= nStableSize) {
        // Indexes start at 0, so in a stable of three the stall with index 3 is the first one not
        // owned yet.
        auto sign = stall.area->add(atlasPicture("sale-sign", u));
        sign->setName(stall.side == 0 ? "left-stall" : "right-stall");
        stall.area->setY(SaleSignTop * u);
        sign->onTap.connect([](platform::TapEvent&) { clickExpandStables(); }, sign->life());
    } else if (!bFriendsStables) {
        // An owned stall without a horse leads to the market.
        tapArea([] { Market::init(); }, stall.side == 0 ? "left-stall" : "right-stall");
    }
}

// The stall's bucket (full once the horse has been fed) and hat (on while it may train).
void Stables::hangDoorGear(const HorseData* horse, Stall& stall) {
    const float u = float(nBGScale);
    const StallPlaces& at = Places[stall.side];
    if (stall.bucket) stall.bucket->removeFromParent(true);
    if (stall.hat) stall.hat->removeFromParent(true);
    // Buckets and hats hang on the half doors, so they go just above the background, under everything else.
    int aboveBackground = background_ ? scene_->getChildIndex(background_.get()) + 1 : 0;
    bool fed = !horse || horse->nFeed == 0;
    stall.bucket = scene_->addAt(atlasPicture(fed ? "stable-bucket-full" : "stable-bucket-empty", u), aboveBackground);
    stall.bucket->setPosition(at.bucketX * u, at.bucketY * u);
    bool mayTrain = horse && horse->nTrain == 1;
    stall.hat = scene_->addAt(atlasPicture(mayTrain ? "stable-hat-on" : "stable-hat-off", u), aboveBackground);
    stall.hat->setPosition(at.hatX * u, at.hatY * u);
}

// Times here are in milliseconds: a start 90000 ahead is passed on as 90 seconds. A start that is
// past or at most 5 ms away reads as running, and a time of -1 or less leaves just the race
// number.
std::string Stables::raceText(const HorseData& horse) {
    std::string text = "Race #" + std::to_string(horse.nEnteredShort);
    // The start time is known only for a horse entered during this run; NaN fails both tests.
    double untilStart = horse.nEnteredTime - Utils::getTime(false);
    if (untilStart > 5)
        text += "\n~ " + Utils::howLongUntilSecs(untilStart / 1000);
    else if (horse.nEnteredTime > -1)
        text += "\nRunning";
    return text;
}

void Stables::tapHorse(int offset) {
    int index = nPosition + offset;
    // The list can shrink through removeHorseFromStables after the stalls were filled, so the
    // index is checked at the tap.
    if (index < 0 || index >= int(aHorses.size()) || !aHorses[std::size_t(index)]) return;
    if (bFriendsStables || sFrom == "Social")
        Horse::init(*aHorses[std::size_t(index)], false, true);
    else
        Horse::init(*aHorses[std::size_t(index)]);
}

void Stables::tapLeftHorse() { tapHorse(0); }
void Stables::tapRightHorse() { tapHorse(1); }

// Compares addresses, not ids, and does not free the horse. The stalls keep their old contents
// until showHorses runs.
void Stables::removeHorseFromStables(HorseData& horse) { std::erase(aHorses, &horse); }

void Stables::moveRight() {
    nPosition += 2;
    // With five stalls the positions run 0, 2, 4 and then back to 0.
    if (nPosition >= nStableSize) nPosition = 0;
    showHorses();
}

void Stables::moveLeft() {
    nPosition -= 2;
    // Stepping back from the first page aims at the last stall, and the rounding below finds its
    // page: five stalls give 4, four stalls give 3 and then 2.
    if (nPosition < 0) nPosition = nStableSize - 1;
    // A stable without stalls has no last page to jump to: stay on the first.
    if (nPosition < 0) nPosition = 0;
    nPosition -= nPosition % 2;
    showHorses();
}

void Stables::clickExpandStables() {
    if (bFriendsStables || !Game::current) return;
    if (AccountSelection::tempPlayerCheck("stables")) return;
    // This call only asks for the price; confirmExpand sends the order itself.
    Game::current->requestAPI("expand-stables.php", expandStablesReturn);
}

// Answers both the price request and the confirmed one, and tells them apart by the fields in the
// reply. The two price tests are independent, so one reply may raise both questions.
void Stables::expandStablesReturn(const ReplyVars& vars) {
    std::vector<MessageOption> question = {{"Yes", [] { confirmExpand(); }}, {"No", {}}};
    if (number(vars, "quote") > 0) {
        Messages::displayMessage("Expand your stables for $" + Utils::niceNumber(number(vars, "quote")) + "?",
                                 "Expand Stables", question);
        Messages::bringToTop();
    }
    if (number(vars, "quotezb") > 0)
        Messages::displayMessage("Expand your stables for " + Utils::niceNumber(number(vars, "quotezb")) + " tokens?",
                                 "Expand Stables", question);
    if (number(vars, "success") == 1) {
        Sounds::playSound(Sounds::soundHammer);
        // Asks for the own stable afresh, from its first page, so the new size comes from the
        // server.
        init();
        Messages::displayMessage("Your stables have now been expanded", "Expand Stables");
    }
}

void Stables::confirmExpand() {
    if (Game::current) Game::current->requestAPI("expand-stables.php?c=1", expandStablesReturn);
}

void Stables::undraw() {
    if (!onStage) return;
    for (auto* portrait : {&horse1, &horse2}) {
        if (*portrait) (*portrait)->remove();
        portrait->reset();
    }
    if (playerProfile) playerProfile->undraw();
    playerProfile.reset();
    left_ = {};
    right_ = {};
    rightArrow_.reset();
    leftArrow_.reset();
    background_.reset();
    scene_.reset();
    ScreenParts::dispose(container);
    onStage = false;
}

}  // namespace sendrix
