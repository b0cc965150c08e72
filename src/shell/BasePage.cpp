/*
 * Builds and removes a page's container on the stage. init registers a back-stack entry and calls
 * draw, which makes the container, adds the background and starts the transition; back removes the
 * entry and closes the page. The option column, header and back button are added after draw and do
 * nothing while there is no container. undraw drops only the container, so the other part pointers
 * can outlive the drawing they belong to.
 */
#include "shell/BasePage.h"

#include <cmath>

#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Quad.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

std::shared_ptr<platform::AnchorLayoutData> placedAt(float left, float top) {
    auto data = std::make_shared<platform::AnchorLayoutData>();
    data->setLeft(left);
    data->setTop(top);
    return data;
}

std::shared_ptr<platform::ScrollContainer> darkBackground(float width, float height) {
    auto background = std::make_shared<platform::ScrollContainer>();
    background->addStyleName("dark");
    background->setSize(width, height);
    background->setLayout(std::make_shared<platform::AnchorLayout>());
    background->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    return background;
}

}  // namespace

// The number is never read; the object only marks, by its lifetime, that the page still exists.
BasePage::BasePage() : alive_(std::make_shared<int>(0)) {}

// Overrides of undraw can't be reached from a base destructor, so a derived page that takes down
// more than the container must do it in its own.
BasePage::~BasePage() {
    if (container) container->removeFromParent(true);
}

void BasePage::init() {
    // draw overwrites the container pointer, so a container still on the stage has to be taken off
    // first or it would stay there with no page holding it.
    if (onStage) undraw();
    if (Game::current) {
        std::weak_ptr<int> alive = alive_;
        Game::current->addBack([this, alive] {
            if (!alive.expired()) back();
        });
    }
    draw();
}

void BasePage::back() {
    if (Game::current) Game::current->removeBack();
    close();
}

// Leaves the back stack alone, unlike init, which adds an entry on each call when there is a game.
void BasePage::redraw() {
    undraw();
    draw();
}

// Does not touch the back stack; back is the method that removes the entry before calling this.
void BasePage::close() { undraw(); }

// With no stage it returns before making a container. An override can still go on to call
// drawOptionContainer, addHeader and addBackButton, which check for that, but must check before
// using the container itself.
void BasePage::draw() {
    platform::Stage* stage = PageFX::stage();
    if (!stage) return;
    nStageWidth = stage->stageWidth();
    nStageHeight = stage->stageHeight();
    assetScale = SendrixTheme::assetScale;
    nSpacer = 0.04 * nStageHeight;
    float w = float(nStageWidth), h = float(nStageHeight);

    container = std::make_shared<platform::LayoutGroup>();
    container->setSize(w, h);
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    // Hidden before it joins the stage, so the page can't show before its transition begins.
    container->setVisible(false);
    stage->add(container);
    onStage = true;

    // Rounded in opposite directions so no gap opens beside the column or at the right edge: on a
    // 1280 stage the panel starts at 422 and is 858 wide, while the option column is 422.4 wide.
    float sideX = std::floor(0.33f * w), sideWidth = std::ceil(0.67f * w);
    switch (pageStyle) {
        case PAGE_STYLE_BLANK:
            background = darkBackground(w, h);
            background->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
            background->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
            background->setLayoutData(placedAt(0, 0));
            container->add(background);
            break;
        case PAGE_STYLE_OPTIONS_LEFT:
            background = darkBackground(sideWidth, h);
            background->setLayoutData(placedAt(sideX, 0));
            container->add(background);
            break;
        case PAGE_STYLE_OVERLAY_WITH_OPTIONS: {
            // A plain quad takes no layout data; the anchor layout leaves it where it is put.
            auto shade = std::make_shared<platform::Quad>(sideWidth, h, 0x000000);
            shade->setAlpha(0.8f);
            shade->setPosition(sideX, 0);
            container->add(shade);
            break;
        }
        // PAGE_STYLE_CUSTOM ends here without a background, so a header without an option column
        // goes straight into the container.
        default: break;
    }

    // The container was added after any message already showing and could cover it.
    Messages::bringToTop();

    // The container is still hidden here, so each branch has to lead to it being shown.
    if (transitionStyle == TRANSITION_STYLE_FADE)
        PageFX::fadeIn(container);
    else if (transitionStyle == TRANSITION_STYLE_NONE)
        PageFX::delayDraw(container, false, true);
    else
        container->setVisible(true);  // the reserved style: shown at once rather than never
}

// Call it after draw and before addHeader; a header added earlier lands on the background or the
// container instead of in the column.
void BasePage::drawOptionContainer() {
    if (!container) return;
    optionContainer = std::make_shared<platform::ScrollContainer>();
    optionContainer->addStyleName("left");
    optionContainer->setSize(float(0.33 * nStageWidth), float(nStageHeight));
    optionContainer->setLayout(std::make_shared<platform::AnchorLayout>());
    optionContainer->setLayoutData(placedAt(0, 0));
    container->add(optionContainer);
}

// Relies on the nSpacer that draw computes: on a 720 stage the header sits 28.8 from the top and,
// inside the column, 14.4 from either side.
void BasePage::addHeader(const std::string& sText) {
    if (!container) return;
    header = std::make_shared<platform::Label>(sText);
    aLayoutData = std::make_shared<platform::AnchorLayoutData>();
    aLayoutData->setTop(float(nSpacer));
    // The option column belongs to this drawing only when it sits in this drawing's container.
    bool hasColumn = optionContainer && optionContainer->parent() == container.get();
    if (hasColumn) {
        header->addStyleName("header");
        header->addStyleName("centered");
        aLayoutData->setLeft(float(nSpacer / 2));
        aLayoutData->setRight(float(nSpacer / 2));
        header->setLayoutData(aLayoutData);
        optionContainer->add(header);
    } else {
        header->addStyleName("header-white-big");
        header->addStyleName("glow");
        header->addStyleName("centered");
        aLayoutData->setLeft(0);
        aLayoutData->setRight(0);
        header->setLayoutData(aLayoutData);
        // background may still point to a panel from an earlier drawing or page style, so its
        // parent is compared with the current container.
        bool hasBackground = background && background->parent() == container.get();
        if (hasBackground)
            background->add(header);
        else
            container->add(header);
    }
}

std::shared_ptr<platform::Button> BasePage::addBackButton() {
    if (!container) return nullptr;
    std::weak_ptr<int> alive = alive_;
    return PageFX::addBackButton(*container, [this, alive] {
        if (!alive.expired()) back();
    });
}

// May be called repeatedly. Resetting the pointer is what makes the helpers that add parts return
// early until the next draw.
void BasePage::undraw() {
    if (container) {
        container->removeFromParent(true);
        container.reset();
    }
    onStage = false;
}

std::string BasePage::_(const std::string& name) { return name; }

}  // namespace sendrix
