/*
 * Surrounds the scrolled content with a header, an optional footer and an optional icon.
 * initialize() builds header and footer, calculateViewPortOffsets() reserves room for all three,
 * and layoutChrome() places them in that room. Both size the header and footer from the panel's
 * width, so a change to one usually needs the same change in the other.
 */
#include "platform/kit/Panel.h"

#include <algorithm>

namespace platform {

Panel::Panel() = default;

void Panel::setTitle(std::string title) {
    title_ = std::move(title);
    // Before initialize() there is no header; title_ keeps the text until createHeader() applies
    // it.
    if (header_) header_->setTitle(title_);
    invalidate(Invalid::Data);
}

void Panel::setIcon(std::shared_ptr<DisplayObject> icon) {
    if (icon_) remove(icon_.get());
    icon_ = std::move(icon);
    if (icon_) Container::add(icon_);
    invalidate(Invalid::Data);
}

void Panel::setGap(float gap) {
    gap_ = gap;
    invalidate(Invalid::Layout);
}

void Panel::initialize() {
    ScrollContainer::initialize();
    createHeader();
    createFooter();
    refreshFooterStyles();
}

void Panel::createHeader() {
    if (header_) remove(header_.get(), true);
    header_ = headerFactory ? headerFactory() : nullptr;
    // A missing factory and one returning null both end here, so a header exists after this line.
    if (!header_) header_ = std::make_shared<Header>();
    header_->addStyleName(customHeaderStyleName.empty() ? DefaultChildNameHeader : customHeaderStyleName);
    header_->setTitle(title_);
    Container::add(header_);
}

void Panel::createFooter() {
    if (footer_) remove(footer_.get(), true);
    footer_ = footerFactory ? footerFactory() : nullptr;
    if (!footer_) return;
    footer_->addStyleName(customFooterStyleName.empty() ? DefaultChildNameFooter : customFooterStyleName);
    Container::add(footer_);
}

void Panel::update(unsigned flags) {
    if (flags & Invalid::Styles) refreshFooterStyles();
    ScrollContainer::update(flags);
}

void Panel::calculateViewPortOffsets(float& top, float& right, float& bottom, float& left) {
    ScrollContainer::calculateViewPortOffsets(top, right, bottom, left);
    // Before the first layout the actual width can be 0; Unset then lets the header measure itself
    // instead of being squeezed to nothing.
    float w = isSet(explicitWidth()) ? explicitWidth() : (actualWidth() > 0 ? actualWidth() : Unset);
    if (header_) {
        header_->setWidth(w);
        top += itemHeight(*header_);
    }
    if (footer_) {
        footer_->setWidth(w);
        bottom += itemHeight(*footer_);
    }
    if (icon_) {
        float iw = itemWidth(*icon_);
        // An icon without a width reserves no gap either.
        if (iw > 0) left += iw + gap_;
    }
}

void Panel::layoutChrome() {
    float w = actualWidth(), h = actualHeight();
    float headerH = 0, footerH = 0;
    if (header_) {
        header_->setWidth(w);
        headerH = itemHeight(*header_);
        header_->setPosition(0, 0);
    }
    if (footer_) {
        footer_->setWidth(w);
        footerH = itemHeight(*footer_);
        footer_->setPosition(0, h - footerH);
    }
    if (icon_) {
        float ih = itemHeight(*icon_);
        // With h 400, header 60, footer 40 and icon 100, y is 200 / 2 + 60 = 160, the middle of
        // the space between 60 and 360.
        icon_->setPosition(paddingLeft(), (h - ih - headerH - footerH) / 2 + headerH);
    }
}

}  // namespace platform
