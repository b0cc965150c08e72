/*
 * Builds and fills a screen with a left-hand column of header, tappable rows and info text beside
 * a background picture. draw creates the parts once and show then refills them for each page, so
 * draw has to come first. Taps reach the owner as a row index through the handler given to draw.
 * horseList stands apart from the drawing and turns a server reply into the horses to offer.
 */
#include "services/SidebarPlace.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

// The larger of the two scales wins. On a 1000 by 500 stage with left at 330, a 600 by 300 picture
// compares about 1.12 with 1.67 and becomes 1000 by 500; starting at 330, it runs 330 past the
// right edge. A picture without a size is left alone, which avoids dividing by zero.
void SidebarPlace::cover(platform::Image& picture, float left) {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    auto size = picture.localBounds();
    if (size.width <= 0 || size.height <= 0) return;
    // Fills the stage right of the column at the picture's own proportions; what is left over is cut evenly
    // from the top and the bottom.
    const float scale = std::max((W - left) / size.width, H / size.height);
    picture.setSize(size.width * scale, size.height * scale);
    picture.setPosition(left, (H - size.height * scale) / 2);
}

void SidebarPlace::draw(const std::shared_ptr<platform::Image>& background, std::function<void(int)> onRow,
                        std::function<void()> onBack) {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    unit = H * 0.04f;
    width = std::ceil(W * 0.33f);
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    if (background) container->add(background);

    panel = container->add(std::make_shared<platform::Container>());
    auto skin = panel->add(std::make_shared<platform::ScrollContainer>());
    skin->addStyleName("left");
    skin->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    skin->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    skin->setSize(width, H);

    header = panel->add(ScreenParts::label("", {"header", "centered"}));
    header->setWordWrap(true);
    header->setWidth(width - unit);
    header->setPosition(unit / 2, unit);
    info = panel->add(ScreenParts::label("", {"sidebar-info"}));
    info->setWordWrap(true);
    info->setWidth(width - unit);

    list = panel->add(std::make_shared<platform::List>());
    list->setName("sidebar-list");
    list->addStyleName("submenu");
    // A short page's rows get lower until every one shows (no lower than a line of their text between their
    // paddings); the rows of a longer one scroll by touch, without a bar, under the list's sign of more rows.
    const double t = SendrixTheme::nTextScale;
    list->setMinFittedRowHeight(float(t * (SendrixTheme::fontSize3 * 1.3 + 2 * 11)));
    list->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list->setWidth(width);
    // The handler captures this, so the object must outlive taps on its list. The selection is
    // cleared before onRow runs, because onRow may call show and replace the rows.
    list->onChange.connect(
        [this, onRow = std::move(onRow)] {
            if (!list || list->selectedIndex() < 0) return;
            int index = list->selectedIndex();
            list->setSelectedIndex(-1);
            onRow(index);
        },
        list->life());
    PageFX::addBackButton(*container, std::move(onBack))->setName("back");
}

// The list takes the height that header and info leave. With H at 1000 the unit is 40; a header 60
// high puts the list's top at 140, and an info text 100 high starts at 880, so the list ends at
// 860 and is 720 high.
void SidebarPlace::show(const std::string& headerText, const std::vector<std::string>& rows,
                        const std::string& infoText) {
    if (!container) return;
    const float H = ScreenParts::stageHeight();
    header->setText(headerText);
    info->setText(infoText);
    info->setVisible(!infoText.empty());
    // A page shown starts at its top.
    list->setVerticalScrollPosition(0);
    list->setDataProvider(rowsOf(rows));
    list->setVisible(!rows.empty());
    // The new texts may wrap to other heights, so they are measured before any position is worked
    // out from them.
    ScreenParts::measure();
    info->setPosition(unit / 2, H - unit / 2 - info->actualHeight());
    const float top = header->y() + header->actualHeight() + unit;
    const float bottom = infoText.empty() ? H - unit / 2 : info->y() - unit / 2;
    list->setPosition(0, top);
    // The height never drops below one unit, even when header and info leave no room between them.
    list->setHeight(std::max(unit, bottom - top));
}

void SidebarPlace::undraw() {
    ScreenParts::dispose(container);
    panel.reset();
    header.reset();
    info.reset();
    list.reset();
}

std::vector<platform::RowObject> SidebarPlace::rowsOf(const std::vector<std::string>& texts) {
    std::vector<platform::RowObject> rows;
    rows.reserve(texts.size());
    for (const auto& text : texts) rows.push_back({{"text", text}, {"label", text}});
    return rows;
}

// Gives an empty list unless a game is running and the reply's success is "1". Horses with an id
// of 0 or below are left out, and the caller gets plain pointers to the records fillHorseList
// returned.
std::vector<HorseData*> SidebarPlace::horseList(const ReplyVars& vars, bool shuffle) {
    Game* game = Game::current;
    if (!game || vars.get("success") != "1") return {};
    // Seeded once and kept between calls, so each call continues the same random sequence.
    static std::mt19937 generator{std::random_device{}()};
    std::vector<HorseData*> horses;
    for (HorseData* horse : HorseData::fillHorseList(vars, *game)) {
        if (horse->nHorseID <= 0) continue;
        // Each horse gets a new number on every call, even when no shuffle is asked for: a draw of
        // 0.5 gives 499999999.
        horse->nRandomIndex = std::floor(std::uniform_real_distribution<double>(0, 1)(generator) * 999999999);
        horses.push_back(horse);
    }
    if (shuffle)
        std::stable_sort(horses.begin(), horses.end(), [](const HorseData* a, const HorseData* b) {
            // The numbers are compared as text, so 1000 sorts before 999. Equal numbers keep the
            // order they had, as the sort is stable.
            return Utils::numberToText(a->nRandomIndex) < Utils::numberToText(b->nRandomIndex);
        });
    return horses;
}

}  // namespace sendrix
