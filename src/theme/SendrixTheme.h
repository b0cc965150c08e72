#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/scene/Stage.h"
#include "platform/render/TextureAtlas.h"
#include "platform/kit/Theme.h"

namespace sendrix {

// The one look of the whole interface, made once at start-up before any control exists. It measures the
// screen once and publishes the factors every screen multiplies its sizes by, loads the texture atlas
// with the named textures and nine-slice skins, and registers a style function per control class (and
// per child style name) that turns the style names screens put on controls into their looks.
//
// The statics are set by the constructor and never change afterwards; instance refers to the theme.
class SendrixTheme : public platform::Theme {
public:
    static SendrixTheme* instance;

    // Texts and text-related margins; skins, icons and fixed layout numbers (iconScale always equals
    // nTextureScale); glow sizes (always 1).
    static double nTextScale, nTextureScale, iconScale, assetScale;
    // Font-size steps in points before scaling.
    static double fontSize1, fontSize2, fontSize3, fontSize4, fontSize5, fontSize6, fontSize8;

    static std::shared_ptr<platform::TextureAtlas> atlas;
    static std::shared_ptr<platform::Texture> backgroundTexture;
    static std::shared_ptr<platform::Texture> iconStables, iconRaces, iconCityhall, iconShop, iconSocial, iconMarket,
        iconStudfarm, iconSciencelab, iconAirport, iconLeaderboard, iconProfile, iconShoutbox, iconBack, iconHelp,
        iconBackNoDrop, iconSoundOn, iconSoundOff, logo, zqLogo, tessalyLogo;
    std::shared_ptr<platform::Texture> headerBG, panelLeftTexture, panelRightTexture;

    // Nine-slice skins: the atlas name and the centre cell of its grid, in texture pixels.
    static constexpr const char* buttonTexture = "button";
    static constexpr const char* buttonDownTexture = "button-down";
    static constexpr const char* buttonAltTexture = "button-alt";
    static constexpr const char* buttonGreyTexture = "button-grey";
    static constexpr const char* buttonYellowTexture = "button-yellow";
    // A chosen toggle: pressed in and lit orange.
    static constexpr const char* buttonSelectedTexture = "button-selected";
    static constexpr const char* buttonPanelTexture = "button-panel";
    static constexpr const char* buttonPanelDownTexture = "button-panel-down";
    static constexpr const char* messageBoxTexture = "message-box";
    static constexpr const char* textBackgroundTexture = "text-input-bg";
    static constexpr const char* horizontalRuleTextureQuad = "horizontal-rule";
    static constexpr const char* statusBarBackground = "horizontal-bar-container";
    static constexpr const char* buttonBrownBackground = "button-brown-background";
    static constexpr const char* nameTagTexture = "name-tag-bg";
    static constexpr const char* alphaPanel = "alpha-panel";
    static constexpr const char* itemSlotBackground = "item-slot-background";
    static constexpr const char* profilePopupBG = "profile-popup-bg";
    static constexpr const char* lineBreak = "line";
    static platform::Rect buttonTextureRect, buttonDownTextureRect, buttonPanelTextureRect, buttonPanelDownTextureRect,
        messageBoxTextureRect, textBackgroundTextureRect, horizontalRuleTextureQuadRect, statusBarBackgroundRect,
        buttonBrownBackgroundRect, nameTagTextureRect, alphaPanelRect, itemSlotBackgroundRect, profilePopupBGRect,
        lineBreakRect;

    static constexpr platform::Color MODAL_OVERLAY_COLOR = 0x29241E;
    static constexpr float MODAL_OVERLAY_ALPHA = 0.8f;
    static constexpr platform::Color PRIMARY_BACKGROUND_COLOR = 0x000000;
    static constexpr const char* COMPONENT_NAME_ALERT_BUTTON_GROUP_BUTTON = "sendrix-alert-button-group-button";

    // Measures the screen (the main screen's visible bounds and density; on Windows the stage), loads
    // the atlas from the application folder, colours the stage and registers the style functions.
    explicit SendrixTheme(platform::Stage& stage);
    ~SendrixTheme() override;

    // A new nine-slice image of an atlas texture; every call makes its own image on the shared texture.
    // A name the atlas lacks gives an image that shows nothing.
    std::shared_ptr<platform::NineSliceImage> scale9Image(const std::string& textureName, platform::Rect rect) const;
    // The nine-slice grid the theme uses for a skin name (empty for a name that is no skin).
    static platform::Rect gridOf(const std::string& textureName);
    // The atlas texture of a name (null when the atlas lacks it).
    static std::shared_ptr<platform::Texture> texture(const std::string& name);

    platform::Stage& stage() const { return stage_; }
    // Frees the atlas; the theme normally lives for the whole run.
    void dispose();

private:
    void initialize();
    void loadAtlas();
    void takeTextures();
    void registerStyles();

    platform::Stage& stage_;
};

}  // namespace sendrix
