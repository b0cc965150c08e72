/*
 * Shows the settings overlay and carries its three notification switches back into the Game flags.
 * init registers the back action and draws; the DONE button and that back action both end in
 * close, which copies the switches, stores them, drops the back action and takes the overlay down.
 * The switches and the container live in statics, so a drawn overlay must be undrawn before
 * another is built.
 */
#include "shell/Settings.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Quad.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ToggleSwitch.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"

namespace sendrix {

// The back action added here is the one close removes again, so each init needs its close to keep
// the list of back actions even.
void Settings::init(platform::TapEvent*) {
    if (Game::current) Game::current->addBack([] { close(); });
    draw();
}

// The switches must be read before undraw, which lets go of them. A switch that was never drawn
// leaves its flag as it was, and the store call comes after the copies so that it sees the new
// values.
void Settings::close() {
    if (btnRaceResults) Game::bRaceResults = btnRaceResults->isSelected();
    if (btnDailyBonus) Game::bDailyBonus = btnDailyBonus->isSelected();
    if (btnNewborn) Game::bNewbornArrival = btnNewborn->isSelected();
    DataStore::setUserSettings();
    if (Game::current) Game::current->removeBack();
    if (onStage) undraw();
}

// May be called with nothing drawn: the dispose helper accepts an empty slot, and the resets do no
// harm.
void Settings::undraw() {
    ScreenParts::dispose(container);
    btnRaceResults.reset();
    btnDailyBonus.reset();
    btnNewborn.reset();
    onStage = false;
}

void Settings::draw() {
    if (onStage) undraw();
    onStage = true;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), margin = H * 0.06f;
    container = ScreenParts::screen("");
    auto veil = std::make_shared<platform::Quad>(W, H, 0x000000);
    veil->setAlpha(0.8f);
    container->add(veil);
    auto panel = std::make_shared<platform::ScrollContainer>();
    panel->setSize(W - 2 * margin, H - 2 * margin);
    panel->setPosition(margin, margin);
    panel->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    container->add(panel);

    auto title = ScreenParts::label("Settings", {"header-white", "huge", "glow", "centered"});
    title->setWidth(W - 2 * margin);
    title->setPosition(margin, margin * 1.5f);
    container->add(title);

    // button is a reference to the static slot, so assigning row.button in the loop fills
    // btnRaceResults and its neighbours, which close reads later.
    struct Row {
        const char* text;
        std::shared_ptr<platform::ToggleSwitch>& button;
        bool value;
    } rows[] = {{"Race Results Notification", btnRaceResults, Game::bRaceResults},
                {"Daily Bonus Notification", btnDailyBonus, Game::bDailyBonus},
                {"Newborn Notification", btnNewborn, Game::bNewbornArrival}};
    std::vector<std::shared_ptr<platform::Label>> labels;
    for (auto& row : rows) {
        labels.push_back(container->add(ScreenParts::label(row.text, {"header2"})));
        row.button = container->add(std::make_shared<platform::ToggleSwitch>());
        row.button->setSelected(row.value);
        // Connected only after the stored value has been set, so that setting it cannot play the
        // click.
        row.button->onChange.connect([] { Sounds::playSound(Sounds::soundClick2); }, row.button->life());
    }
    auto done = container->add(ScreenParts::button(
        "DONE", [] { close(); }, Sounds::soundClick3));
    // The actual widths and heights read below are only current after this call.
    ScreenParts::measure();

    float labelWidth = 0, rowHeight = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labelWidth = std::max(labelWidth, labels[i]->actualWidth());
        rowHeight = std::max({rowHeight, labels[i]->actualHeight(), rows[i].button->actualHeight()});
    }
    const float gap = H * 0.04f, switchWidth = rows[0].button->actualWidth();
    const float left = (W - labelWidth - gap - switchWidth) / 2;
    // Centres three rows and two gaps: with H 1000 the gap is 40, and rows of 60 make a block of
    // 260, so the rows start at 370, 470 and 570. A fourth row would need this sum changed too.
    float y = (H - 3 * rowHeight - 2 * gap) / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setPosition(left, y + (rowHeight - labels[i]->actualHeight()) / 2);
        rows[i].button->setPosition(left + labelWidth + gap, y + (rowHeight - rows[i].button->actualHeight()) / 2);
        y += rowHeight + gap;
    }
    // The button's lower edge stays 1.5 margins above the bottom, as far as the title starts below
    // the top.
    done->setPosition((W - done->actualWidth()) / 2, H - margin * 1.5f - done->actualHeight());

    // Shown a moment later under the light veil, which holds the back key off meanwhile.
    PageFX::delayDraw(container, false);
}

}  // namespace sendrix
