#pragma once

#include <memory>

#include "platform/kit/Control.h"

namespace platform {

// A bubble that shows some content next to the object it points at (below it when there is room, else
// above, kept on the stage). It stays until a touch begins outside it, then closes and is disposed.
class Callout : public Control {
public:
    Callout();

    // Makes a callout with the content, pointing at origin, and adds it as a pop-up (not modal).
    static std::shared_ptr<Callout> show(std::shared_ptr<DisplayObject> content,
                                         const std::shared_ptr<DisplayObject>& origin);

    void setContent(std::shared_ptr<DisplayObject> content);
    const std::shared_ptr<DisplayObject>& content() const { return content_; }
    void setOrigin(const std::shared_ptr<DisplayObject>& origin);
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setPadding(float v);
    bool closeOnTouchBeganOutside = true;
    void close();

    Signal<> onClose;

    std::type_index styleClass() const override { return typeid(Callout); }

protected:
    void initialize() override;
    void update(unsigned flags) override;

private:
    void position();

    std::shared_ptr<DisplayObject> content_, background_;
    std::weak_ptr<DisplayObject> origin_;
    float padding_ = 0;
    bool closed_ = false;
};

}  // namespace platform
