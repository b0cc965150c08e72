#pragma once

#include <memory>
#include <string>

#include "community/SyndicatePage.h"
#include "records/ReplyVars.h"

namespace platform {
class TextInput;
}  // namespace platform

namespace sendrix {

// Creating a syndicate of one's own, for a price in tokens; the player becomes its admin. One page object
// for the run, over the social screen.
class SyndicateCreate : public SyndicatePage {
public:
    static SyndicateCreate& instance() {
        static SyndicateCreate page;
        return page;
    }

    // CREATE: the name goes as typed; the server judges it.
    void clickCreate();
    void createReturned(const ReplyVars& vars);

    std::shared_ptr<platform::TextInput> txtSynName;

protected:
    void draw() override;
    void undraw() override;

private:
    std::string sentName_;
};

}  // namespace sendrix
