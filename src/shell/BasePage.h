#pragma once

#include <memory>
#include <string>

namespace platform {
class AnchorLayoutData;
class Button;
class Label;
class LayoutGroup;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

// The base of the single page objects: a full-stage container that stays hidden until the page's
// transition shows it, a background by page style, an optional left option column with a header, the
// back button bound to back, its back-stack entry, and a showing dialog raised above the page.
// A page overrides init to pick its styles and then calls the base; it overrides draw, calls the base
// first and then adds its content.
class BasePage {
public:
    static constexpr int PAGE_STYLE_BLANK = 0;
    static constexpr int PAGE_STYLE_OPTIONS_LEFT = 1;
    static constexpr int PAGE_STYLE_CUSTOM = 2;
    static constexpr int PAGE_STYLE_OVERLAY_WITH_OPTIONS = 3;
    static constexpr int TRANSITION_STYLE_NONE = 0;
    static constexpr int TRANSITION_STYLE_DROP_DOWN = 1;  // reserved
    static constexpr int TRANSITION_STYLE_FADE = 2;

    BasePage();
    virtual ~BasePage();
    BasePage(const BasePage&) = delete;
    BasePage& operator=(const BasePage&) = delete;

    std::shared_ptr<platform::Label> header;
    bool onStage = false;
    std::shared_ptr<platform::LayoutGroup> container;
    std::shared_ptr<platform::ScrollContainer> background;
    std::shared_ptr<platform::ScrollContainer> optionContainer;
    std::shared_ptr<platform::AnchorLayoutData> aLayoutData;
    double nStageWidth = 0, nStageHeight = 0;
    double assetScale = 1;
    double nSpacer = 0;
    int pageStyle = PAGE_STYLE_BLANK;
    int transitionStyle = TRANSITION_STYLE_NONE;

    virtual void init();
    virtual void back();
    virtual void redraw();
    virtual void close();
    virtual void draw();
    virtual void drawOptionContainer();
    virtual void addHeader(const std::string& sText = "");
    virtual std::shared_ptr<platform::Button> addBackButton();
    virtual void undraw();
    // The translation of an interface text; with no catalogue loaded, the text itself.
    virtual std::string _(const std::string& name);

private:
    // Back-stack entries hold this weakly, so a page object that is gone is never called.
    std::shared_ptr<int> alive_;
};

}  // namespace sendrix
