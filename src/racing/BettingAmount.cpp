/*
 * Lets the player pick one stake for all the selected runners and passes it to Betting::makeBet
 * once a Yes confirms it. init counts the selections, draw builds the dialog from the cash at that
 * moment, and slider changes run update. The slider holds the only copy of the stake: stake()
 * rounds its value, and the field, the total and the question are worked out from it. A null
 * slider_ means there is no dialog, which stake, update and confirmBet check first.
 */
#include "racing/BettingAmount.h"

#include <cmath>
#include <string>

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "racing/Betting.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"

namespace sendrix {

namespace {

// The unit is below 1 for cash under 100, where a stake can have a fractional part.
std::string dollars(double amount, double unit) { return Utils::formatAsDollars(amount, unit < 1); }

}  // namespace

// 2543 has four digits and gives 10, 57.80 has two and gives 0.1, and 0 counts as one digit and
// gives 0.01.
double BettingAmount::unitFor(double cash) {
    // The digits of the whole part only: cents must not make the step a hundred times coarser.
    double whole = std::floor(std::max(0.0, cash));
    // log10(0) is minus infinity, so whole parts below 1 are given one digit by hand.
    int digits = whole < 1 ? 1 : int(std::floor(std::log10(whole))) + 1;
    return std::pow(10.0, digits - 3);
}

void BettingAmount::init() {
    nMultiplier = 0;
    for (bool selected : Betting::aCurrentSelections) nMultiplier += selected ? 1 : 0;
    if (nMultiplier == 0) return;
    // A dialog already open is replaced; draw alone would stack a second one over it.
    close();
    draw();
}

void BettingAmount::close() {
    if (!onStage) return;
    ScreenParts::dispose(panel_);
    ScreenParts::dispose(cover_);
    slider_.reset();
    field_.reset();
    total_.reset();
    onStage = false;
}

double BettingAmount::stake() {
    if (!slider_) return 0;
    const double value = slider_->value();
    // The maximum (the cash shared out, a whole amount) need not lie on the grid; every other value does,
    // and goes out as its decimal: the sum of steps of 0.1 carries binary noise (25.100000000000001).
    if (value >= slider_->maximum() || !Game::current) return value;
    const double unit = unitFor(Game::current->nCash);
    // With a unit of 10, 1237 becomes 1240.
    if (unit >= 1) return std::round(value / unit) * unit;
    // A whole number divided by 10 or 100 gives the double nearest the decimal: 25.100000000000001
    // times 10 rounds to 251, and 251 / 10 is 25.1.
    const double perWhole = std::round(1 / unit);
    return std::round(value * perWhole) / perWhole;
}

void BettingAmount::draw() {
    Game* game = Game::current;
    if (!game || !game->stage()) return;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = 0.04f * H;
    const double cash = std::isfinite(game->nCash) ? game->nCash : 0, unit = unitFor(cash);
    // Rounded down so the total stays within the cash: 1000 on three runners gives 333 each, 999
    // in all. Cash of 2 on three runners gives 0, and BET is then left out.
    const double maximum = std::floor(cash / nMultiplier);
    onStage = true;

    cover_ = std::make_shared<platform::Container>();
    auto quad = std::make_shared<platform::Quad>(W, H, 0x000000);
    quad->setAlpha(0.5f);
    cover_->add(quad);
    game->stage()->add(cover_);

    auto panel = std::make_shared<platform::ScrollContainer>();
    panel->addStyleName("message");
    panel->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    panel->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    panel_ = panel;
    game->stage()->add(panel_);
    const float width = 0.7f * W, inner = width - 2 * u;
    auto title = panel->add(ScreenParts::label("STAKE", {"header", "centered"}));
    title->setWidth(inner);
    field_ = panel->add(std::make_shared<platform::TextInput>());
    field_->setEditable(false);
    field_->setName("stake");
    field_->setWidth(inner);
    slider_ = panel->add(std::make_shared<platform::Slider>());
    slider_->setName("stake-slider");
    slider_->setMinimum(unit);
    // Keeps the range from ending below its start when the maximum is 0.
    slider_->setMaximum(std::max(unit, maximum));
    slider_->setStep(unit);
    slider_->setPage(unit);
    slider_->setValue(unit);
    slider_->setWidth(inner);
    // Connected after the setters above, because update writes to total_, which is only made on
    // the next line.
    slider_->onChange.connect([] { update(); }, slider_->life());
    total_ = panel->add(ScreenParts::label("", {"text-input", "centered"}));
    total_->setWidth(inner);
    auto cancel = panel->add(ScreenParts::button(
        "CANCEL", [] { close(); }, Sounds::soundClick3));
    // Too little cash for even one unit on every runner: nothing can be staked.
    std::shared_ptr<platform::Button> bet;
    if (maximum >= unit)
        bet = panel->add(ScreenParts::button(
            "BET", [] { confirmBet(); }, Sounds::soundClick3));
    else
        slider_->setEnabled(false);
    // The texts go in before measuring, as the rows are stacked by their measured heights.
    update();
    ScreenParts::measure();
    float y = u / 2;
    for (platform::DisplayObject* row :
         {static_cast<platform::DisplayObject*>(title.get()), static_cast<platform::DisplayObject*>(field_.get()),
          static_cast<platform::DisplayObject*>(slider_.get()), static_cast<platform::DisplayObject*>(total_.get())}) {
        row->setPosition(u, y);
        y += row->height() + u / 2;
    }
    cancel->setPosition(u, y);
    if (bet) bet->setPosition(width - u - bet->width(), y);
    y += cancel->height() + u;
    // The height is known only now that the rows and buttons are stacked, so sizing and centring
    // come last.
    panel->setSize(width, y);
    panel->setPosition((W - width) / 2, (H - y) / 2);
}

void BettingAmount::update() {
    if (!slider_ || !Game::current) return;
    double unit = unitFor(Game::current->nCash);
    field_->setText(dollars(stake(), unit));
    total_->setText("Total: " + dollars(stake() * nMultiplier, unit));
}

void BettingAmount::confirmBet() {
    if (!slider_ || !Game::current) return;
    double unit = unitFor(Game::current->nCash);
    Messages::displayMessage("Make this bet for " + dollars(stake() * nMultiplier, unit), "Betting",
                             {{"Yes",
                               [] {
                                   // Read before close, which resets slider_ and would leave
                                   // stake() returning 0.
                                   double amount = stake();
                                   close();
                                   Betting::makeBet(amount);
                               }},
                              {"No", {}}});
}

}  // namespace sendrix
