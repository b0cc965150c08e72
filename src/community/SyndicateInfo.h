#pragma once

#include <memory>

#include "community/SyndicatePage.h"

namespace platform {
class ScrollContainer;
class ToggleButton;
}  // namespace platform

namespace sendrix {

// The syndicate's invitation page: the player's invite code, what inviting earns, and a way to pass the code
// on (copied to the clipboard on desktop; on phones, the store's rating page). One page object for the run,
// over the social screen.
class SyndicateInfo : public SyndicatePage {
public:
    static SyndicateInfo& instance() {
        static SyndicateInfo page;
        return page;
    }

    std::shared_ptr<platform::ToggleButton> shareButton;

    const std::shared_ptr<platform::ScrollContainer>& content() const { return content_; }

protected:
    void draw() override;
    void undraw() override;

private:
    void shareChanged();

    std::shared_ptr<platform::ScrollContainer> content_;
};

}  // namespace sendrix
