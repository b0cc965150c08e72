#pragma once

#include "platform/layout/Padding.h"
#include <memory>

#include "platform/kit/Label.h"

namespace platform {

// The title band of a panel: an optional background skin, paddings and a title label that the theme
// styles through the header's style names (format, wrap, HTML, glow on titleLabel()).
class Header : public Control {
public:
    Header();

    const std::string& title() const { return title_->text(); }
    void setTitle(std::string text) {
        title_->setText(std::move(text));
        invalidate(Invalid::Data);
    }
    const std::shared_ptr<Label>& titleLabel() const { return title_; }
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    const Padding& padding() const { return pad_; }
    // Hides the title and takes no height (a dialog without a title).
    void setCollapsed(bool on);

    std::type_index styleClass() const override { return typeid(Header); }

protected:
    void update(unsigned flags) override;

private:
    std::shared_ptr<Label> title_;
    std::shared_ptr<DisplayObject> background_;
    Padding pad_;
    bool collapsed_ = false;
};

}  // namespace platform
