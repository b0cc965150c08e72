#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemedStage.h"
#include "platform/app/App.h"
#include "platform/base/Bitmap.h"
#include "platform/scene/Quad.h"
#include "theme/Styling.h"

using namespace sendrix;

namespace {

struct Screen {
    int width, height;
    double dpi;
};

// Nine-slice skins drawn by the software renderer at the widths the screens give them: the cells meet, so no
// column of what lies behind shows through a skin.
class SkinSeam : public ::testing::TestWithParam<Screen> {
protected:
    ThemedStage screen{GetParam().width, GetParam().height, GetParam().dpi};
};

TEST_P(SkinSeam, NoColumnOfTheBackgroundShowsThroughARowSkin) {
    constexpr std::uint32_t Behind = 0xFFFF00FF;  // a colour no skin has
    auto& stage = screen.stage();
    stage.add(std::make_shared<platform::Quad>(float(stage.stageWidth()), float(stage.stageHeight()), 0xFF00FF));
    std::vector<std::shared_ptr<platform::NineSliceImage>> skins;
    const float rowH = 60;
    // Widths and places as the columns and lists make them: whole, and fractions of the stage.
    std::vector<std::pair<float, float>> cases;  // x, width
    for (float part : {0.25f, 0.3f, 0.33f, 0.4f, 0.5f}) cases.emplace_back(0.f, std::ceil(stage.stageWidth() * part));
    for (float x : {13.4f, 27.5f}) cases.emplace_back(x, 411.3f);
    float y = 0;
    for (auto [x, w] : cases) {
        auto skin = Styling::skin(SendrixTheme::buttonTexture);
        skin->setSize(w, rowH);
        skin->setPosition(x, y);
        stage.add(skin);
        skins.push_back(skin);
        y += rowH + 10;
    }
    screen.driver().advance(0.05);
    platform::Bitmap shot = screen.driver().app().screenshot();
    ASSERT_GT(shot.width, 0);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        auto [x, w] = cases[i];
        const int mid = int(skins[i]->y() + rowH / 2);
        std::vector<int> holes;
        // The skin's own rounded ends are left alone: only its inside is looked at.
        for (int px = int(std::ceil(x)) + 4; px < int(x + w) - 4; ++px)
            if (shot.at(px, mid) == Behind) holes.push_back(px);
        EXPECT_TRUE(holes.empty()) << "skin at x " << x << ", " << w << " wide: the background shows at x "
                                   << (holes.empty() ? 0 : holes.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinSeam, ::testing::Values(Screen{1280, 720, 96}, Screen{2340, 1080, 400}),
                         [](const auto& s) { return std::to_string(s.param.width); });

}  // namespace
