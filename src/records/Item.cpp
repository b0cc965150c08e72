/*
 * Turns an item's id, level and remaining time into display texts, using two constant tables. Each
 * lookup goes through find by nItemID at the moment of the call, so nothing is cached and the
 * methods can be called in any order. An id outside the catalogue falls back to a fixed name or an
 * empty text instead of failing. Timed treats are split over both tables: the first names them,
 * the second holds the numbers for their description, so a new one needs a row in each.
 */
#include "records/Item.h"

#include "records/Numbers.h"

namespace sendrix {

namespace {

// GetDescription picks its source in a fixed order: timed first, then a non-zero boostPerLevel,
// then description. No row sets both timed and a boost.
struct CatalogueEntry {
    int32_t id;
    const char* name;
    const char* effect;  // for timed treats, the word in front of the time left
    const char* description;  // empty for treats with lines, saddles and shoes with a level boost
    bool timed;  // a treat whose effect shows its time left
    int boostPerLevel;  // "Trainability Boost " and this times the level
};

// Ids must stay unique, because find stops at the first match. A text that does not apply is "",
// not null, since the methods turn these pointers into std::string.
constexpr CatalogueEntry Catalogue[] = {
    {101, "Gold Plated Shoe", "Horseshoe (+Endurance)", "Bonus Endurance", false, 0},
    {102, "Carbon Fibre Shoe", "Horseshoe (+Strength)", "Bonus Strength", false, 0},
    {103, "Training Shoe", "Horseshoe (+Training)", "", false, 6},
    {104, "Fast Shoe", "Horseshoe (+Fast Conditions)", "Perform better on Fast tracks", false, 0},
    {105, "Good Shoe", "Horseshoe (+Good Conditions)", "Perform better on Good tracks", false, 0},
    {106, "Dead Shoe", "Horseshoe (+Dead Conditions)", "Perform better on Dead tracks", false, 0},
    {107, "Slow Shoe", "Horseshoe (+Slow Conditions)", "Perform better on Slow tracks", false, 0},
    {108, "Heavy Shoe", "Horseshoe (+Heavy Conditions)", "Perform better on Heavy tracks", false, 0},
    {151, "Carrot", "Carrot", "", true, 0},
    {152, "Apple", "Apple", "", true, 0},
    {153, "Watermelon", "Watermelon", "", true, 0},
    {154, "Sugar Cube", "Sugarcubes", "", true, 0},
    {155, "Birthday Cake Slice", "Birthday Cake", "", true, 0},
    {156, "Zombie Jack O'Lantern", "Zombie", "Zombie", false, 0},
    {157, "Ghost Jack O'Lantern", "Ghost", "Ghost", false, 0},
    {158, "Vampire Jack O'Lantern", "Vampire", "Vampire", false, 0},
    {159, "Candy", "Candy", "", true, 0},
    {160, "Birthday Cake Slice", "Birthday Cake", "", true, 0},
    {161, "Candy Cane", "Candy Cane", "", true, 0},
    {162, "Cookie", "Cookie", "", true, 0},
    {163, "Peppermint", "Peppermint", "", true, 0},
    {164, "Salt Lick", "Salt Lick", "", true, 0},
    {200, "Star Brush", "", "Extra Brushing Happiness", false, 0},
    {201, "Sonic Brush", "", "Extra Brushing Happiness", false, 0},
    {300, "Horse Selling License", "", "", false, 0},
    {301, "Horse Selling License", "", "", false, 0},
    {302, "Mystery Treat Bag", "",
     "Contains a selection of treats.\n\nSome rare treats can reduce your horses fatigue levels", false, 0},
    {401, "Vertical Stripe Saddle", "Saddle (+Training)", "", false, 3},
    {402, "Horizontal Stripe Saddle", "Saddle (+Training)", "", false, 3},
    {403, "Checkered Saddle", "Saddle (+Training)", "", false, 5},
    {404, "Diamond Saddle", "Saddle (+Training)", "", false, 5},
    {405, "Polkadot Saddle", "Saddle (+Training)", "", false, 5},
    {406, "Star Saddle", "Saddle (+Training)", "", false, 7},
    {407, "Heart Saddle", "Saddle (+Training)", "", false, 7},
    {408, "Flame Saddle", "Saddle (+3 Str -1 End)", "Bonus Strength\nDecrease Endurance", false, 0},
    {409, "Ice Saddle", "Saddle (+3 End -1 Str)", "Bonus Endurance\nDecrease Strength", false, 0},
    {410, "Special Halloween Saddle", "Saddle (+2 Str +2 End)", "Bonus Strength & Endurance", false, 0},
    {411, "Hardcore Saddle", "Saddle (+10% Prize Money)", "Bonus Prize Money", false, 0},
    {501, "Hot Streak Cup Invite", "Hot Streak Cup Invite", "", false, 0},
    {502, "Century Cup Invite", "Century Cup Invite", "", false, 0},
    {503, "Steady Cup Invite", "Steady Cup Invite", "", false, 0},
    {504, "Breeders Cup Invite", "Breeders Cup Invite", "", false, 0},
    {505, "Stud Cup Invite", "Stud Cup Invite", "", false, 0},
    {506, "Enhanced Cup Invite", "Enhanced Cup Invite", "", false, 0},
    {507, "Snippy Cup Invite", "Snippy Cup Invite", "", false, 0},
};

// What each timed treat does; 0 leaves a line out.
struct TreatLines {
    int32_t id;
    int hours, fatigue, happiness, trainability;
};

// Each id marked timed in the catalogue has a row here. 155 and 160 share their name and boosts
// but last 24 and 8 hours.
constexpr TreatLines Treats[] = {
    {151, 24, 0, 10, 5},   {152, 24, 0, 15, 10},  {153, 24, 0, 20, 15},  {154, 24, 0, 5, 3},
    {155, 24, 0, 100, 20}, {159, 24, 0, 100, 20}, {160, 8, 0, 100, 20},  {161, 8, 0, 20, 20},
    {162, 24, 80, 20, 20}, {163, 24, 40, 20, 15}, {164, 24, 20, 20, 10},
};

// Scans from the top. The pointer refers to constant data that lives as long as the program; null
// means an unknown id, so callers test it before reading a field.
const CatalogueEntry* find(int32_t id) {
    for (const auto& entry : Catalogue)
        if (entry.id == id) return &entry;
    return nullptr;
}

// For 163 the result is "Lasts 24 hours", "Reduce Fatigue 40", "Happiness Boost 20" and
// "Trainability Boost 15", one per line. Only the fatigue line depends on its value; the two
// boosts are written even at 0.
std::string treatDescription(int32_t id) {
    for (const auto& t : Treats) {
        if (t.id != id) continue;
        // Every length other than 24 reads as 8 hours, so a treat with a third length needs its
        // own wording here.
        std::string text = t.hours == 24 ? "Lasts 24 hours" : "Lasts 8 hours";
        if (t.fatigue) text += "\nReduce Fatigue " + std::to_string(t.fatigue);
        text += "\nHappiness Boost " + std::to_string(t.happiness);
        text += "\nTrainability Boost " + std::to_string(t.trainability);
        return text;
    }
    return "";
}

}  // namespace

// Goes by the catalogue alone; sItemName, filled from the reply, plays no part.
std::string Item::GetItemName() const {
    const CatalogueEntry* entry = find(nItemID);
    return entry ? entry->name : "Unknown Item";
}

std::string Item::GetEffect() const {
    const CatalogueEntry* entry = find(nItemID);
    if (!entry) return "";
    // The short form rounds hours up: 16201 seconds is just over 4.5 hours and shows as "Carrot
    // (5h)". From 172800 seconds on it counts days.
    if (entry->timed) return std::string(entry->effect) + " (" + Numbers::howLongUntilSecs(nTreatLeft, true) + ")";
    return entry->effect;
}

std::string Item::GetDescription() const {
    const CatalogueEntry* entry = find(nItemID);
    if (!entry) return "";
    // Has to precede the final return, because timed rows leave description empty.
    if (entry->timed) return treatDescription(nItemID);
    // The level is used as it stands, without the 1-6 limit of LevelText: a level 3 Star Saddle
    // gives 7 * 3, "Trainability Boost 21".
    if (entry->boostPerLevel) {
        // Multiplied as a real so a silly level from the server cannot overflow.
        return "Trainability Boost " + Numbers::numberToText(double(entry->boostPerLevel) * nItemLevel);
    }
    return entry->description;
}

std::string Item::LevelText() const {
    static const char* const Words[] = {"Regular", "Great", "Superior", "Classic", "Grand", "Pristine"};
    // Keeps the index inside the six words. The -1 of an active treat also ends here, with an
    // empty text.
    if (nItemLevel < 1 || nItemLevel > 6) return "";
    return Words[nItemLevel - 1];
}

std::string Item::GetNameAndLevel() const {
    std::string name = GetItemName();
    // A level of -1 shows the bare name too, while one above 6 is still printed.
    if (nItemLevel > 1) name += " L" + std::to_string(nItemLevel);
    return name;
}

}  // namespace sendrix
