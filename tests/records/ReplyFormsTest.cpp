/*
 * Holds the shared key lists against the records that read them. For each key, one record is
 * filled with it and compared, through the snapshot texts, with a record filled without it; if the
 * two are equal, the key had no effect and is named in the failure. The value "7" serves as both
 * number and text, and works only as long as it differs from what the field holds without the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordSnapshots.h"
#include "records/Items.h"
#include "records/RaceData.h"
#include "records/ReplyForms.h"
#include "records/UserData.h"

// The server writes the shared reply forms from the key lists; each key listed must reach the record that
// reads it, or the two sides have drifted apart.
namespace forms = sendrix::forms;
using sendrix::ReplyVars;

namespace {

// Two string_views cannot be joined with +, so both are copied into strings first.
std::string key(std::string_view prefix, std::string_view name) { return std::string(prefix) + std::string(name); }

}  // namespace

TEST(ReplyForms, EveryHorseKeyFillsTheRecord) {
    for (std::string_view name : forms::HorseKeys) {
        // The id is part of both replies, so the only difference between the two horses is the key
        // under test.
        if (name == "id") continue;
        sendrix::HorseData base, filled;
        ReplyVars reply = {{key(forms::SingleHorsePrefix, "id"), "5"}};
        base.populate(reply, std::string(forms::SingleHorsePrefix));
        reply.set(key(forms::SingleHorsePrefix, name), "7");
        filled.populate(reply, std::string(forms::SingleHorsePrefix));
        EXPECT_NE(snapshots::horse(filled), snapshots::horse(base)) << name;
    }
}

TEST(ReplyForms, EveryRaceAndRunnerKeyFillsTheRace) {
    const std::string race(forms::SingleRacePrefix);
    for (std::string_view name : forms::RaceKeys) {
        sendrix::RaceData filled;
        filled.populate({{key(race, name), "7"}}, race);
        EXPECT_NE(snapshots::race(filled), snapshots::race(sendrix::RaceData{})) << name;
    }
    // Using the last runner place also proves that the fill reaches as far as MaxRunners promises.
    const std::string runner = race + forms::rowPrefix(forms::RunnerPrefix, forms::MaxRunners - 1);
    for (std::string_view name : forms::RunnerKeys) {
        if (name == "scen" || name == "jump") continue;  // read by the track's runners, not the record
        sendrix::RaceData base, filled;
        // The race needs its id because runner facts are stored under it, and the runner needs one
        // to be created at all.
        ReplyVars reply = {{key(race, "raceid"), "3"}, {key(runner, "id"), "5"}};
        base.populate(reply, race);
        reply.set(key(runner, name), "7");
        filled.populate(reply, race);
        ASSERT_EQ(filled.nHorses, 1) << name;
        EXPECT_NE(snapshots::race(filled), snapshots::race(base)) << name;
    }
}

TEST(ReplyForms, EveryItemKeyFillsTheItem) {
    const std::string row = forms::rowPrefix(forms::ItemRowPrefix, 0);
    for (std::string_view name : forms::ItemKeys) {
        if (name == "hid") continue;  // routes the row instead
        // A single key is enough here, since a row is read even without an id.
        sendrix::Item filled = sendrix::Items::LoadItemFromString({{key(row, name), "7"}}, row);
        EXPECT_NE(snapshots::item(filled), snapshots::item(sendrix::Item{})) << name;
    }
}

TEST(ReplyForms, EveryUserKeyFillsThePlayer) {
    const std::string prefix(forms::UserPrefix);
    for (std::string_view name : forms::UserKeys) {
        sendrix::UserData filled;
        filled.populate({{key(prefix, name), "7"}}, prefix, 0);
        sendrix::UserData base;
        // The base goes through populate with an empty reply, so anything the fill itself changes
        // is the same on both sides.
        base.populate({}, prefix, 0);
        EXPECT_NE(snapshots::user(filled), snapshots::user(base)) << name;
    }
    const std::string row = forms::rowPrefix(forms::UserHorseRowPrefix, 0);
    for (std::string_view name : forms::UserHorseKeys) {
        sendrix::UserData base, filled;
        // Without the horse count the row would not be read, so both replies carry it together
        // with the id.
        base.populate({{std::string(forms::UserHorseCount), "1"}, {key(row, "id"), "5"}}, prefix, 0);
        filled.populate({{std::string(forms::UserHorseCount), "1"}, {key(row, "id"), "5"}, {key(row, name), "7"}},
                        prefix, 0);
        // For the id the second reply names the same key twice, so there is no clear difference to
        // ask for.
        if (name != "id") {
            EXPECT_NE(snapshots::user(filled), snapshots::user(base)) << name;
        }
    }
}
