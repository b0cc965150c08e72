#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kit/Header.h"
#include "platform/kit/ScrollContainer.h"

namespace platform {

// A scrolling container with a header above its content and an optional footer below (a button group,
// for one), and an optional icon beside the content, outside the scrolled part. It fits its content
// within its minimum and maximum sizes; content that does not fit scrolls.
//
// Header and footer are made at set-up by their factories and get their style names first
// (customHeaderStyleName or "panel-header", customFooterStyleName or "panel-footer"), so set those
// before the panel first reaches the stage.
class Panel : public ScrollContainer {
public:
    static constexpr const char* DefaultChildNameHeader = "panel-header";
    static constexpr const char* DefaultChildNameFooter = "panel-footer";

    Panel();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::string customHeaderStyleName;
    std::string customFooterStyleName;
    std::function<std::shared_ptr<Header>()> headerFactory;
    std::function<std::shared_ptr<Control>()> footerFactory;  // none: no footer
    const std::shared_ptr<Header>& header() const { return header_; }
    const std::shared_ptr<Control>& footer() const { return footer_; }

    // Shown at the left of the content, centred between header and footer.
    void setIcon(std::shared_ptr<DisplayObject> icon);
    const std::shared_ptr<DisplayObject>& icon() const { return icon_; }
    void setGap(float gap);
    float gap() const { return gap_; }

    std::type_index styleClass() const override { return typeid(Panel); }

protected:
    void initialize() override;
    void update(unsigned flags) override;
    virtual void createHeader();
    virtual void createFooter();
    // After the footer is made and whenever styles change: hand it what it shows.
    virtual void refreshFooterStyles() {}
    void calculateViewPortOffsets(float& top, float& right, float& bottom, float& left) override;
    void layoutChrome() override;

private:
    std::string title_;
    std::shared_ptr<Header> header_;
    std::shared_ptr<Control> footer_;
    std::shared_ptr<DisplayObject> icon_;
    float gap_ = 0;
};

}  // namespace platform
