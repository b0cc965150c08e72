/*
 * Takes pictures of the market's and the stud farm's pages and questions, once for each stage size
 * in the list at the end. Pages are opened directly with showPage, and questions come from
 * prepared quotes.
 */
#include <gtest/gtest.h>

#include <string>

#include "TradePlaces.h"

using namespace sendrix;

namespace {

// Every page and question of the market and the stud farm, at a desktop and a wide phone's size.
class TradeScreenshots : public TradePlaces, public ::testing::WithParamInterface<StageSize> {
protected:
    TradeScreenshots() : TradePlaces(GetParam()) {}
    std::string name(const std::string& what) {
        return what + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // A failed picture does not end the test, so the remaining pages are still taken.
    void shot(const std::string& what) {
        settle();
        EXPECT_TRUE(screenshot(name(what))) << driver().error();
    }
};

TEST_P(TradeScreenshots, MarketPagesAndQuestions) {
    Market::init();
    shot("market-buy-or-sell");
    for (const char* page : {"HorseAge", "Rating", "Gender", "Breeder"}) {
        Market::showPage(page);
        shot(std::string("market-") + page);
    }
    server.answer("buy-market-horse.php", "quote=3000&rating=3&gender=3&breeder=4");
    tap(Market::Breeders[0]);
    shot("market-newborn-question");
    EXPECT_FALSE(dialogTexts().empty());
}

TEST_P(TradeScreenshots, StudFarmPagesAndQuestions) {
    Studfarm::init();
    shot("stud-breed-or-stud");
    Studfarm::showPage("StudType");
    shot("stud-stud-type");
    server.answer("breed-horse.php", "quote=1500&private=1");
    // Set by hand because studPicked is skipped, and marePicked needs a stallion for the pair.
    Studfarm::nStallionID = 5;
    Studfarm::marePicked(8);
    shot("stud-breed-question");
    EXPECT_FALSE(dialogTexts().empty());
}

// The width alone names the runs, so two sizes of equal width would clash.
INSTANTIATE_TEST_SUITE_P(Sizes, TradeScreenshots,
                         ::testing::Values(StageSize{1280, 720, 96}, StageSize{2340, 1080, 400}),
                         [](const auto& size) { return std::to_string(size.param.width); });

}  // namespace
