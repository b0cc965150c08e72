#pragma once

#include <map>
#include <memory>
#include <string>

#include "shell/BasePage.h"

namespace platform {
class DisplayObject;
class LayoutGroup;
}  // namespace platform

namespace sendrix {

// What the three syndicate pages share: a dark page over the social screen with its header on it, a framed
// card behind the content, no transition, and the way back to a fresh social screen after a success.
class SyndicatePage : public BasePage {
public:
    void init() override;

protected:
    // The page's header and back button; then the page adds its own content.
    void drawPage(const std::string& title);
    // A group for the content, to be filled and then centred with centre().
    std::shared_ptr<platform::LayoutGroup> contentGroup();
    // Centres the group on the page below the header, with the card behind it.
    void centre(platform::LayoutGroup& group, float width, float height);
    // The page goes and the social screen opens afresh (it fetches the syndicate again); then the dialog.
    void leaveForSocial(const std::string& text, const std::string& title);
    // A refusal: the dialog for a known code; an unknown code shows nothing. The typed text stays.
    static void showFail(const std::map<std::string, std::string>& texts, const std::string& fail);

    // Counts drawings, so a reply meant for a page since closed changes nothing.
    unsigned opening_ = 0;
};

}  // namespace sendrix
