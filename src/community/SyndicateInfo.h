#pragma once

namespace sendrix {

// The syndicate's invitation page: its code to share. One page object for the run.
// Not built yet: its page comes with the syndicate work; until then opening it does nothing.
class SyndicateInfo {
public:
    static SyndicateInfo& instance() {
        static SyndicateInfo page;
        return page;
    }

    void init() {}
};

}  // namespace sendrix
