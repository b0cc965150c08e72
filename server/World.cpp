/*
 * Fills an empty database with its starting world, then keeps it supplied with players, listings
 * and races. seedIfEmpty makes the whole first fill in one transaction: catalogue, stables and
 * horses, then listings, race records, horse states, parents and races. These steps pass results
 * on through the tables, so their order matters. The stud column links many of them: 0 is a horse
 * listed nowhere, 1 one standing at stud, 3 one for sale. createHorse is the shared way in for
 * market foals, stable horses and a new player's pair.
 */
#include "World.h"

#include "Db.h"
#include "Secrets.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

namespace server::world {
namespace {

// Times are in seconds, so any age or span given in days is multiplied by this before it meets a
// timestamp.
const int64_t Day = 24 * 3600;

struct CountrySeed {
    const char* name;
    int level;
    int travelCost;
};

// One country per early level, a second at the start, and the cup circuit at level 0.
const CountrySeed Countries[] = {
    {"Australia", 1, 0}, {"New Zealand", 1, 0},      {"Ireland", 2, 500}, {"England", 3, 1000},
    {"France", 4, 2500}, {"United States", 5, 5000}, {"Japan", 6, 10000}, {"Cup Circuit", 0, 0},
};

// The group is a centre and not a fixed value: seedIfEmpty moves each horse up to one group away
// from it.
struct StableSeed {
    const char* name;
    int group;
};

const StableSeed Stables[] = {
    {"Greywater Stables", 1}, {"Oakridge Farm", 1},  {"Thistle Down", 2}, {"Red Hollow Stud", 2},
    {"Larkspur Racing", 3},   {"Ironbark Lodge", 3}, {"Silver Fen", 1},   {"Kestrel Park", 2},
};
// Also stored as the stable_size of a computer stable, so these stables start out exactly full.
const int HorsesPerStable = 40;

// Sixteen starts and sixteen ends make 256 names, fewer than the 320 horses of the eight stables,
// so names do repeat and cannot identify a horse.
const char* const NameStarts[] = {"Misty", "Copper", "Thunder", "Silent", "Golden", "Wild",  "Lucky", "Midnight",
                                  "Rapid", "Velvet", "Storm",   "Amber",  "Dusty",  "Royal", "Brave", "Hidden"};
const char* const NameEnds[] = {"Arrow",   "Dancer", "Comet",  "River", "Echo",  "Flame",  "Spirit", "Meadow",
                                "Whisper", "Legend", "Breeze", "Rider", "Crown", "Shadow", "Blaze",  "Song"};

// Horse coats: believable browns, greys and blacks rather than any 24-bit colour.
const int64_t Coats[] = {0x5C3A21, 0x8B5A2B, 0x3B2417, 0xA0522D, 0x2B1D14, 0x9E9E9E, 0xD8CBB5, 0x1C1C1C, 0xC19A6B};

struct KindSeed {
    int id;
    const char* name;
    int type;
    int slot;
    int wears;
};

// Other code here picks kinds by number: seedHorseStates draws shoes from 101 to 108 and saddles
// from 401 to 409, and giveStarterKit hands out 104, 105, 151 and 401. Those ranges must stay free
// of gaps and of other types, and the slot given here must match the slot written with a worn
// item.
const KindSeed Kinds[] = {
    {101, "Gold Plated Shoe", 2, 2, 1},
    {102, "Carbon Fibre Shoe", 2, 2, 1},
    {103, "Training Shoe", 2, 2, 1},
    {104, "Fast Shoe", 2, 2, 1},
    {105, "Good Shoe", 2, 2, 1},
    {106, "Dead Shoe", 2, 2, 1},
    {107, "Slow Shoe", 2, 2, 1},
    {108, "Heavy Shoe", 2, 2, 1},
    {151, "Carrot", 3, 0, 0},
    {152, "Apple", 3, 0, 0},
    {153, "Watermelon", 3, 0, 0},
    {154, "Sugar Cube", 3, 0, 0},
    {155, "Birthday Cake Slice", 3, 0, 0},
    {156, "Zombie Jack O'Lantern", 3, 0, 0},
    {157, "Ghost Jack O'Lantern", 3, 0, 0},
    {158, "Vampire Jack O'Lantern", 3, 0, 0},
    {159, "Candy", 3, 0, 0},
    {160, "Birthday Cake Slice", 3, 0, 0},
    {161, "Candy Cane", 3, 0, 0},
    {162, "Cookie", 3, 0, 0},
    {163, "Peppermint", 3, 0, 0},
    {164, "Salt Lick", 3, 0, 0},
    {200, "Star Brush", 4, 0, 0},
    {201, "Sonic Brush", 4, 0, 0},
    {300, "Horse Selling License", 5, 0, 0},
    {301, "Horse Selling License", 5, 0, 0},
    {302, "Mystery Treat Bag", 6, 0, 0},
    {401, "Vertical Stripe Saddle", 1, 1, 1},
    {402, "Horizontal Stripe Saddle", 1, 1, 1},
    {403, "Checkered Saddle", 1, 1, 1},
    {404, "Diamond Saddle", 1, 1, 1},
    {405, "Polkadot Saddle", 1, 1, 1},
    {406, "Star Saddle", 1, 1, 1},
    {407, "Heart Saddle", 1, 1, 1},
    {408, "Flame Saddle", 1, 1, 1},
    {409, "Ice Saddle", 1, 1, 1},
    {410, "Special Halloween Saddle", 1, 1, 1},
    {411, "Hardcore Saddle", 1, 1, 1},
    {501, "Hot Streak Cup Invite", 7, 0, 0},
    {502, "Century Cup Invite", 7, 0, 0},
    {503, "Steady Cup Invite", 7, 0, 0},
    {504, "Breeders Cup Invite", 7, 0, 0},
    {505, "Stud Cup Invite", 7, 0, 0},
    {506, "Enhanced Cup Invite", 7, 0, 0},
    {507, "Snippy Cup Invite", 7, 0, 0},
};

// Each row of the table sets one of the two prices and leaves the other at 0.
struct StockSeed {
    int kind;
    int level;
    double cash;
    int zbucks;
    int stock;
};

const StockSeed Shop[] = {
    {101, 1, 1200, 0, 50}, {102, 1, 1200, 0, 50}, {103, 1, 900, 0, 50}, {104, 1, 600, 0, 50}, {105, 1, 600, 0, 50},
    {106, 1, 600, 0, 50},  {107, 1, 600, 0, 50},  {108, 1, 600, 0, 50}, {151, 1, 50, 0, 500}, {152, 1, 80, 0, 500},
    {153, 1, 150, 0, 200}, {154, 1, 30, 0, 500},  {200, 1, 0, 15, 20},  {401, 1, 800, 0, 30}, {402, 1, 800, 0, 30},
    {403, 2, 1500, 0, 20}, {406, 3, 0, 25, 10},
};

struct AchievementSeed {
    const char* title;
    int icon;
    const char* text;
};

const AchievementSeed Achievements[] = {
    {"First Race", 2, "Entered a horse in a race"},
    {"First Win", 17, "Won a race"},
    {"Hat Trick", 20, "Won three races"},
    {"Breeder", 4, "Bred a foal"},
    {"Trader", 5, "Sold a horse on the market"},
    {"Big Stable", 11, "Owned ten horses"},
    {"Punter", 3, "Won a bet"},
    {"Cup Winner", 7, "Won a cup race"},
    {"Socialite", 12, "Made five friends"},
    {"Syndicate Member", 19, "Joined a syndicate"},
};

// Takes only real arrays, whose length the compiler knows and which cannot be empty, so
// randomBelow is never asked for a number below 0. A pointer or a vector does not compile.
template <typename T, size_t N>
const T& pick(const T (&options)[N]) {
    return options[secrets::randomBelow(static_cast<uint32_t>(N))];
}

// Both ends are included: between(10, 60) draws below 51 and adds 10. high must not be less than
// low, or the unsigned conversion makes a huge range.
int between(int low, int high) {
    return low + static_cast<int>(secrets::randomBelow(static_cast<uint32_t>(high - low + 1)));
}

std::string randomHorseName() { return std::string(pick(NameStarts)) + " " + pick(NameEnds); }

// Prize money grows with the country's level; the cup circuit pays like level 5.
double firstPrizeFor(int level) { return 1000.0 * (level == 0 ? 5 : level) * (level == 0 ? 5 : level); }

// Shop rows refer to kinds by id, so the kinds are inserted first. Each statement is reset after
// its run so that it can be bound again for the next row.
void seedCatalogue(Db& db) {
    Statement kind(db, "INSERT INTO item_kinds(id, name, type, slot, wears) VALUES(?, ?, ?, ?, ?)");
    for (const auto& k : Kinds) {
        kind.bind(1, k.id).bind(2, k.name).bind(3, k.type).bind(4, k.slot).bind(5, k.wears).run();
        kind.reset();
    }
    Statement stock(db,
                    "INSERT INTO shop_stock(kind_id, level, cash_price, zbucks_price, stock) VALUES(?, ?, ?, ?, ?)");
    for (const auto& s : Shop) {
        stock.bind(1, s.kind).bind(2, s.level).bind(3, s.cash).bind(4, s.zbucks).bind(5, s.stock).run();
        stock.reset();
    }
    Statement ach(db, "INSERT INTO achievements(title, icon, text) VALUES(?, ?, ?)");
    for (const auto& a : Achievements) {
        ach.bind(1, a.title).bind(2, a.icon).bind(3, a.text).run();
        ach.reset();
    }
}

// The is_computer flag set here is how restockIfEmpty later finds these stables. The one name
// serves as both player name and stable name.
int64_t createComputerStable(Db& db, int64_t now, const char* name, int64_t countryId) {
    Statement s(db,
                "INSERT INTO players(name, is_computer, cash, stable_size, stable_name, country_id, created_at, "
                "last_seen_at) VALUES(?, 1, 0, ?, ?, ?, ?, ?)");
    s.bind(1, name).bind(2, HorsesPerStable).bind(3, name).bind(4, countryId).bind(5, now).bind(6, now).run();
    return db.lastInsertId();
}

// Writes the listing and the horse's mark together. The mark takes the horse out of every query
// here that asks for stud = 0, so it is not given a second listing. Without a seller the listing's
// seller_id is NULL, which stands for the market itself.
void listOnMarket(Db& db, int64_t horseId, std::optional<int64_t> sellerId, double price, int64_t now) {
    Statement s(db, "INSERT INTO market_listings(horse_id, seller_id, price, listed_at) VALUES(?, ?, ?, ?)");
    s.bind(1, horseId);
    if (sellerId)
        s.bind(2, *sellerId);
    else
        s.bindNull(2);
    s.bind(3, price).bind(4, now).run();
    Statement mark(db, "UPDATE horses SET stud = 3 WHERE id = ?");
    mark.bind(1, horseId).run();
}

// Must run before seedHorseStates, which leaves listed horses alone by looking at the mark set
// here.
void seedStock(Db& db, int64_t now, const std::vector<int64_t>& stables) {
    // The market's own newborns: unnamed and ownerless until bought.
    for (int i = 0; i < 12; ++i) {
        // Owner 0 is stored as NULL and age 0 leaves the foal uncoloured. The draw makes one foal
        // in three gender 1 and the rest gender 3. Prices run from 1500 to 6000 in steps of 250.
        int64_t foal = createHorse(db, now, 0, "Unnamed Foal", between(1, 3) == 1 ? 1 : 3, 0, 1);
        listOnMarket(db, foal, std::nullopt, 1500 + 250 * between(0, 18), now);
    }
    // A few grown horses that the computer stables sell, and their oldest stallions standing at stud.
    Statement stallions(db, "SELECT id FROM horses WHERE owner_id = ? AND gender = 3 ORDER BY born_at, id LIMIT 2");
    Statement stud(db,
                   "INSERT INTO stud_listings(horse_id, owner_id, fee, private, listed_at, until) "
                   "VALUES(?, ?, ?, 0, ?, ?)");
    Statement markStud(db, "UPDATE horses SET stud = 1 WHERE id = ?");
    Statement sellable(db, "SELECT id FROM horses WHERE owner_id = ? AND gender <> 3 ORDER BY id DESC LIMIT 1");
    for (int64_t stable : stables) {
        stallions.bind(1, stable);
        // The ids are copied out and the query reset before the loop writes to the horses table it
        // reads from.
        std::vector<int64_t> ids = stallions.integers();
        stallions.reset();
        for (int64_t id : ids) {
            // The fee lies between 1000 and 5000 in steps of 500, and the listing lasts thirty
            // days.
            stud.bind(1, id).bind(2, stable).bind(3, 500.0 * between(2, 10)).bind(4, now).bind(5, now + 30 * Day).run();
            stud.reset();
            markStud.bind(1, id).run();
            markStud.reset();
        }
        sellable.bind(1, stable);
        if (sellable.step()) {
            int64_t id = sellable.integer(0);
            sellable.reset();
            // A grown horse costs 4000 to 10000 in steps of 500; restockIfEmpty uses the same
            // formula, so keep the two alike.
            listOnMarket(db, id, stable, 4000 + 500 * between(0, 12), now);
        } else {
            sellable.reset();
        }
    }
}

// A race record that fits the horse's age: about a race every three days, places spread over the field.
void giveRaceRecord(Db& db, int64_t now) {
    Statement horses(db, "SELECT id, born_at FROM horses WHERE owner_id IS NOT NULL");
    std::vector<std::pair<int64_t, int64_t>> list;
    while (horses.step()) list.emplace_back(horses.integer(0), horses.integer(1));
    Statement record(db,
                     "UPDATE horses SET races = ?, wins = ?, places = ?, shows = ?, prize = ?, "
                     "current_form = ? WHERE id = ?");
    for (auto [id, bornAt] : list) {
        // Whole days are divided by three: a horse 20 days old gets 6 races, one of 2 days gets
        // none and is skipped, keeping the record it was created with.
        int races = static_cast<int>((now - bornAt) / Day / 3);
        if (races <= 0) continue;
        int wins = 0, places = 0, shows = 0;
        std::string form;
        for (int r = 0; r < races; ++r) {
            int position = between(1, 6);
            wins += position == 1;
            places += position == 2;
            shows += position == 3;
            // The form line holds the last five finishes, the newest last.
            if (r >= races - 5) form += (form.empty() ? "" : "-") + std::to_string(position);
        }
        // The prize follows from the drawn finishes, so the figures agree: two wins and one second
        // place make 2400.
        double prize = 1000.0 * wins + 400.0 * places + 200.0 * shows;
        record.bind(1, races).bind(2, wins).bind(3, places).bind(4, shows).bind(5, prize).bind(6, form);
        record.bind(7, id).run();
        record.reset();
    }
}

// Every state a stall or a horse screen can show exists somewhere among the computer stables from the start:
// newborns, foals on their way, horses away at the stud farm, in the freezer, hurt, worn out, fed and trained
// already, on a treat, boosted, carrying a birth pill, saddled and shod. Stud and sale listings come from
// seedStock and race entries from scheduleRaces.
void seedHorseStates(Db& db, int64_t now, int64_t stable) {
    // Each state goes to the first horse that is still plain (at home, no state yet); gender 0 takes any mare
    // or gelding, so the stallions standing at stud keep their place.
    std::vector<std::pair<int64_t, int>> plain;
    // Listed horses are left out, and the order by id makes take() hand out the oldest rows first.
    Statement horses(db, "SELECT id, gender FROM horses WHERE owner_id = ? AND stud = 0 ORDER BY id");
    horses.bind(1, stable);
    while (horses.step()) plain.emplace_back(horses.integer(0), static_cast<int>(horses.integer(1)));
    // Finds the first horse that fits and removes it from the list, so no horse receives two
    // states. When none is left it returns nothing and the caller skips that state.
    auto take = [&](int gender) -> std::optional<int64_t> {
        for (auto it = plain.begin(); it != plain.end(); ++it) {
            if (gender == 0 ? it->second == 3 : it->second != gender) continue;
            int64_t id = it->first;
            plain.erase(it);
            return id;
        }
        return std::nullopt;
    };
    // The assignments are pasted into the SQL, so they must be fixed text from this function; the
    // values are bound. Their order must match the question marks, and the id takes the next
    // number: with two values it is parameter 3.
    auto give = [&](int gender, const char* assignments, std::initializer_list<int64_t> values) {
        auto id = take(gender);
        if (!id) return;
        Statement s(db, (std::string("UPDATE horses SET ") + assignments + " WHERE id = ?").c_str());
        int i = 1;
        for (int64_t v : values) s.bind(i++, v);
        s.bind(i, *id).run();
    };
    give(0, "born_at = ?, races = 0, wins = 0, places = 0, shows = 0, prize = 0, current_form = ''", {now});
    // Birth lies 24 to 47 hours ahead. The same moment goes into born_at and studfarm_until, and
    // the record is cleared because giveRaceRecord has already filled it for the horse's former
    // age.
    int64_t due = now + Day + between(0, 23) * 3600;
    give(0,
         "born_at = ?, studfarm_until = ?, races = 0, wins = 0, places = 0, shows = 0, prize = 0, "
         "current_form = ''",
         {due, due});
    give(1, "studfarm_until = ?", {now + between(2, 10) * 3600});
    give(0, "frozen_at = ?", {now - between(1, 20) * Day});
    give(0, "health = ?, happy = ?", {between(15, 40), between(30, 60)});
    give(0, "fatigue = ?, happy = ?", {between(3, 10), between(50, 80)});
    give(0, "feed_ready_at = ?, train_ready_at = ?, brush_ready_at = ?",
         {now + between(1, 8) * 3600, now + between(1, 4) * 3600, now + between(10, 60) * 60});
    give(0, "treat = ?, treat_until = ?", {between(1, 5), now + between(2, 23) * 3600});
    give(0, "boosters = ?", {between(1, 5)});
    give(1, "next_birth = ?", {between(1, 2)});

    Statement item(db,
                   "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3, horse_id, slot) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement saddled(db, "UPDATE horses SET saddle_type = ?, col3 = ?, col4 = ?, col5 = ? WHERE id = ?");
    const int64_t SaddleColours[] = {0xB22222, 0x1E3A8A, 0x166534, 0xF5F5F5, 0xEAB308, 0x111111};
    for (int n = 0; n < 3; ++n) {
        auto horse = take(0);
        if (!horse) break;
        // Both kinds are drawn in each round, but the shoe is used in the first one only.
        int saddle = between(401, 409), shoe = between(101, 108);
        int64_t cloth = pick(SaddleColours), number = pick(SaddleColours), pattern = pick(SaddleColours);
        item.bind(1, stable).bind(2, saddle).bind(3, between(1, 3)).bind(4, between(40, 100));
        item.bind(5, cloth).bind(6, number).bind(7, pattern).bind(8, *horse).bind(9, 1).run();
        item.reset();
        // The saddle's kind and three colours are stored twice, in the item row and on the horse,
        // so both writes must carry the same values.
        saddled.bind(1, saddle).bind(2, cloth).bind(3, number).bind(4, pattern).bind(5, *horse).run();
        saddled.reset();
        // Only the first of them is shod too, so a saddle without a shoe shows as well.
        if (n > 0) continue;
        item.bind(1, stable).bind(2, shoe).bind(3, 1).bind(4, between(40, 100));
        item.bindNull(5).bindNull(6).bindNull(7).bind(8, *horse).bind(9, 2).run();
        item.reset();
    }
}

// A few horses of each computer stable with parents and grandparents from the same stable, older than they
// are, so a lineage can be followed two generations up.
void seedLineage(Db& db, int64_t now, int64_t stable) {
    // Takes the three youngest horses already born. The foal still on its way has a born_at in the
    // future and is left out.
    Statement young(db,
                    "SELECT id, born_at FROM horses WHERE owner_id = ? AND born_at <= ? AND sire_id IS NULL "
                    "ORDER BY born_at DESC, id LIMIT 3");
    young.bind(1, stable).bind(2, now);
    std::vector<std::pair<int64_t, int64_t>> children;
    while (young.step()) children.emplace_back(young.integer(0), young.integer(1));
    Statement parent(db,
                     "SELECT id, born_at FROM horses WHERE owner_id = ? AND gender IN (?, ?) AND born_at < ? "
                     "ORDER BY random() LIMIT 1");
    Statement link(db, "UPDATE horses SET sire_id = ?, dam_id = ? WHERE id = ?");
    // A sire is a stallion or a gelding gelded since; a dam a mare. Both at least two days older.
    auto pick = [&](bool sire, int64_t childBornAt) -> std::optional<std::pair<int64_t, int64_t>> {
        // The previous lookup may still stand on its row, so the statement is reset before it is
        // bound again.
        parent.reset();
        parent.bind(1, stable).bind(2, sire ? 3 : 1).bind(3, sire ? 2 : 1).bind(4, childBornAt - 2 * Day);
        if (!parent.step()) return std::nullopt;
        return std::make_pair(parent.integer(0), parent.integer(1));
    };
    // Links both parents or neither: if a sire or a dam cannot be found, the child stays as it was
    // and the empty result ends that line.
    auto giveParents = [&](int64_t child, int64_t bornAt) -> std::vector<std::pair<int64_t, int64_t>> {
        auto sire = pick(true, bornAt), dam = pick(false, bornAt);
        if (!sire || !dam) return {};
        link.reset();
        link.bind(1, sire->first).bind(2, dam->first).bind(3, child).run();
        return {*sire, *dam};
    };
    // The inner loop gives each parent parents of its own, which makes the second generation. A
    // parent drawn for several children has its own parents drawn again, and the last pair stands.
    // Since each parent is more than two days older than its child, no horse can become its own
    // ancestor.
    for (auto [child, bornAt] : children)
        for (auto [parentId, parentBornAt] : giveParents(child, bornAt)) giveParents(parentId, parentBornAt);
}

}  // namespace

// Sales and stud offers are checked separately, and each is refilled only when the computer
// stables have none left. Players' own listings do not count, and neither do private or expired
// stud offers.
void restockIfEmpty(Db& db, int64_t now) {
    Statement stables(db, "SELECT id FROM players WHERE is_computer = 1 ORDER BY id");
    std::vector<int64_t> ids = stables.integers();
    Statement listed(db,
                     "SELECT (SELECT COUNT(*) FROM market_listings m JOIN players p ON p.id = m.seller_id "
                     "WHERE p.is_computer = 1), (SELECT COUNT(*) FROM stud_listings s JOIN players p "
                     "ON p.id = s.owner_id WHERE p.is_computer = 1 AND s.private = 0 AND s.until > ?)");
    listed.bind(1, now);
    if (!listed.step()) return;
    bool noSales = listed.integer(0) == 0, noStuds = listed.integer(1) == 0;
    // Horses at home and free: born, not away, listed nowhere and entered in no race still to be run.
    Statement available(db,
                        "SELECT id FROM horses h WHERE owner_id = ?1 AND gender IN (?2, ?3) AND stud = 0 "
                        "AND born_at <= ?4 - 86400 AND studfarm_until <= ?4 AND frozen_at IS NULL AND NOT EXISTS "
                        "(SELECT 1 FROM runners r JOIN races x ON x.id = r.race_id WHERE r.horse_id = h.id "
                        "AND x.status < 4) ORDER BY random() LIMIT ?5");
    Statement stud(db,
                   "INSERT INTO stud_listings(horse_id, owner_id, fee, private, listed_at, until) "
                   "VALUES(?, ?, ?, 0, ?, ?)");
    Statement markStud(db, "UPDATE horses SET stud = 1 WHERE id = ?");
    // Two genders are always bound, so a search for one passes it twice. The result is copied out
    // before the caller marks the horses, and a stable with too few free ones simply gives fewer.
    auto freeHorses = [&](int64_t stable, int genderA, int genderB, int count) {
        available.reset();
        available.bind(1, stable).bind(2, genderA).bind(3, genderB).bind(4, now).bind(5, count);
        std::vector<int64_t> out;
        while (available.step()) out.push_back(available.integer(0));
        return out;
    };
    for (int64_t stable : ids) {
        if (noSales)
            for (int64_t horse : freeHorses(stable, 1, 2, 1))
                listOnMarket(db, horse, stable, 4000 + 500 * between(0, 12), now);
        if (!noStuds) continue;
        for (int64_t horse : freeHorses(stable, 3, 3, 2)) {
            stud.reset();
            stud.bind(1, horse).bind(2, stable).bind(3, 500.0 * between(2, 10)).bind(4, now).bind(5, now + 30 * Day);
            stud.run();
            markStud.reset();
            // The mark keeps a horse just offered from being picked again by the next search,
            // which asks for stud = 0.
            markStud.bind(1, horse).run();
        }
    }
}

std::string pickHorseName() { return randomHorseName(); }

// A negative hair or body colour means a random coat. The age is turned into a birth time before
// now, and age 0 also leaves colored at 0. Returns the id of the new row, which callers need for
// listings.
int64_t createHorse(Db& db, int64_t now, int64_t ownerId, const std::string& name, int gender, int ageDays, int group,
                    int64_t hair, int64_t body) {
    Statement s(db,
                "INSERT INTO horses(owner_id, name, colored, col1, col2, born_at, gender, grp, rating, strength, "
                "endurance, cond1, cond2, cond3, cond4, cond5, created_at) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (ownerId > 0)
        s.bind(1, ownerId);
    else
        s.bindNull(1);
    // Stronger groups start stronger; every horse likes one track and may dislike another.
    int base = 100 + 40 * (group - 1);
    // The two draws are independent and may coincide; the liking then wins and the horse dislikes
    // no track. For likes 2 and dislikes 5 the five values are 2, 3, 2, 2, 1.
    int likes = between(1, 5), dislikes = between(1, 5);
    s.bind(2, name)
        .bind(3, ageDays > 0 ? 1 : 0)
        .bind(4, hair >= 0 ? hair : pick(Coats))
        .bind(5, body >= 0 ? body : pick(Coats))
        .bind(6, now - static_cast<int64_t>(ageDays) * Day)
        .bind(7, gender)
        .bind(8, group)
        .bind(9, 20 * group + between(0, 20))
        .bind(10, base + between(0, 60))
        .bind(11, base + between(0, 60));
    // The five conditions are parameters 12 to 16, right after endurance at 11. The base above is
    // 100, 140 or 180 for groups 1 to 3, so strength in group 2 lies between 140 and 200.
    for (int c = 1; c <= 5; ++c) s.bind(11 + c, c == likes ? 3 : (c == dislikes ? 1 : 2));
    s.bind(17, now).run();
    return db.lastInsertId();
}

int64_t createPlayer(Db& db, int64_t now, const std::string& name, const std::string& email, bool temporary) {
    // The new player starts in the level 1 country with the lowest id, or with no country when
    // there is none.
    auto country = db.queryInt("SELECT id FROM countries WHERE level = ? ORDER BY id LIMIT 1", 1);
    Statement s(db,
                "INSERT INTO players(name, email, is_temporary, cash, zbucks, stable_size, country_id, created_at, "
                "last_seen_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, name);
    if (email.empty())
        s.bindNull(2);
    else
        s.bind(2, email);
    s.bind(3, temporary ? 1 : 0).bind(4, StarterCash).bind(5, StarterTokens).bind(6, StarterStalls);
    if (country)
        s.bind(7, *country);
    else
        s.bindNull(7);
    s.bind(8, now).bind(9, now).run();
    // Read before the horses are created, because their inserts change the last insert id.
    int64_t id = db.lastInsertId();
    // A mare and a stallion, old enough to train and race, so the first stable is one to play with at once.
    // Each has a name and a coat of its own, so the two stalls never look like one horse twice.
    std::string mareName = randomHorseName(), stallionName = randomHorseName();
    while (stallionName == mareName) stallionName = randomHorseName();
    const auto coats = static_cast<uint32_t>(std::size(Coats));
    uint32_t mareCoat = secrets::randomBelow(coats);
    // Adding 1 to 8 modulo the nine coats can never come back to the mare's own. With mare coat 8,
    // a draw of 0 gives coat 0 and a draw of 7 gives coat 7. Only the body colours are kept apart;
    // the hair may match.
    uint32_t stallionCoat = (mareCoat + 1 + secrets::randomBelow(coats - 1)) % coats;
    createHorse(db, now, id, mareName, 1, StarterHorseAgeDays, 1, pick(Coats), Coats[mareCoat]);
    createHorse(db, now, id, stallionName, 3, StarterHorseAgeDays, 1, pick(Coats), Coats[stallionCoat]);
    return id;
}

// Returns true only when the kit was really handed out.
bool giveStarterKit(Db& db, int64_t playerId) {
    Statement given(db, "INSERT OR IGNORE INTO starter_kits(player_id) VALUES(?)");
    given.bind(1, playerId).run();
    // The ignored insert changes no row when the player is already marked. The mark is written
    // before the holdings are checked, so a player refused for owning something is not given a kit
    // on a later call either.
    if (db.changes() == 0) return false;
    // A player who already holds something (bought, or given by an administrator) needs no kit.
    Statement holds(db,
                    "SELECT (SELECT COUNT(*) FROM items WHERE owner_id = ?1) + "
                    "(SELECT COUNT(*) FROM item_stacks WHERE owner_id = ?1)");
    holds.bind(1, playerId);
    if (!holds.step() || holds.integer(0) > 0) return false;
    Statement item(db,
                   "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3) "
                   "VALUES(?, ?, 1, 100, ?, ?, ?)");
    item.bind(1, playerId).bind(2, 401).bind(3, 0x1E3A8A).bind(4, 0xF5F5F5).bind(5, 0xEAB308).run();
    for (int shoe : {104, 105}) {
        item.reset();
        item.bind(1, playerId).bind(2, shoe).bindNull(3).bindNull(4).bindNull(5).run();
    }
    Statement treats(db, "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(?, 151, 3)");
    treats.bind(1, playerId).run();
    return true;
}

// Extends each country's schedule from its last race up to ScheduleAheadSeconds from now. It can
// be called again at any time: a country already planned that far gets no new race.
void scheduleRaces(Db& db, int64_t now) {
    Statement countries(db, "SELECT id, level FROM countries ORDER BY id");
    std::vector<std::pair<int64_t, int>> list;
    while (countries.step()) list.emplace_back(countries.integer(0), static_cast<int>(countries.integer(1)));

    Statement last(db, "SELECT MAX(starts_at), MAX(short_id) FROM races WHERE country_id = ?");
    Statement add(db,
                  "INSERT INTO races(country_id, short_id, starts_at, length, track_condition, status, spec1, prize1, "
                  "prize2, prize3, preq1, preq2, entry_fee) VALUES(?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)");
    for (auto [countryId, level] : list) {
        last.bind(1, countryId);
        // MAX over no races still yields one row, holding NULLs, so the isNull tests below and not
        // the result of step() tell a new country apart.
        last.step();
        int64_t at = last.isNull(0) ? now + 10 * 60 : last.integer(0) + RaceEverySeconds;
        // After a long pause the schedule restarts from now rather than filling the hours nobody was there for.
        if (at < now) at = now + 10 * 60;
        // Numbers go on from the highest one used, starting at 100. They also choose the race
        // type: number 101 is special 2 in an ordinary country and 31 in the cup circuit.
        int64_t shortId = last.isNull(1) ? 100 : last.integer(1) + 1;
        last.reset();
        for (; at <= now + ScheduleAheadSeconds; at += RaceEverySeconds, ++shortId) {
            // Open races and the three group races in turn; the cup circuit runs the cups.
            int special = level == 0 ? 30 + static_cast<int>(shortId % 4) : 1 + static_cast<int>(shortId % 4);
            // At level 3 the first prize is 9000, so second and third get 3600 and 1800 and the
            // entry fee is 450.
            double prize = firstPrizeFor(level);
            add.bind(1, countryId).bind(2, shortId).bind(3, at).bind(4, 1000 + 200 * between(0, 7));
            add.bind(5, between(1, 5)).bind(6, special).bind(7, prize).bind(8, prize * 0.4).bind(9, prize * 0.2);
            // preq1 grows with the square of the level above 1, giving 2500 at level 2 and 10000
            // at level 3. Level 1 and the cup circuit have 0 here and 25000 in preq2.
            add.bind(10, level <= 1 ? 0.0 : 2500.0 * (level - 1) * (level - 1));
            add.bind(11, level <= 1 ? 25000.0 : 0.0).bind(12, prize * 0.05).run();
            add.reset();
            // The field is filled when betting opens, so computer horses are not tied up hours ahead.
        }
    }
}

// The mark and the data share one transaction, so a run that fails halfway does not commit the
// mark, and the next call starts afresh.
void seedIfEmpty(Db& db, int64_t now) {
    if (db.meta("seeded")) return;
    Transaction tx(db);
    Statement country(db, "INSERT INTO countries(name, level, travel_cost) VALUES(?, ?, ?)");
    for (const auto& c : Countries) {
        country.bind(1, c.name).bind(2, c.level).bind(3, c.travelCost).run();
        country.reset();
    }
    seedCatalogue(db);
    std::vector<int64_t> stables;
    int64_t countryCount = static_cast<int64_t>(std::size(Countries));
    for (size_t i = 0; i < std::size(Stables); ++i) {
        // Counts on the countries having received ids from 1 upwards in insertion order; the
        // remainder wraps round if there are more stables than countries.
        int64_t stable = createComputerStable(db, now, Stables[i].name, 1 + static_cast<int64_t>(i) % countryCount);
        stables.push_back(stable);
        for (int h = 0; h < HorsesPerStable; ++h) {
            // A mix of groups around the stable's own and of ages; the three genders in equal parts, so every
            // stable has the mares, geldings and stallions its stud listings and horse states are given to.
            int group = std::clamp(Stables[i].group + between(-1, 1), 1, 3);
            // Forty horses make 14 mares, 13 geldings and 13 stallions. seedHorseStates uses up to
            // 13 of the first two kinds and seedStock sells one, so a much smaller stable would
            // leave some states out.
            int gender = 1 + h % 3;
            createHorse(db, now, stable, randomHorseName(), gender, between(2, 40), group);
        }
    }
    // Horses must exist before this step, and giveRaceRecord has to come before the horse states
    // so that the newborn and the foal on its way end with an empty record.
    seedStock(db, now, stables);
    giveRaceRecord(db, now);
    for (int64_t stable : stables) seedHorseStates(db, now, stable);
    // Follows the horse states because they move two birth dates in each stable; the other way
    // round, a horse already linked as a parent could be turned into a newborn.
    for (int64_t stable : stables) seedLineage(db, now, stable);
    scheduleRaces(db, now);
    db.setMeta("seeded", "1");
    tx.commit();
}

}  // namespace server::world
