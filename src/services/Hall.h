#pragma once

#include <string>

namespace sendrix {

// Not built yet: the city hall, as a place or as a pop-up on one of its pages.
class Hall {
public:
    static inline bool onStage = false;

    static void init(bool bPopup = false, const std::string& startPage = "ShopItems") { (void)bPopup, (void)startPage; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
