/*
 * Shows a screen on which a horse gets its name and four colours, then sends both to the server.
 * init copies the caller's colours into oHorse and draws. From then on each tap changes oHorse,
 * and refresh repaints the swatches and the standing horse from it. clickDone sends the result,
 * and namingReturned updates the game's record and closes. bCityHall splits the behaviour: the
 * player either types the name or takes one the server supplies. Replies carry the opening_ count
 * they were asked under, so a late one cannot disturb a newer opening.
 */
#include "services/HorseNamer.h"

#include <algorithm>
#include <cmath>

#include "horses/Horse.h"
#include "horses/HorseStandingImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/UrlVars.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "services/ColourPicker.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The field enforces this limit through setMaxChars; clickDone sends the text without measuring it
// again.
constexpr int MaxNameLength = 25;
// The standing horse: its width and left edge as parts of the stage width.
constexpr float HorseWidth = 0.32f, HorseLeft = 0.59f;
// The index is the swatch number used throughout: colourField, the handlers in openPalette and the
// col1 to col4 parameters all follow this order, so they must be changed together.
const char* const SwatchLabels[4] = {"Hair", "Body", "Saddle", "Number"};

// Returns a reference, so the same function serves reading and writing. Callers pass 0 to 3; the
// default branch makes any other number mean the fourth colour.
double& colourField(HorseData& horse, int swatch) {
    switch (swatch) {
        case 0: return horse.nCol1;
        case 1: return horse.nCol2;
        case 2: return horse.nCol3;
        default: return horse.nCol4;
    }
}

// A colour as the horse shows it: the low 24 bits, and black for one never set.
std::uint32_t shownColour(double colour) { return Utils::toUint32(colour) & 0xFFFFFF; }

// A scroll container used only as a themed background: with both scroll policies off it stays
// still under the player's finger.
std::shared_ptr<platform::ScrollContainer> panelSkin(const char* style) {
    auto skin = std::make_shared<platform::ScrollContainer>();
    skin->addStyleName(style);
    skin->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    skin->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    return skin;
}

}  // namespace

// Works on a copy holding just the id and the colours, so leaving without DONE keeps the caller's
// record as it was.
void HorseNamer::init(HorseData& horse, bool custom) {
    oFromHorse = &horse;
    bCityHall = custom;
    oHorse = HorseData{};
    oHorse.nHorseID = horse.nHorseID;
    oHorse.nCol1 = horse.nCol1;
    oHorse.nCol2 = horse.nCol2;
    oHorse.nCol3 = horse.nCol3;
    oHorse.nCol4 = horse.nCol4;
    oHorse.nCol5 = horse.nCol5;
    // Must come before draw, which may already ask for a name and tags that request with the
    // count. If opening 1 asked and the namer is now at opening 2, the reply tagged 1 no longer
    // matches and is dropped.
    ++opening_;
    Tutorial::triggerStep("Namer");
    // Opened again while shown (for another horse): the screen is drawn anew, its back entry stays.
    const bool shown = onStage;
    // The earlier state has to be saved before this point, because undraw clears onStage and draw
    // sets it again.
    if (shown) undraw();
    draw();
    Messages::bringToTop();
    // One entry is pushed per showing, to match the single removeBack in close.
    if (!shown && Game::current) Game::current->addBack([] { close(); });
}

// Takes the back entry away without looking at onStage, so call it only while the namer is open.
// undraw by itself leaves the entry alone, which init relies on when it draws anew.
void HorseNamer::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

// Harmless to call twice, thanks to the onStage test. Dropping the references lets late callbacks
// see that the field is gone.
void HorseNamer::undraw() {
    if (!onStage) return;
    ScreenParts::dispose(container);
    nameField.reset();
    horse_.reset();
    panel_.reset();
    swatches_ = {};
    onStage = false;
}

// Works in two passes: all parts are created and measured first, then placed from their real
// sizes. Distances are in units u of 4% of the stage height, so a stage 1000 high has u = 40.
void HorseNamer::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = H * 0.04f;
    const float panelWidth = std::floor(W / 2);
    container = ScreenParts::screen("brown");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    panel_ = container->add(std::make_shared<platform::Container>());
    panel_->add(panelSkin("left"))->setSize(panelWidth, H);
    // The theme gives the edge its width from its art.
    auto edge = container->add(panelSkin("panel-edge"));
    edge->setHeight(H);
    edge->setEnabled(false);
    edge->setX(panelWidth);

    auto header = panel_->add(ScreenParts::label("NAME YOUR HORSE", {"header", "centered"}));
    header->setWidth(panelWidth - u);
    nameField = panel_->add(std::make_shared<platform::TextInput>());
    nameField->setMaxChars(MaxNameLength);
    nameField->setWidth(panelWidth - 2 * u);
    nameField->setName("name");
    // Typing is allowed only in custom mode; otherwise the text comes from clickName's reply.
    nameField->setEditable(bCityHall);
    std::shared_ptr<platform::Button> nameButton;
    std::shared_ptr<platform::Image> another;
    if (bCityHall) {
        // The hint doubles as a marker: clickDone treats a field still holding exactly this text
        // as not filled in.
        nameField->setText(EnterName);
        // The first touch takes the hint away, so the player types the name on an empty line.
        nameField->onTouch.connect(
            [](platform::TouchEvent& e) {
                // Comparing with the hint keeps a later touch from wiping a name the player has
                // already typed.
                if (e.phase == platform::TouchPhase::Began && nameField && nameField->text() == EnterName)
                    nameField->setText("");
            },
            nameField->life());
    } else {
        // Lies over the read-only field and turns a tap on it into a request for another name. In
        // custom mode this button and the arrows stay null, which the placement below tests.
        nameButton = panel_->add(ScreenParts::button("", [] { clickName(); }, Sounds::soundClick2, {"invisible"}));
        nameButton->setName("another name");
        // The arrows at the field's end tell that a tap there brings another name.
        another = panel_->add(std::make_shared<platform::Image>(SendrixTheme::texture("icon-rotation")));
        another->setTouchable(false);
    }

    // Labels are needed only until they are placed, whereas the swatches are kept as members
    // because refresh recolours them.
    std::array<std::shared_ptr<platform::Label>, 4> labels;
    for (int i = 0; i < 4; ++i) {
        swatches_[std::size_t(i)] = panel_->add(std::make_shared<platform::Image>(SendrixTheme::texture("colour-box")));
        swatches_[std::size_t(i)]->setName(std::string("swatch ") + SwatchLabels[i]);
        swatches_[std::size_t(i)]->onTap.connect(
            [i](platform::TapEvent&) {
                Sounds::playSound(Sounds::soundClick3);
                openPalette(i);
            },
            swatches_[std::size_t(i)]->life());
        labels[std::size_t(i)] = panel_->add(ScreenParts::label(SwatchLabels[i], {"color-label"}));
    }
    auto copy = panel_->add(ScreenParts::button(
        "COPY", [] { clickCopy(); }, Sounds::soundClick2));
    auto random = panel_->add(ScreenParts::button(
        "RANDOM COLORS", [] { clickRandomColours(); }, Sounds::soundClick2));
    auto done = container->add(ScreenParts::button(
        "DONE", [] { clickDone(); }, Sounds::soundClick3));
    PageFX::addBackButton(*container, [] { close(); })->setName("back");
    // actualWidth and actualHeight are read from here on, so every part must have been added
    // before this call.
    ScreenParts::measure();

    // The panel from the top: header, name, the four swatches with COPY beside them, RANDOM COLORS.
    float y = u;
    header->setPosition(u / 2, y);
    y += header->actualHeight() + u / 2;
    nameField->setPosition((panelWidth - nameField->actualWidth()) / 2, y);
    if (nameButton) {
        nameButton->setSize(nameField->actualWidth(), nameField->actualHeight());
        nameButton->setPosition(nameField->x(), nameField->y());
        // The icon takes 70% of the field's height and half the remainder as margin on the top,
        // right and bottom: for a field 100 high, an icon of 70 with an inset of 15.
        const float icon = nameField->actualHeight() * 0.7f, inset = (nameField->actualHeight() - icon) / 2;
        another->setSize(icon, icon);
        another->setPosition(nameField->x() + nameField->actualWidth() - inset - icon, nameField->y() + inset);
    }
    y += nameField->actualHeight() + u;
    // The swatches as large as the panel allows (up to three units), the block of them and RANDOM COLORS
    // centred in the space under the name.
    const float gap = u / 2, below = H - u - y, buttonRow = u + random->actualHeight();
    // With u = 40, 800 below the name and a button 80 high, the formula gives (800 - 120 - 60) / 4
    // = 155, capped at 120. The block is then 660 high and moves down by 70. On a low stage the
    // side never falls below u, and the max with 0 on the next line keeps the block from sliding
    // up over the name.
    const float side = std::max(u, std::min((below - buttonRow - 3 * gap) / 4, 3 * u));
    y += std::max(0.f, (below - (4 * side + 3 * gap + buttonRow)) / 2);
    const float swatchLeft = 2 * u;
    for (int i = 0; i < 4; ++i) {
        auto& swatch = swatches_[std::size_t(i)];
        swatch->setSize(side, side);
        swatch->setPosition(swatchLeft, y + float(i) * (side + gap));
        auto& label = labels[std::size_t(i)];
        label->setPosition(swatchLeft + side + u / 2, swatch->y() + (side - label->actualHeight()) / 2);
    }
    const float swatchesBottom = y + 4 * side + 3 * gap;
    // COPY is centred on the height of the whole swatch block, at the panel's right.
    copy->setPosition(panelWidth - 2 * u - copy->actualWidth(), (y + swatchesBottom - copy->actualHeight()) / 2);
    random->setPosition((panelWidth - random->actualWidth()) / 2, swatchesBottom + u);

    // Centred under the horse: its left edge at 0.59 plus half its width of 0.32 gives 0.75 of the
    // stage width.
    done->setPosition(W * (HorseLeft + HorseWidth / 2) - done->actualWidth() / 2, H - u / 2 - done->actualHeight());
    // Has to be set before the clickName call at the end, which returns at once while the namer is
    // not on stage.
    onStage = true;
    refresh();

    PageFX::delayDraw(container, true);
    PageFX::animateSidePanel(panel_);
    PageFX::animateSidePanelEdge(edge);
    // The first name is requested straight away, so the read-only field fills without a tap.
    if (!bCityHall) clickName();
}

// The picture is built anew for every change of colour. The old one is removed first, or the
// horses would pile up on the screen.
void HorseNamer::drawHorse() {
    if (!container) return;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    if (horse_) horse_->removeFromParent(true);
    horse_ = HorseStandingImage::draw(int(W * HorseWidth), oHorse.nCol1, oHorse.nCol2, oHorse.nCol3, oHorse.nCol4);
    horse_->setName("standing horse");
    // Just above the backdrop, under the panel and the buttons.
    container->addAt(horse_, 1);
    horse_->setPosition(W * HorseLeft, (H - horse_->height()) / 2);
}

// Call after any change to oHorse's colours; nothing else brings the swatches and the horse into
// line with it.
void HorseNamer::refresh() {
    for (int i = 0; i < 4; ++i)
        if (auto& swatch = swatches_[std::size_t(i)]) swatch->setColor(shownColour(colourField(oHorse, i)));
    drawHorse();
}

// The colour is stored even when the namer has gone, and only the painting is skipped; the next
// init overwrites it.
void HorseNamer::setColour(int swatch, std::uint32_t colour) {
    colourField(oHorse, swatch) = colour;
    if (onStage) refresh();
}

// These four fix the swatch number, so that each can be handed to the colour picker as a handler
// taking only a colour.
void HorseNamer::pickColour1(std::uint32_t colour) { setColour(0, colour); }
void HorseNamer::pickColour2(std::uint32_t colour) { setColour(1, colour); }
void HorseNamer::pickColour3(std::uint32_t colour) { setColour(2, colour); }
void HorseNamer::pickColour4(std::uint32_t colour) { setColour(3, colour); }

// Opens the picker on the swatch's present colour. A number outside 0 to 3 is refused before it
// can index the handler table.
void HorseNamer::openPalette(int swatch) {
    static const ColourPicker::ColourHandler handlers[4] = {pickColour1, pickColour2, pickColour3, pickColour4};
    if (!onStage || swatch < 0 || swatch > 3) return;
    ColourPicker::init(handlers[swatch], {}, shownColour(colourField(oHorse, swatch)));
}

// The saddle takes the hair's colour and the number takes the body's.
void HorseNamer::clickCopy() {
    oHorse.nCol3 = oHorse.nCol1;
    oHorse.nCol4 = oHorse.nCol2;
    if (onStage) refresh();
}

void HorseNamer::clickRandomColours() {
    for (int i = 0; i < 4; ++i) colourField(oHorse, i) = ColourPicker::randomColour();
    if (onStage) refresh();
}

// Does nothing in custom mode, where a reply would overwrite what the player typed.
void HorseNamer::clickName() {
    if (!onStage || bCityHall || !Game::current) return;
    const unsigned opening = opening_;
    Game::current->requestAPI("random-name.php", [opening](const ReplyVars& vars) { nameReturned(vars, opening); },
                              {.modal = false});
}

// By the time the name arrives the namer may be closed or opened for another horse; either way the
// text is dropped.
void HorseNamer::nameReturned(const ReplyVars& vars, unsigned opening) {
    if (opening != opening_ || !onStage || !nameField) return;
    nameField->setText(vars.get("hname"));
}

void HorseNamer::clickDone() {
    if (!onStage || !nameField || !Game::current) return;
    const std::string name = nameField->text();
    if (bCityHall && name == EnterName) {
        // Nothing to send yet: the field takes the keyboard, so the player sees where the name goes.
        nameField->setFocus();
        return;
    }
    // Without an id that can go into a query nothing is sent, and the namer stays open.
    auto id = queryId(oHorse.nHorseID);
    if (!id) return;
    // Colours travel as decimal numbers: horse 12 with pure red hair starts "h=12&col1=16711680".
    // The name goes in the posted form instead, so its characters never enter the address.
    std::string query = "h=" + *id;
    for (int i = 0; i < 4; ++i)
        query += "&col" + std::to_string(i + 1) + "=" + std::to_string(shownColour(colourField(oHorse, i)));
    platform::UrlVars form;
    form.set("name", name);
    // Mode and count are copied now, because a new opening may change both before the reply comes.
    const bool custom = bCityHall;
    const unsigned opening = opening_;
    Game::current->requestAPI((custom ? "name-horse.php?rename=1&" : "name-horse.php?") + query,
                              [opening, custom](const ReplyVars& vars) { namingReturned(vars, opening, custom); },
                              {.postData = form});
}

// Any text in "success" counts as accepted here, and an empty one as refused.
void HorseNamer::namingReturned(const ReplyVars& vars, unsigned opening, bool custom) {
    // A reply for an opening that has ended changes the record, but not the namer shown now.
    const bool current = opening == opening_ && onStage;
    if (vars.get("success").empty()) {
        // Refused: the server's texts say why.
        if (current) close();
        return;
    }
    if (Game* game = Game::current) {
        // Zero, a fraction or something that is no number skips the record, but the steps after
        // this block still run.
        double id = Utils::toNumber(vars.get("h0id"));
        // The game object keeps the record's bMine right for the horse screen that shows it next.
        if (id > 0 && std::isfinite(id) && id == std::floor(id))
            if (HorseData* horse = HorseData::fillSingleHorse(vars, *game, true)) horse->nColored = 1;
    }
    if (custom) PlayerProfilePopup::update();
    if (current) close();
    // This and the redraw also happen for a late reply, since the name has changed whichever namer
    // is now shown.
    Tutorial::triggerStep(custom ? "Named" : "Horse");
    if (Horse::onStage) Horse::redraw();
}

}  // namespace sendrix
