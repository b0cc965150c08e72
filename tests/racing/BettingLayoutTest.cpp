#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "horses/HorseFixture.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "racing/Betting.h"
#include "records/RaceData.h"

using namespace sendrix;

// The betting screen on a desktop window and on a phone held sideways (short for its width, large text).
class BettingLayoutTest : public HorseTest, public ::testing::WithParamInterface<StableScreen> {
protected:
    BettingLayoutTest() : HorseTest(GetParam()) {}
    ~BettingLayoutTest() override {
        if (Betting::onStage) Betting::close();
    }

    // A race of six runners of other players, each with a name, owner and odds.
    RaceData& sixRunners() {
        ReplyVars vars;
        vars.set("r0raceid", "902");
        vars.set("r0sraceid", "202");
        vars.set("r0status", "2");
        for (int i = 0; i < 6; ++i) {
            const std::string p = "r0h" + std::to_string(i);
            vars.set(p + "id", std::to_string(700 + i));
            vars.set(p + "name", "Runner " + std::to_string(i + 1));
            vars.set(p + "uid", std::to_string(40 + i));
            vars.set(p + "uname", "Greywater Stables");
            vars.set(p + "barrier", std::to_string(i + 1));
            vars.set(p + "winodds", "3.5");
        }
        RaceData& race = game->getRace(902);
        race.populate(vars, "r0");
        return race;
    }
    // The first visible part under a part for which a test holds.
    static platform::DisplayObject* find(platform::DisplayObject& from,
                                         const std::function<bool(platform::DisplayObject&)>& test) {
        if (!from.visible()) return nullptr;
        if (test(from)) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (const auto& child : box->children())
                if (auto* hit = find(*child, test)) return hit;
        return nullptr;
    }
    // The stage bounds of the visible labels with text whose middle lies inside a box.
    static void labelsIn(const platform::DisplayObject& from, const platform::Rect& box,
                         std::vector<platform::Rect>& out) {
        if (!from.visible()) return;
        if (auto* label = dynamic_cast<const platform::Label*>(&from); label && !label->ownText().empty()) {
            const platform::Rect b = label->boundsIn(nullptr);
            const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
            if (cx >= box.x && cx <= box.right() && cy >= box.y && cy <= box.bottom()) out.push_back(b);
        }
        if (auto* group = dynamic_cast<const platform::Container*>(&from))
            for (const auto& child : group->children()) labelsIn(*child, box, out);
    }
};

// Every runner tile stands whole above the bottom bar: the bar's ground, its bet type picker and its NEXT button
// cover no tile's lower edge, and no tile needs scrolling into view.
TEST_P(BettingLayoutTest, EveryRunnerTileEndsAboveTheBottomBar) {
    const float H = float(GetParam().height);
    game->nCash = 24950;
    Betting::init(sixRunners());
    show();
    ASSERT_TRUE(Betting::onStage);
    auto& stage = *game->stage();

    auto* picker = find(stage, [](platform::DisplayObject& o) { return o.name() == "bet-type"; });
    auto* next = find(stage, [](platform::DisplayObject& o) {
        auto* button = dynamic_cast<platform::Button*>(&o);
        return button && button->label() == "NEXT";
    });
    ASSERT_TRUE(picker && next);
    // The bar's top: the highest of its parts (the ground spans the bar and stands under both).
    const float barTop = std::min(picker->boundsIn(nullptr).y, next->boundsIn(nullptr).y);
    EXPECT_LT(barTop, H);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("runner " + std::to_string(n));
        for (const std::string& part : {"horse" + std::to_string(n), "portrait" + std::to_string(n)}) {
            auto* tile = find(stage, [&](platform::DisplayObject& o) { return o.name() == part; });
            ASSERT_NE(tile, nullptr) << part;
            const platform::Rect box = tile->boundsIn(nullptr);
            EXPECT_GE(box.y, 0.f) << part;
            EXPECT_LE(box.bottom(), barTop) << part << " ends above the bar";
            EXPECT_GT(box.height, 0.1f * H) << part << " is still a tile a finger can tap";
        }
        // The tile's name, owner and odds stand inside it, one under the other, none over another.
        auto* tile = find(stage, [&](platform::DisplayObject& o) { return o.name() == "horse" + std::to_string(n); });
        ASSERT_NE(tile, nullptr);
        const platform::Rect box = tile->boundsIn(nullptr);
        std::vector<platform::Rect> lines;
        labelsIn(stage, box, lines);
        ASSERT_EQ(lines.size(), 3u) << "name, owner and odds";
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_GE(lines[i].y, box.y) << "line " << i;
            EXPECT_LE(lines[i].bottom(), box.bottom() + 0.5f) << "line " << i;
            if (i > 0) {
                EXPECT_LE(lines[i - 1].bottom(), lines[i].y + 0.5f) << "line " << i << " over the one above";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, BettingLayoutTest,
                         ::testing::Values(StableScreen{1280, 720, 96, "desktop"},
                                           StableScreen{2340, 1080, 400, "android"}),
                         [](const auto& param) { return std::string(param.param.os); });
