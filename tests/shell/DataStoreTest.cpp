/*
 * Checks what is kept on the device between runs and what the game starts with when keys are
 * absent. Tests write through DataStore or straight into the device's store, call restart so the
 * values are read back, and then look at the game and its static settings. Because those settings
 * are static, a value proves that it was stored only after a restart, which is why the write tests
 * restart or read the device directly before checking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTest.h"

using sendrix::DataStore;
using sendrix::Game;
using Value = platform::KeyValueStore::Value;

namespace {

class DataStoreTest : public ShellTest {
protected:
    // Writes keys straight into the device's store, as an earlier run would have left them.
    void leftByEarlierRun(std::vector<std::pair<std::string, Value>> values) { ASSERT_TRUE(onDevice()->set(values)); }
};

TEST_F(DataStoreTest, FreshInstallStartsWithEverythingAtItsFirstValueOnEverySystem) {
    for (const char* system : {"desktop", "android", "ios"}) {
        SCOPED_TRACE(system);
        platform::Device::main().setSystem(system);
        restart();
        EXPECT_EQ(game->sToken, "");
        EXPECT_EQ(game->sUsername, "");
        EXPECT_EQ(game->nAccountMode, 0);
        EXPECT_EQ(game->performance, 1);
        EXPECT_EQ(sendrix::Tutorial::nTutorialStep, 0);
        EXPECT_FALSE(sendrix::Sounds::muted);
        EXPECT_TRUE(DataStore::blockList.empty());
        EXPECT_FALSE(Game::sLoggedInVersion.has_value());
        // With an empty store the three preferences are on everywhere, iOS included. This differs
        // from a store that has other keys but lacks these.
        EXPECT_TRUE(Game::bDailyBonus && Game::bRaceResults && Game::bNewbornArrival);
    }
}

TEST_F(DataStoreTest, MissingPreferencesAreOffOnIOSAndOnElsewhereWhileStoredOnesStay) {
    // One unrelated key is enough to make this an earlier install and not a fresh one, so the rule
    // for missing preferences applies.
    leftByEarlierRun({{"username", std::string("Rider")}});
    struct Case {
        const char* system;
        bool missingGives;
    };
    for (auto c : {Case{"ios", false}, Case{"android", true}, Case{"desktop", true}}) {
        SCOPED_TRACE(c.system);
        platform::Device::main().setSystem(c.system);
        restart();
        EXPECT_EQ(Game::bDailyBonus, c.missingGives);
        EXPECT_EQ(Game::bRaceResults, c.missingGives);
        EXPECT_EQ(Game::bNewbornArrival, c.missingGives);
    }
    // The third preference is left out on purpose. In the same load the two stored values must win
    // on every system, while the missing one still follows the system.
    leftByEarlierRun({{"bDailyBonus", false}, {"bRaceResults", true}});
    for (const char* system : {"ios", "android", "desktop"}) {
        SCOPED_TRACE(system);
        platform::Device::main().setSystem(system);
        restart();
        EXPECT_FALSE(Game::bDailyBonus);
        EXPECT_TRUE(Game::bRaceResults);
        EXPECT_EQ(Game::bNewbornArrival, std::string(system) != "ios");
    }
}

TEST_F(DataStoreTest, AStoreWithOnlyTheSoundSettingLoadsTheRestAsAbsent) {
    // The store is not empty here, so each missing key has to fall back on its own and not through
    // the path of a fresh install.
    leftByEarlierRun({{"muted", true}});
    restart();
    EXPECT_TRUE(sendrix::Sounds::muted);
    EXPECT_EQ(game->sToken, "");
    EXPECT_EQ(game->sUsername, "");
    EXPECT_EQ(game->performance, 1);
    EXPECT_EQ(game->sFBToken, "");
    EXPECT_EQ(DataStore::emailAddress, "");
    EXPECT_FALSE(Game::sLoggedInVersion.has_value());
}

TEST_F(DataStoreTest, AccountModeStoredAsZeroOrAbsentReadsAsZero) {
    leftByEarlierRun({{"token", std::string("t")}});
    restart();
    EXPECT_EQ(game->nAccountMode, 0);
    // Zero comes after 2, so a stored 0 must replace an earlier mode and must not be passed over
    // as if the key were absent.
    for (int stored : {2, 0, 1}) {
        leftByEarlierRun({{"accountmode", double(stored)}});
        restart();
        EXPECT_EQ(game->nAccountMode, stored);
    }
}

TEST_F(DataStoreTest, EveryWriteSurvivesARestart) {
    // Set before the calls below, which carry it into the store; it has no save call of its own in
    // this test.
    game->performance = 0.25;
    DataStore::setUserData("tok-1", "Rider");
    // This call stores a token as well, so tok-2 replaces the tok-1 written just before, while the
    // name Rider stays.
    DataStore::setFBAuthToken("fb-9", "tok-2");
    DataStore::emailAddress = "rider@example.org";
    DataStore::saveLoggedIn();
    game->nAccountMode = 2;
    DataStore::saveAccountMode(*game);
    Game::bDailyBonus = false;
    Game::bNewbornArrival = false;
    DataStore::setUserSettings();
    DataStore::storedMutedSetting(true);
    DataStore::setTutorialStep(7);

    restart();
    EXPECT_EQ(game->sToken, "tok-2");
    EXPECT_EQ(game->sUsername, "Rider");
    EXPECT_EQ(game->performance, 0.25);
    EXPECT_EQ(game->sFBToken, "fb-9");
    EXPECT_EQ(DataStore::emailAddress, "rider@example.org");
    EXPECT_EQ(Game::sLoggedInVersion, sendrix::Config::sVersion);
    EXPECT_EQ(game->nAccountMode, 2);
    EXPECT_FALSE(Game::bDailyBonus);
    // This preference was not changed, so it shows that storing the three together does not switch
    // it off.
    EXPECT_TRUE(Game::bRaceResults);
    EXPECT_FALSE(Game::bNewbornArrival);
    EXPECT_TRUE(sendrix::Sounds::muted);
    EXPECT_EQ(sendrix::Tutorial::nTutorialStep, 7);
}

TEST_F(DataStoreTest, ClearingTheTokenKeepsEveryOtherKey) {
    game->performance = 0.25;
    DataStore::setUserData("tok-1", "Rider");
    DataStore::emailAddress = "rider@example.org";
    DataStore::saveLoggedIn();
    game->nAccountMode = 2;
    DataStore::saveAccountMode(*game);

    DataStore::clearUserData();
    auto device = onDevice();
    // The key stays in the store with empty text. Had it been removed, the fallback "absent" would
    // come back instead.
    EXPECT_EQ(device->text("token", "absent"), "");
    EXPECT_EQ(device->text("username"), "Rider");
    EXPECT_EQ(device->number("performance"), 0.25);
    EXPECT_EQ(device->text("emailAddress"), "rider@example.org");
    EXPECT_EQ(device->text("sLoggedInVersion"), sendrix::Config::sVersion);
    EXPECT_EQ(device->number("accountmode"), 2);
}

TEST_F(DataStoreTest, NonsenseSpeedFactorKeepsTheFirstOne) {
    // Zero, a negative number and NaN are refused on loading, and the game keeps its starting
    // factor of 1.
    for (double stored : {0.0, -1.0, std::nan("")}) {
        leftByEarlierRun({{"performance", stored}});
        restart();
        EXPECT_EQ(game->performance, 1) << stored;
    }
}

TEST_F(DataStoreTest, BlockListTogglesOnePlayerAndSurvivesRestarts) {
    DataStore::addBlockList(12);
    DataStore::addBlockList(30);
    DataStore::addBlockList(7);
    // Ids are kept in the order they were added, joined by commas.
    EXPECT_EQ(onDevice()->text("blockList"), "12,30,7");

    restart();
    EXPECT_EQ(DataStore::blockList, (std::vector<std::string>{"12", "30", "7"}));
    EXPECT_TRUE(DataStore::inBlockList(12));
    EXPECT_TRUE(DataStore::inBlockList(std::string("12")));
    // Whole entries are compared: 1 is not blocked although 12 begins with it.
    EXPECT_FALSE(DataStore::inBlockList(1));

    DataStore::addBlockList(30);  // the profile's "UNBLOCK"
    restart();
    EXPECT_EQ(DataStore::blockList, (std::vector<std::string>{"12", "7"}));
    EXPECT_FALSE(DataStore::inBlockList(30));

    // Adding an id that is already listed removes it, so these two calls empty the list.
    DataStore::addBlockList(12);
    DataStore::addBlockList(7);
    EXPECT_EQ(onDevice()->text("blockList", "absent"), "");
    // Empty text has to load as no entries, not as one entry with an empty name.
    restart();
    EXPECT_TRUE(DataStore::blockList.empty());
}

}  // namespace
