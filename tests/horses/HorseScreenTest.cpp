#include <gtest/gtest.h>

#include "HorseFixture.h"

using namespace sendrix;

TEST_F(HorseTest, LookOwn) {
    open(horse());
    screen.driver().screenshot("horse-own");
    HorseSelect::init({&horse(), &horse({{"id", "322"}, {"name", "Misty Dancer"}, {"gender", "1"}})}, {}, "RaceEntry", "Race #12 - Open\n", "Group 1, 1200m");
    show();
    screen.driver().screenshot("picker");
    HorseSelect::close();
    Train::init();
    show();
    screen.driver().screenshot("train");
}

