#pragma once

#include <memory>

#include "community/SyndicatePage.h"
#include "records/ReplyVars.h"

namespace platform {
class TextInput;
}  // namespace platform

namespace sendrix {

// Joining a syndicate by its invitation code, typed as its two halves either side of a "-". One page object
// for the run, over the social screen.
class SyndicateJoin : public SyndicatePage {
public:
    static SyndicateJoin& instance() {
        static SyndicateJoin page;
        return page;
    }

    // JOIN: both halves go as typed, empty ones too; the server judges the code.
    void clickJoin();
    void joinReturned(const ReplyVars& vars);

    std::shared_ptr<platform::TextInput> txtSyn1, txtSyn2;

protected:
    void draw() override;
    void undraw() override;
};

}  // namespace sendrix
