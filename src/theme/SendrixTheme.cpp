/*
 * Sets up the look of the interface when the theme is constructed and takes it down again at the
 * end. Construction turns the screen's size and density into static factors, installs two kit-wide
 * factories, loads the atlas, reads the nine-slice centres, picks out the named textures and last
 * registers the style functions. The steps share static state and lean on their order, since
 * textures are looked up by name in the atlas loaded just before. Skins and grids asked for later
 * come from those same statics.
 */
#include "theme/SendrixTheme.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/app/Device.h"
#include "platform/base/Errors.h"
#include "platform/store/Files.h"
#include "platform/text/Fonts.h"
#include "platform/render/ImageFile.h"
#include "platform/kit/Label.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Quad.h"
#include "theme/ButtonStyles.h"
#include "theme/ContainerStyles.h"
#include "theme/LabelStyles.h"
#include "theme/ListStyles.h"
#include "theme/ScreenMetrics.h"
#include "theme/SnappedNineSliceImage.h"

namespace sendrix {

using platform::Rect;
using platform::Texture;

// Null until a theme is constructed; when a second one is constructed, it takes the place of the
// first here.
SendrixTheme* SendrixTheme::instance = nullptr;
double SendrixTheme::nTextScale = 1, SendrixTheme::nTextureScale = 1, SendrixTheme::iconScale = 1,
       SendrixTheme::assetScale = 1;
// The same steps ScreenMetrics uses for a short side between 2.1 and 2.5 inches, so a size read
// before any theme exists is still usable.
double SendrixTheme::fontSize1 = 20, SendrixTheme::fontSize2 = 25, SendrixTheme::fontSize3 = 30,
       SendrixTheme::fontSize4 = 40, SendrixTheme::fontSize5 = 50, SendrixTheme::fontSize6 = 60,
       SendrixTheme::fontSize8 = 80;
std::shared_ptr<platform::TextureAtlas> SendrixTheme::atlas;
std::shared_ptr<Texture> SendrixTheme::backgroundTexture;
std::shared_ptr<Texture> SendrixTheme::iconStables, SendrixTheme::iconRaces, SendrixTheme::iconCityhall,
    SendrixTheme::iconShop, SendrixTheme::iconSocial, SendrixTheme::iconMarket, SendrixTheme::iconStudfarm,
    SendrixTheme::iconSciencelab, SendrixTheme::iconAirport, SendrixTheme::iconLeaderboard, SendrixTheme::iconProfile,
    SendrixTheme::iconShoutbox, SendrixTheme::iconBack, SendrixTheme::iconHelp, SendrixTheme::iconBackNoDrop,
    SendrixTheme::iconSoundOn, SendrixTheme::iconSoundOff, SendrixTheme::logo, SendrixTheme::zqLogo,
    SendrixTheme::tessalyLogo;

// The grids the skins were drawn for; the packaged scale9.txt, written with the art, normally says the same.
Rect SendrixTheme::buttonTextureRect{20, 26, 44, 23}, SendrixTheme::buttonDownTextureRect{20, 26, 44, 23},
    SendrixTheme::buttonPanelTextureRect{10, 124, 18, 3}, SendrixTheme::buttonPanelDownTextureRect{10, 124, 18, 3},
    SendrixTheme::messageBoxTextureRect{10, 10, 30, 30}, SendrixTheme::textBackgroundTextureRect{10, 10, 30, 30},
    SendrixTheme::horizontalRuleTextureQuadRect{1, 3, 3, 3}, SendrixTheme::statusBarBackgroundRect{5, 5, 10, 10},
    SendrixTheme::buttonBrownBackgroundRect{10, 10, 10, 10}, SendrixTheme::nameTagTextureRect{10, 10, 10, 10},
    SendrixTheme::alphaPanelRect{1, 1, 8, 8}, SendrixTheme::itemSlotBackgroundRect{10, 10, 55, 55},
    SendrixTheme::profilePopupBGRect{10, 10, 10, 10}, SendrixTheme::lineBreakRect{1, 1, 3, 3};

namespace {

std::filesystem::path atlasFolder() { return platform::Files::appFolder() / "atlas"; }

// One skin's atlas name and the static rectangle that holds its centre cell. The pointer lets
// readCentres write through the table and lets gridOf see the result.
struct SkinGrid {
    const char* name;
    Rect* rect;
    bool own;  // false: a skin drawn on another skin's grid
};

// Built on the first call and kept for the run. It stores the addresses of the rectangles and not
// their values, so a centre changed later needs no rebuild. A new skin needs a row here, or gridOf
// answers with an empty grid for it.
const std::vector<SkinGrid>& skinGrids() {
    using T = SendrixTheme;
    // The three race-status buttons and the chosen toggle share the plain button's grid.
    static const std::vector<SkinGrid> grids = {
        {T::buttonTexture, &T::buttonTextureRect, true},
        {T::buttonDownTexture, &T::buttonDownTextureRect, true},
        {T::buttonAltTexture, &T::buttonTextureRect, false},
        {T::buttonGreyTexture, &T::buttonTextureRect, false},
        {T::buttonYellowTexture, &T::buttonTextureRect, false},
        {T::buttonSelectedTexture, &T::buttonTextureRect, false},
        {T::buttonPanelTexture, &T::buttonPanelTextureRect, true},
        {T::buttonPanelDownTexture, &T::buttonPanelDownTextureRect, true},
        {T::messageBoxTexture, &T::messageBoxTextureRect, true},
        {T::textBackgroundTexture, &T::textBackgroundTextureRect, true},
        {T::horizontalRuleTextureQuad, &T::horizontalRuleTextureQuadRect, true},
        {T::statusBarBackground, &T::statusBarBackgroundRect, true},
        {T::buttonBrownBackground, &T::buttonBrownBackgroundRect, true},
        {T::nameTagTexture, &T::nameTagTextureRect, true},
        {T::alphaPanel, &T::alphaPanelRect, true},
        {T::itemSlotBackground, &T::itemSlotBackgroundRect, true},
        {T::profilePopupBG, &T::profilePopupBGRect, true},
        {T::lineBreak, &T::lineBreakRect, true},
    };
    return grids;
}

// The centre cells written with the art, one "name x y w h" a line. A line that does not read is skipped:
// the grid of that skin stays as drawn.
void readCentres() {
    // Without the file every skin keeps the grid given at the top.
    auto text = platform::Files::read(atlasFolder() / "scale9.txt");
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string name;
        Rect r;
        // The line "button 20 26 44 23" sets a centre at 20, 26 that is 44 wide and 23 high. A
        // line with a missing number, or with a width or height of 0 or less, is passed over, and
        // the loop goes on with the next one.
        if (!(in >> name >> r.x >> r.y >> r.width >> r.height) || r.width <= 0 || r.height <= 0) continue;
        // Only a skin that owns its grid can be changed. A line for "button" moves the centre of
        // all five skins on that rectangle, while a line for "button-alt" or for an unknown name
        // changes nothing. When a name comes twice, the later line wins.
        for (const auto& g : skinGrids())
            if (g.own && name == g.name) *g.rect = r;
    }
}

std::shared_ptr<Texture> named(const char* name) { return SendrixTheme::texture(name); }

}  // namespace

// The stage is kept by reference, so it must outlive every use the theme makes of it.
SendrixTheme::SendrixTheme(platform::Stage& stage) : stage_(stage) {
    instance = this;
    initialize();
}

SendrixTheme::~SendrixTheme() {
    // A theme that has been replaced leaves the statics alone, as they now belong to its
    // successor. instance is cleared after dispose, because dispose compares it with this before
    // it takes the factories back.
    if (instance == this) {
        dispose();
        instance = nullptr;
    }
}

void SendrixTheme::initialize() {
    nTextScale = nTextureScale = iconScale = 1;

    auto& device = platform::Device::main();
    platform::ScreenRect visible = device.visibleBounds();
    // The smaller of the two sides, so the result is the same whichever way the device is held.
    int shortSide = std::min(visible.width, visible.height);
    // Windows reports its visible bounds without the task bar; the stage covers the full screen there.
    if (device.runtimeVersion().rfind("WIN", 0) == 0) shortSide = std::min(stage_.stageWidth(), stage_.stageHeight());
    // A short side of 1080 pixels at a density of 360 is 3 inches. The text factor is then 360 /
    // 326 * 1.5, about 1.66, the texture factor is 1 * 1.5 = 1.5, and the font steps start at 21.
    ScreenMetrics m = ScreenMetrics::measure(shortSide, device.dpi());
    nTextScale = m.textScale;
    nTextureScale = iconScale = m.textureScale;
    fontSize1 = m.fontSize1;
    fontSize2 = m.fontSize2;
    fontSize3 = m.fontSize3;
    fontSize4 = m.fontSize4;
    fontSize5 = m.fontSize5;
    fontSize6 = m.fontSize6;
    fontSize8 = m.fontSize8;
    assetScale = 1;

    // Every label draws with the text renderer that knows our embedded faces, simple HTML and style sheets.
    platform::Label::defaultTextRendererFactory = [] { return std::make_shared<platform::TextBlock>(); };
    // Texts find our four faces in the packaged fonts folder.
    platform::Fonts::setAssetDir(platform::Files::appFolder().string());
    // Each call makes a new quad, so overlays never share one. Both factories capture nothing and
    // so hold no pointer to this theme; they belong to the kit as a whole, and dispose has to
    // remove them.
    platform::PopUpManager::overlayFactory = [] {
        auto overlay = std::make_shared<platform::Quad>(1, 1, MODAL_OVERLAY_COLOR);
        overlay->setAlpha(MODAL_OVERLAY_ALPHA);
        return overlay;
    };

    // The atlas comes first because takeTextures looks its names up there. The centres must be
    // read before any control is styled: gridOf hands out copies, so a skin made earlier would
    // keep the old grid.
    loadAtlas();
    readCentres();
    takeTextures();
    stage_.setBackgroundColor(PRIMARY_BACKGROUND_COLOR);
    registerStyles();
}

void SendrixTheme::loadAtlas() {
    std::string image = (atlasFolder() / "sendrix.png").string();
    platform::Bitmap pixels = platform::loadImageFile(image);
    auto descriptor = platform::Files::read(atlasFolder() / "sendrix.txt");
    if (pixels.empty() || !descriptor) {
        // Without its atlas the game still runs: every skin and icon simply shows nothing.
        platform::reportError("the texture atlas cannot be read from " + atlasFolder().string());
    }
    // The decoded copy goes with the upload; after a lost graphics context the file is decoded again.
    auto texture = Texture::fromBitmap(std::move(pixels), 1, false);
    // The handler may run long after this function has returned, so it holds its own copy of the
    // path.
    texture->setRestoreHandler([image] { return platform::loadImageFile(image); });
    std::vector<std::string> errors;
    // A missing descriptor becomes an empty text, so atlas is set in either case and lookups still
    // have an object to ask. Faults found while reading the descriptor are collected and reported
    // one by one, without stopping the start.
    atlas = std::make_shared<platform::TextureAtlas>(texture, descriptor.value_or(""), &errors);
    for (const auto& e : errors) platform::reportError("atlas: " + e);
}

// Also usable before the atlas is loaded and after dispose, when it gives null.
std::shared_ptr<Texture> SendrixTheme::texture(const std::string& name) {
    return atlas ? atlas->getTexture(name) : nullptr;
}

void SendrixTheme::takeTextures() {
    backgroundTexture = named("stone-bg");
    headerBG = named("header-bg");
    // Two cuts of the background, each 270 wide and 480 high, that meet at x = 400: the left one
    // covers 130 to 400, the right one 400 to 670. The background has to be looked up before them.
    panelLeftTexture = Texture::sub(backgroundTexture, {130, 0, 270, 480});
    panelRightTexture = Texture::sub(backgroundTexture, {400, 0, 270, 480});
    iconStables = named("icon-stables");
    iconRaces = named("icon-races");
    iconCityhall = named("icon-cityhall");
    iconShop = named("icon-shop");
    iconSocial = named("icon-social");
    iconMarket = named("icon-market");
    iconStudfarm = named("icon-studfarm");
    iconSciencelab = named("icon-sciencelab");
    iconAirport = named("icon-airport");
    iconLeaderboard = named("icon-leaderboard");
    iconProfile = named("icon-profile");
    // The atlas name differs from the field name here, so renaming the art by the field would lose
    // the icon.
    iconShoutbox = named("icon-speechbubble");
    iconBack = named("icon-back");
    iconHelp = named("icon-help");
    iconBackNoDrop = named("icon-back-nodrop");
    iconSoundOn = named("icon-sound-on");
    iconSoundOff = named("icon-sound-off");
    logo = named("logo");
    zqLogo = named("zq-logo");
    tessalyLogo = named("tessaly-logo");
}

// Gives a copy of the centre. For "button-alt" that is the plain button's centre, as the two share
// one rectangle.
Rect SendrixTheme::gridOf(const std::string& textureName) {
    for (const auto& g : skinGrids())
        if (textureName == g.name) return *g.rect;
    return {};
}

// The grid is the caller's to pass and is not looked up from the name; gridOf gives the matching
// one.
std::shared_ptr<platform::NineSliceImage> SendrixTheme::scale9Image(const std::string& textureName, Rect rect) const {
    return std::make_shared<SnappedNineSliceImage>(texture(textureName), rect);
}

// An entry without a name styles the class as a whole; one with a name styles those controls of
// the class that carry it. That is how a plain button, a slider track and a switch thumb, all of
// class Button, get different looks.
void SendrixTheme::registerStyles() {
    using namespace platform;
    setInitializerForClass<Button>(ButtonStyles::buttonInitializer);
    setInitializerForClass<ToggleButton>(ButtonStyles::toggleButtonInitializer);
    setInitializerForClass<ScrollContainer>(ContainerStyles::scrollContainerInitializer);
    setInitializerForClass<DefaultListRow>(ListStyles::itemRendererInitializer);
    // The two- and four-label rows, the tile row and the message dialog register here, in this place of
    // the order, as they are added to the game (their classes publish providers of their own).
    setInitializerForClass<Callout>(ContainerStyles::calloutInitializer);
    setInitializerForClass<Label>(LabelStyles::labelInitializer);
    setInitializerForClass<List>(ListStyles::listInitializer);
    setInitializerForClass<Slider>(ContainerStyles::sliderInitializer);
    setInitializerForClass<TextInput>(LabelStyles::textInputInitializer);
    setInitializerForClass<Button>(ContainerStyles::sliderMinimumTrackInitializer,
                                   Slider::DefaultChildNameMinimumTrack);
    // This style function also serves the message alert's header below, so a change to it shows in
    // both places.
    setInitializerForClass<Header>(ContainerStyles::alertHeaderInitializer, "achievement");
    setInitializerForClass<Header>(ContainerStyles::alertNoHeaderInitializer, ContainerStyles::NoHeader);
    setInitializerForClass<Header>(ContainerStyles::alertHeaderInitializer, ContainerStyles::MessageAlertHeader);
    setInitializerForClass<Button>(ButtonStyles::alertButtonGroupButtonInitializer,
                                   COMPONENT_NAME_ALERT_BUTTON_GROUP_BUTTON);
    setInitializerForClass<ButtonGroup>(ContainerStyles::alertButtonGroupInitializer,
                                        ContainerStyles::MessageAlertButtonGroup);
    setInitializerForClass<ScrollBar>(ContainerStyles::verticalScrollBarInitializer,
                                      ScrollContainer::DefaultChildNameVerticalScrollBar);
    setInitializerForClass<ScrollSign>(ContainerStyles::scrollSignInitializer,
                                       ScrollContainer::DefaultChildNameScrollSign);
    setInitializerForClass<Button>(ContainerStyles::toggleThumbInitializer, ToggleSwitch::DefaultChildNameThumb);
    setInitializerForClass<Button>(ContainerStyles::toggleSwitchTrackInitializer,
                                   ToggleSwitch::DefaultChildNameOnTrack);
    setInitializerForClass<ToggleSwitch>(ContainerStyles::toggleSwitchInitializer);
}

// Can run twice, once by hand and again from the destructor, since resetting an empty pointer does
// nothing. Only the theme's own hold is dropped: a texture some image still shares lives until
// that image lets go.
void SendrixTheme::dispose() {
    atlas.reset();
    backgroundTexture.reset();
    headerBG.reset();
    panelLeftTexture.reset();
    panelRightTexture.reset();
    // A static texture added to takeTextures needs its address in this list too, or it would
    // outlive the theme.
    for (auto* t :
         {&iconStables,    &iconRaces,   &iconCityhall,    &iconShop,    &iconSocial,   &iconMarket, &iconStudfarm,
          &iconSciencelab, &iconAirport, &iconLeaderboard, &iconProfile, &iconShoutbox, &iconBack,   &iconHelp,
          &iconBackNoDrop, &iconSoundOn, &iconSoundOff,    &logo,        &zqLogo,       &tessalyLogo})
        t->reset();
    // Only the current theme takes the factories back, because a newer one has already put its own
    // in their place.
    if (instance == this) {
        platform::PopUpManager::overlayFactory = nullptr;
        platform::Label::defaultTextRendererFactory = nullptr;
    }
}

}  // namespace sendrix
