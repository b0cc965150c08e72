#pragma once

namespace sendrix {

// Creating a syndicate of one's own. One page object for the run.
// Not built yet: its page comes with the syndicate work; until then opening it does nothing.
class SyndicateCreate {
public:
    static SyndicateCreate& instance() {
        static SyndicateCreate page;
        return page;
    }

    void init() {}
};

}  // namespace sendrix
