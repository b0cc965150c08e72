/*
 * Builds two pages that share one static container, one flag and one row of buttons at the bottom.
 * init draws the first page, and a tap on its text fades it out, disposes of it and draws the
 * second into a new container. Each page adds its parts, has them measured, and only then places
 * what depends on measured sizes, before fading in. Leaving goes through PageFX::switchScreen with
 * undraw, then on to the map or the registration.
 */
#include "shell/AccountNag.h"

#include "platform/kit/Button.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Login.h"
#include "shell/Map.h"
#include "shell/Register.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The spacing both pages are laid out in: 40 on a stage 1000 high.
float unit() { return ScreenParts::stageHeight() * 0.04f; }

// The page's picture from the art cache, centred on the stage's height; null when the cache lacks it.
std::shared_ptr<platform::Image> sidePicture(const char* name) {
    // The page's container must already be set, as the picture is added to it here. Only y is
    // settled; the caller chooses x, since the two pages use opposite sides.
    auto art = Assets::getAsset(name);
    if (!art) return nullptr;
    AccountNag::container->add(art);
    art->setY((ScreenParts::stageHeight() - art->height()) / 2);
    return art;
}

}  // namespace

void AccountNag::init() {
    // The handler reads the container when it runs, not now, so this one entry serves the second
    // page as well.
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) drawPage1();
    onStage = true;
}

void AccountNag::close() { PageFX::switchScreen(container, undraw, Map::init); }

void AccountNag::undraw() {
    // The flag guards the container, so a second call does not dispose of it again.
    if (!onStage) return;
    ScreenParts::dispose(container);
    onStage = false;
}

void AccountNag::clickMoreFeatures() {
    Sounds::playSound(Sounds::soundClick);
    PageFX::fadeOut(container, [] {
        undraw();
        // undraw has just cleared the flag. It must be set again, or a later undraw would return
        // early and leave the second page standing.
        onStage = true;
        drawPage2();
    });
}

void AccountNag::clickRegister() { PageFX::switchScreen(container, undraw, Register::init); }

void AccountNag::bottomRow(bool withSound) {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = unit();
    // The first page passes false and gets an empty effect; the second passes true and its buttons
    // click.
    auto click = withSound ? Sounds::soundClick3 : Sounds::Effect{};
    auto orLabel = container->add(ScreenParts::label("or", {"account-page-description"}));
    auto create = container->add(ScreenParts::button(
        "CREATE ACCOUNT", [] { clickRegister(); }, click));
    auto social = container->add(ScreenParts::button(
        "FACEBOOK LOGIN", [] { Login::loginFacebook(); }, click));
    // Without the texture the button is still made, just with no icon.
    if (auto logo = SendrixTheme::texture("fb-logo")) {
        auto icon = std::make_shared<platform::Image>(logo);
        auto size = icon->localBounds();
        icon->setSize(size.width * float(SendrixTheme::iconScale), size.height * float(SendrixTheme::iconScale));
        social->setDefaultIcon(icon);
    }
    // The label's measured width decides how much room each button gets, so this comes before any
    // of the sums below.
    ScreenParts::measure();
    orLabel->setPosition((W - orLabel->actualWidth()) / 2,
                         H - u - 35 * float(SendrixTheme::nTextScale) - orLabel->actualHeight() / 2);
    // The buttons fill what the label leaves, with half a unit beside it and one unit at the stage
    // edge. With a stage 1000 wide, u = 40 and a label 40 wide at x = 480, this button runs from
    // 40 to 460 and the other from 540 to 960.
    create->setWidth(orLabel->x() - u * 0.5f - u);
    social->setWidth(W - u - (orLabel->x() + orLabel->actualWidth() + u * 0.5f));
    // Measured again because the widths have changed, and the heights read next put both bottoms
    // one unit above the stage's lower edge.
    ScreenParts::measure();
    create->setPosition(u, H - u - create->actualHeight());
    social->setPosition(orLabel->x() + orLabel->actualWidth() + u * 0.5f, H - u - social->actualHeight());
}

void AccountNag::drawPage1() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = unit();
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    auto header = container->add(ScreenParts::label("REGISTER TO ACCESS", {"header-white", "centered"}));
    header->setWidth(W);
    header->setPosition(0, u);
    // Stays 0 when the picture is missing, so the text widens into its space.
    float pictureWidth = 0;
    if (auto art = sidePicture("HallAvatar")) {
        pictureWidth = art->width();
        art->setX(W - 2 * u - pictureWidth);
    }
    auto text = container->add(ScreenParts::label(
        "Unlock this and <font color='#F9F49B'>more features</font> by registering your account.\n\nTo register either "
        "create a Galdrun Email Login or Login with Facebook (we won't post without your permission!)",
        {"account-page-description", "left", "html"}));
    // Leaves two units at the left, one before the picture and two after it. With W = 1000, u = 40
    // and a picture 300 wide, the text is 500 wide and spans 80 to 580, and the picture starts at
    // 620.
    text->setWidth(W - 2 * u - (3 * u + pictureWidth));
    text->setWordWrap(true);
    text->setTouchable(true);
    text->setName("more-features");
    text->onTap.connect([](platform::TapEvent&) { clickMoreFeatures(); }, text->life());
    bottomRow(false);
    PageFX::addBackButton(*container, [] { close(); });
    // The text's height depends on how it wraps at the width just set, so it can be centred only
    // after this.
    ScreenParts::measure();
    text->setPosition(2 * u, (H - text->actualHeight()) / 2);
    PageFX::fadeIn(container);
}

void AccountNag::drawPage2() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = unit();
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    auto header = container->add(ScreenParts::label("REGISTER TO ACCESS", {"header-white", "centered"}));
    header->setWidth(W);
    header->setPosition(0, u);
    float pictureWidth = 0;
    if (auto art = sidePicture("StudAvatar")) {
        pictureWidth = art->width();
        // Mirrored: it looks into the page from the left.
        art->setScaleX(-art->scaleX());
        // A mirrored picture extends to the left of its x, so x is its right edge: 300 wide with u
        // = 40, it covers 80 to 380.
        art->setX(2 * u + pictureWidth);
    }
    const float left = 3 * u + pictureWidth, width = W - 2 * u - left;
    auto intro = container->add(
        ScreenParts::label("Register now to access extra game features!", {"account-page-description", "left"}));
    intro->setWidth(width);
    intro->setWordWrap(true);
    struct Feature {
        const char* text;
        const char* icon;
    } features[] = {{"A free stable expansion", "icon-stable-sml"},
                    {"$3,000 game cash", "icon-cash-sml"},
                    {"Stud your horse out to earn more cash", "icon-horse-sml"},
                    {"Breed with and buy other player's horses", "icon-hearts-sml"}};
    // Reserved for the icon on each line, whether or not its texture is found, so the texts stay
    // aligned.
    const float indent = 80 * float(SendrixTheme::nTextureScale);
    std::vector<std::pair<std::shared_ptr<platform::Label>, std::shared_ptr<platform::Image>>> lines;
    for (const auto& f : features) {
        auto line = container->add(ScreenParts::label(f.text, {"account-page-description", "left"}));
        line->setWidth(width - indent);
        std::shared_ptr<platform::Image> icon;
        if (auto texture = SendrixTheme::texture(f.icon)) {
            icon = std::make_shared<platform::Image>(texture);
            auto size = icon->localBounds();
            icon->setSize(size.width * float(SendrixTheme::iconScale), size.height * float(SendrixTheme::iconScale));
            container->add(icon);
        }
        // The icon may be null here; the placing loop below tests for that.
        lines.emplace_back(line, icon);
    }
    bottomRow(true);
    PageFX::addBackButton(*container, [] { close(); });
    ScreenParts::measure();
    // Adds up the same steps the placing loop takes, so a change to one gap must be made in both.
    // With u = 40, an intro 60 high and four lines of 30, the total is 300; on a stage 1000 high
    // the intro starts at 350 and the lines at 450, 500, 550 and 600.
    float total = intro->actualHeight() + u;
    for (auto& [line, icon] : lines) total += line->actualHeight() + u * 0.5f;
    float y = (H - total) / 2;
    intro->setPosition(left, y);
    y += intro->actualHeight() + u;
    for (auto& [line, icon] : lines) {
        line->setPosition(left + indent, y);
        if (icon) icon->setPosition(left, y + (line->actualHeight() - icon->height()) / 2);
        y += line->actualHeight() + u * 0.5f;
    }
    PageFX::fadeIn(container);
}

}  // namespace sendrix
