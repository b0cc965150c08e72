#pragma once

#include <string>
#include <string_view>

// The key names of the reply forms that several scripts share. The client's records read them and the
// stand-in server writes them, so both sides take the names from here. No client code is needed to use it.
namespace sendrix::forms {

// A list row's keys stand under its prefix and row number: row 2 of prefix "h" keeps its id in "h2id".
inline std::string rowPrefix(std::string_view prefix, int row) { return std::string(prefix) + std::to_string(row); }

// Horse list: `horses` rows, row i under "h" + i. Single horse: the same keys under "h0".
inline constexpr std::string_view HorseCount = "horses";
inline constexpr std::string_view HorseRowPrefix = "h";
inline constexpr std::string_view SingleHorsePrefix = "h0";
inline constexpr std::string_view HorseKeys[] = {
    "id",           "uid",     "name",  "col1",   "col2",     "col3",     "col4",  "col5",  "age",         "rating",
    "gender",       "group",   "wins",  "places", "shows",    "cups",     "races", "prize", "currentform", "entered",
    "enteredshort", "colored", "str",   "end",    "health",   "train",    "feed",  "brush", "traint",      "feedt",
    "brusht",       "stud",    "happy", "fat",    "boosters", "nbirth",   "sad",   "treat", "treatleft",   "cond1",
    "cond2",        "cond3",   "cond4", "cond5",  "studfarm", "studcost", "uname"};
// The horse's slot items, under the horse's prefix; a reply that sends them sends `itemslots` too.
inline constexpr std::string_view HorseSlotKeys[] = {"itemslots",   "itemslot1id",    "itemslot1level", "itemslot1cond",
                                                     "itemslot2id", "itemslot2level", "itemslot2cond"};

// Item list: `items` rows, row i under "itm" + i; `hid` names the horse carrying the item (0: inventory).
inline constexpr std::string_view ItemCount = "items";
inline constexpr std::string_view ItemRowPrefix = "itm";
inline constexpr std::string_view ItemKeys[] = {"id",    "name", "cond", "type", "level", "spec1", "spec2",
                                                "spec3", "qty",  "eid",  "sid",  "slt",   "hid"};

// Races: the one race of a race-day reply under "r0"; race lists have `races` rows under "r" + i.
inline constexpr std::string_view RaceCount = "races";
inline constexpr std::string_view RaceRowPrefix = "r";
inline constexpr std::string_view SingleRacePrefix = "r0";
inline constexpr std::string_view RaceKeys[] = {"raceid", "sraceid",     "timetorace", "racelength", "trackcondition",
                                                "status", "spec1",       "spec2",      "prize1",     "prize2",
                                                "prize3", "winnerstext", "loserstext", "preq1",      "preq2"};
// Runners stand behind the race's prefix as "h" + 0..9 with no count key: a runner exists when its id is
// above 0. Each carries the horse keys and these.
inline constexpr std::string_view RunnerPrefix = "h";
inline constexpr int MaxRunners = 10;
inline constexpr std::string_view RunnerKeys[] = {"time",      "scen",     "barrier", "winodds",
                                                  "placeodds", "showodds", "jump"};

// Player: the main keys under "u0"; horses and activities without prefix; achievements under the prefix.
inline constexpr std::string_view UserPrefix = "u0";
inline constexpr std::string_view UserKeys[] = {
    "id",     "cash",   "name", "stablesize", "pic",  "big_pic", "wagered", "races",   "wins",
    "places", "shows",  "cups", "prizemoney", "fbid", "synid",   "synname", "synrank", "brush",
    "zbucks", "active", "hsl",  "hpa",        "slp",  "country", "friend"};
inline constexpr std::string_view UserHorseCount = "horses";
inline constexpr std::string_view UserHorseRowPrefix = "h";
inline constexpr std::string_view UserHorseKeys[] = {"id",     "horsename", "stud",  "studfarm", "rid",   "srid",
                                                     "gender", "prize",     "group", "color1",   "color2"};
inline constexpr std::string_view ActivityCount = "activities";
inline constexpr std::string_view ActivityRowPrefix = "a";
inline constexpr std::string_view ActivityKeys[] = {"message"};
inline constexpr std::string_view AchievementCount = "ach";
inline constexpr std::string_view AchievementRowPrefix = "ach";
inline constexpr std::string_view AchievementKeys[] = {"title", "icon", "date", "text"};

}  // namespace sendrix::forms
