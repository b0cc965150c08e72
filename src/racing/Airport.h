#pragma once

namespace sendrix {

// The airport, where the player picks the country to race in: one page object for the run. Its pages come
// with the airport's own work.
class Airport {
public:
    static Airport& instance() {
        static Airport airport;
        return airport;
    }

    void init() {}
};

}  // namespace sendrix
