/*
 * Checks that the sidebar of the market and the stud farm fits the stage at two sizes. The fixture
 * passes the size on to TradePlaces, which prepares the stage and the art for it; the tests open a
 * place, switch its pages and measure the list in stage coordinates. Short pages must show every
 * row without scrolling, while the breeder page may scroll if its signs tell the player so.
 */
#include <gtest/gtest.h>

#include <string>

#include "TradePlaces.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"

using namespace sendrix;

namespace {

// The market's and the stud farm's left column at a desktop and a phone's size: every choice of a short page
// in view without scrolling, the rows of a long one under the sign that more are below.
class SidebarFit : public TradePlaces, public ::testing::WithParamInterface<StageSize> {
protected:
    SidebarFit() : TradePlaces(GetParam()) {}

    platform::List& sidebar() {
        platform::Control::validateAll();
        auto* list = dynamic_cast<platform::List*>(findNamed(stage(), "sidebar-list"));
        // The method returns a reference, so it cannot use ASSERT, which needs a void function.
        // GoogleTest reports the exception as a failure of the running test.
        if (!list) throw std::runtime_error("no sidebar list on the stage");
        return *list;
    }
    // Every row of the page whole inside the list's view and the stage, its label inside the row.
    void expectEveryRowInView(const std::string& page) {
        SCOPED_TRACE(page);
        auto& list = sidebar();
        // No scroll range and no sign come first; the bounds below then show that the rows really
        // fit and are not merely cut off.
        EXPECT_FLOAT_EQ(list.maxVerticalScrollPosition(), 0) << "a short page does not scroll";
        EXPECT_FALSE(list.moreBelowSign()->visible());
        auto view = list.boundsIn(nullptr);
        for (int i = 0; i < int(list.dataProvider().size()); ++i) {
            auto* row = list.rowAt(i);
            ASSERT_NE(row, nullptr) << "row " << i << " is not in view";
            auto b = row->boundsIn(nullptr);
            // The half unit of slack here and below allows for rounding in the layout.
            EXPECT_GE(b.y, view.y - 0.5f) << i;
            EXPECT_LE(b.bottom(), view.bottom() + 0.5f) << i;
            EXPECT_LE(b.bottom(), height() + 0.5f) << i;
            // A row without a visible, non-empty label passes on its own bounds alone.
            if (auto* label = findLabel(*row)) {
                auto text = label->boundsIn(nullptr);
                EXPECT_GE(text.y, b.y - 0.5f) << i;
                EXPECT_LE(text.bottom(), b.bottom() + 0.5f) << i;
            }
        }
    }
    // Searches depth first and returns the first visible label that has text, or null when there
    // is none. Empty and hidden labels are passed over, so the search goes on to the one the
    // player reads.
    static platform::Label* findLabel(platform::DisplayObject& from) {
        if (auto* label = dynamic_cast<platform::Label*>(&from); label && label->visible() && !label->text().empty())
            return label;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (int i = 0; i < box->numChildren(); ++i)
                if (auto* hit = findLabel(*box->childAt(i))) return hit;
        return nullptr;
    }
};

TEST_P(SidebarFit, EveryChoiceOfAShortPageShowsWithoutScrolling) {
    Market::init();
    ASSERT_TRUE(settle());
    for (const char* page : {"BuyOrSell", "HorseAge", "Gender"}) {
        Market::showPage(page);
        settle();
        expectEveryRowInView(std::string("market ") + page);
    }
    // Both places name their list "sidebar-list", so the market has to go before the stud farm
    // opens, or the lookup by name could find the wrong one.
    Market::undraw();
    Studfarm::init();
    ASSERT_TRUE(settle());
    for (const char* page : {"BreedOrStud", "StudType"}) {
        Studfarm::showPage(page);
        settle();
        expectEveryRowInView(std::string("stud ") + page);
    }
}

TEST_P(SidebarFit, TheBreederPageShowsEveryRowOrScrollsUnderASignOfMoreBelow) {
    Market::init();
    ASSERT_TRUE(settle());
    Market::showPage("Breeder");
    settle();
    auto& list = sidebar();
    // Whether the breeders fit depends on the stage size, so both outcomes are accepted, each with
    // its own checks.
    if (list.maxVerticalScrollPosition() <= 0) {  // lowered rows hold every breeder at this size
        expectEveryRowInView("breeders");
        return;
    }
    EXPECT_TRUE(list.moreBelowSign()->visible());
    EXPECT_FALSE(list.moreAboveSign()->visible());
    auto sign = list.moreBelowSign()->boundsIn(nullptr), view = list.boundsIn(nullptr);
    EXPECT_NEAR(sign.bottom(), view.bottom(), 0.5f) << "the sign lies over the view's bottom edge";
    EXPECT_GT(sign.height, 0);
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
    // The scroll change has to be worked through before the signs are read, since they switch over
    // with the position.
    platform::Control::validateAll();
    EXPECT_FALSE(list.moreBelowSign()->visible()) << "at the end nothing more is below";
    EXPECT_TRUE(list.moreAboveSign()->visible());
}

// The width names each case, giving "1280" and "2340". GoogleTest needs unique names, so another
// size with one of these widths would need a different naming.
INSTANTIATE_TEST_SUITE_P(Sizes, SidebarFit, ::testing::Values(StageSize{1280, 720, 96}, StageSize{2340, 1080, 400}),
                         [](const auto& size) { return std::to_string(size.param.width); });

}  // namespace
