#pragma once

namespace sendrix {

// Not built yet: the airport, where the player picks the country to race in (one page object for the run).
class Airport {
public:
    static Airport& instance() {
        static Airport airport;
        return airport;
    }

    void init() {}
};

}  // namespace sendrix
