#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
}

namespace sendrix {

// The register-to-access screen a temporary player meets instead of an action for registered players: an
// invitation page, and a page of what registering brings (a tap on the first page's text). Both lead to
// the registration or, back, to the town map.
class AccountNag {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init();
    static void close();
    static void undraw();
    static void clickMoreFeatures();
    static void clickRegister();

private:
    static void drawPage1();
    static void drawPage2();
    static void bottomRow(bool withSound);
};

}  // namespace sendrix
