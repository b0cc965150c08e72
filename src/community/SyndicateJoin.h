#pragma once

namespace sendrix {

// Joining a syndicate by its invitation code. One page object for the run.
// Not built yet: its page comes with the syndicate work; until then opening it does nothing.
class SyndicateJoin {
public:
    static SyndicateJoin& instance() {
        static SyndicateJoin page;
        return page;
    }

    void init() {}
};

}  // namespace sendrix
