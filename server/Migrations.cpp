#include "Migrations.h"

#include "Db.h"

#include <iterator>
#include <string>

namespace server {
namespace {

// Times are whole seconds: `*_at` and `*_until` columns hold game time (see GameClock) unless they guard a login
// (sessions, mail keys, login failures), which follow the real clock so that --time-scale cannot age a password.
const char* const Steps[] = {
    // 1: the whole game's world.
    R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);

CREATE TABLE countries (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    level INTEGER NOT NULL,             -- 0 cup circuit, 1 Beginners ... 13 Grand Ascendant
    travel_cost INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE syndicates (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    code TEXT NOT NULL UNIQUE,          -- the invitation code players share
    admin_id INTEGER,
    created_at INTEGER NOT NULL
);

CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    email TEXT UNIQUE COLLATE NOCASE,   -- NULL for a temporary player
    password_hash TEXT,                 -- argon2id string; NULL until the activation page sets one
    is_temporary INTEGER NOT NULL DEFAULT 0,
    is_computer INTEGER NOT NULL DEFAULT 0,
    activated_at INTEGER,
    banned INTEGER NOT NULL DEFAULT 0,
    cash REAL NOT NULL DEFAULT 0,
    zbucks INTEGER NOT NULL DEFAULT 0,
    stable_size INTEGER NOT NULL DEFAULT 2,
    stable_name TEXT,
    country_id INTEGER REFERENCES countries(id),
    brush_level INTEGER NOT NULL DEFAULT 0,
    science_pass_until INTEGER NOT NULL DEFAULT 0,
    seller_licence_until INTEGER NOT NULL DEFAULT 0,
    analyser_until INTEGER NOT NULL DEFAULT 0,
    stable_hand_until INTEGER NOT NULL DEFAULT 0,
    fbid TEXT,
    wagered REAL NOT NULL DEFAULT 0,
    prize_money REAL NOT NULL DEFAULT 0,
    races INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    places INTEGER NOT NULL DEFAULT 0,
    shows INTEGER NOT NULL DEFAULT 0,
    cups INTEGER NOT NULL DEFAULT 0,
    syndicate_id INTEGER REFERENCES syndicates(id) ON DELETE SET NULL,
    syndicate_rank INTEGER NOT NULL DEFAULT 0,
    tutorial_step INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    last_seen_at INTEGER NOT NULL
);

-- A device's network hardware addresses, so a temporary player resumes on the same device.
CREATE TABLE device_addresses (
    address TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE
);

CREATE TABLE sessions (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    token_hash BLOB NOT NULL UNIQUE,    -- only the hash: a copied database yields no usable login
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE INDEX sessions_player ON sessions(player_id);

-- Activation and password-reset links; the key itself only ever exists in the mail.
CREATE TABLE mail_keys (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    key_hash BLOB NOT NULL UNIQUE,
    purpose TEXT NOT NULL CHECK (purpose IN ('activate', 'reset')),
    expires_at INTEGER NOT NULL,
    used_at INTEGER
);

CREATE TABLE login_failures (
    address TEXT PRIMARY KEY COLLATE NOCASE,
    failures INTEGER NOT NULL,
    window_start INTEGER NOT NULL
);

-- Server texts waiting for the player's next reply (`message`/`msgtype`).
CREATE TABLE messages (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    type INTEGER NOT NULL,              -- the dialog's icon number
    created_at INTEGER NOT NULL
);
CREATE INDEX messages_player ON messages(player_id, id);

CREATE TABLE horses (
    id INTEGER PRIMARY KEY,
    owner_id INTEGER REFERENCES players(id) ON DELETE SET NULL,   -- NULL: a horse without owner
    name TEXT NOT NULL,
    colored INTEGER NOT NULL DEFAULT 0,
    col1 INTEGER NOT NULL,              -- hair
    col2 INTEGER NOT NULL,              -- body
    col3 INTEGER NOT NULL DEFAULT 0,    -- saddle background
    col4 INTEGER NOT NULL DEFAULT 16777215,
    col5 INTEGER NOT NULL DEFAULT 0,
    saddle_type INTEGER NOT NULL DEFAULT 0,
    born_at INTEGER NOT NULL,           -- age in days is derived from it; in the future for an unborn foal
    gender INTEGER NOT NULL CHECK (gender IN (1, 2, 3)),
    grp INTEGER NOT NULL DEFAULT 1,
    rating INTEGER NOT NULL DEFAULT 0,
    races INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    places INTEGER NOT NULL DEFAULT 0,
    shows INTEGER NOT NULL DEFAULT 0,
    cups INTEGER NOT NULL DEFAULT 0,
    prize REAL NOT NULL DEFAULT 0,
    current_form TEXT NOT NULL DEFAULT '',
    strength INTEGER NOT NULL,          -- tenths
    endurance INTEGER NOT NULL,         -- tenths
    health INTEGER NOT NULL DEFAULT 100,
    happy INTEGER NOT NULL DEFAULT 100,
    fatigue REAL NOT NULL DEFAULT 100,  -- rested level: 100 fully rested
    feed_ready_at INTEGER NOT NULL DEFAULT 0,
    train_ready_at INTEGER NOT NULL DEFAULT 0,
    brush_ready_at INTEGER NOT NULL DEFAULT 0,
    stud INTEGER NOT NULL DEFAULT 0,    -- 0 at home, 1/2 listed as stud, 3 for sale
    studfarm_until INTEGER NOT NULL DEFAULT 0,
    boosters INTEGER NOT NULL DEFAULT 0,
    next_birth INTEGER NOT NULL DEFAULT 0,
    cond1 INTEGER NOT NULL DEFAULT 2,   -- track preferences: 3 likes, 1 dislikes, 2 neutral
    cond2 INTEGER NOT NULL DEFAULT 2,
    cond3 INTEGER NOT NULL DEFAULT 2,
    cond4 INTEGER NOT NULL DEFAULT 2,
    cond5 INTEGER NOT NULL DEFAULT 2,
    treat INTEGER NOT NULL DEFAULT 0,
    treat_until INTEGER NOT NULL DEFAULT 0,
    frozen_at INTEGER,                  -- set while kept in the science lab's freezer
    sire_id INTEGER REFERENCES horses(id) ON DELETE SET NULL,
    dam_id INTEGER REFERENCES horses(id) ON DELETE SET NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX horses_owner ON horses(owner_id);

-- The fixed item catalogue with the server's prices.
CREATE TABLE item_kinds (
    id INTEGER PRIMARY KEY,             -- catalogue id (101 shoes, 151 treats, 401 saddles, ...)
    name TEXT NOT NULL,
    type INTEGER NOT NULL,              -- 1 saddle, 2 horseshoe, 3 treat, 4 brush, 5 licence, 6 treat bag, 7 cup invite
    slot INTEGER NOT NULL DEFAULT 0,    -- 1 saddle, 2 horseshoe, 0 none
    wears INTEGER NOT NULL DEFAULT 0
);

-- Equippable copies (`eid` on the wire).
CREATE TABLE items (
    id INTEGER PRIMARY KEY,
    owner_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    kind_id INTEGER NOT NULL REFERENCES item_kinds(id),
    level INTEGER NOT NULL DEFAULT 1,
    condition INTEGER NOT NULL DEFAULT -1,
    spec1 INTEGER, spec2 INTEGER, spec3 INTEGER,
    horse_id INTEGER REFERENCES horses(id) ON DELETE SET NULL,
    slot INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX items_owner ON items(owner_id);

-- Consumable stacks (`sid` on the wire).
CREATE TABLE item_stacks (
    id INTEGER PRIMARY KEY,
    owner_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    kind_id INTEGER NOT NULL REFERENCES item_kinds(id),
    qty INTEGER NOT NULL CHECK (qty >= 0),
    UNIQUE (owner_id, kind_id)
);

CREATE TABLE shop_stock (
    id INTEGER PRIMARY KEY,
    kind_id INTEGER NOT NULL REFERENCES item_kinds(id),
    level INTEGER NOT NULL DEFAULT 1,
    cash_price REAL NOT NULL,
    zbucks_price INTEGER NOT NULL DEFAULT 0,
    stock INTEGER NOT NULL
);

CREATE TABLE races (
    id INTEGER PRIMARY KEY,
    country_id INTEGER NOT NULL REFERENCES countries(id),
    short_id INTEGER NOT NULL,
    starts_at INTEGER NOT NULL,
    length INTEGER NOT NULL,
    track_condition INTEGER NOT NULL CHECK (track_condition BETWEEN 1 AND 5),
    status INTEGER NOT NULL DEFAULT 1,  -- 1 entering, 2 betting, 3 closed, 4 ended
    spec1 INTEGER NOT NULL DEFAULT 0,
    spec2 INTEGER NOT NULL DEFAULT 0,
    prize1 REAL NOT NULL, prize2 REAL NOT NULL, prize3 REAL NOT NULL,
    preq1 REAL NOT NULL DEFAULT 0,
    preq2 REAL NOT NULL DEFAULT 0,
    entry_fee REAL NOT NULL DEFAULT 0,
    winners_text TEXT NOT NULL DEFAULT '',
    losers_text TEXT NOT NULL DEFAULT ''
);
CREATE INDEX races_country_start ON races(country_id, starts_at);

-- Entries; once a race has run, the same rows hold its results.
CREATE TABLE runners (
    race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,
    horse_id INTEGER NOT NULL REFERENCES horses(id) ON DELETE CASCADE,
    barrier INTEGER NOT NULL,
    entered_by INTEGER REFERENCES players(id) ON DELETE SET NULL,
    win_odds REAL, place_odds REAL, show_odds REAL,
    time REAL,                          -- race time in seconds
    scen INTEGER,                       -- pace scenario of the run
    jump REAL,                          -- start delay out of the stall
    position INTEGER,
    prize_won REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (race_id, horse_id),
    UNIQUE (race_id, barrier)
);
CREATE INDEX runners_horse ON runners(horse_id);

CREATE TABLE bets (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,
    kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),   -- win, place, show
    runners TEXT NOT NULL,              -- runner numbers as the client sent them
    stake REAL NOT NULL CHECK (stake > 0),
    payout REAL,
    created_at INTEGER NOT NULL,
    settled_at INTEGER
);
CREATE INDEX bets_race ON bets(race_id);

CREATE TABLE market_listings (
    id INTEGER PRIMARY KEY,
    horse_id INTEGER NOT NULL UNIQUE REFERENCES horses(id) ON DELETE CASCADE,
    seller_id INTEGER REFERENCES players(id) ON DELETE CASCADE,   -- NULL: the market's own newborns
    price REAL NOT NULL CHECK (price >= 0),
    listed_at INTEGER NOT NULL
);

CREATE TABLE stud_listings (
    id INTEGER PRIMARY KEY,
    horse_id INTEGER NOT NULL UNIQUE REFERENCES horses(id) ON DELETE CASCADE,
    owner_id INTEGER REFERENCES players(id) ON DELETE CASCADE,
    fee REAL NOT NULL CHECK (fee >= 0),
    private INTEGER NOT NULL DEFAULT 0,
    listed_at INTEGER NOT NULL,
    until INTEGER NOT NULL
);

CREATE TABLE friendships (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    friend_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    since INTEGER NOT NULL,
    PRIMARY KEY (player_id, friend_id)  -- stored both ways round
);

CREATE TABLE friend_requests (
    from_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    to_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (from_id, to_id)
);

CREATE TABLE blocks (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    blocked_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    PRIMARY KEY (player_id, blocked_id)
);

CREATE TABLE shoutbox (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    created_at INTEGER NOT NULL
);

CREATE TABLE achievements (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    icon INTEGER NOT NULL,
    text TEXT NOT NULL
);

CREATE TABLE player_achievements (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    achievement_id INTEGER NOT NULL REFERENCES achievements(id),
    achieved_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, achievement_id)
);

-- The profile's activity log; the client rewrites the trailing time into an age.
CREATE TABLE activity (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX activity_player ON activity(player_id, id);
)sql",
    // 2: the names offered to a player for naming a new horse. A free naming must take one of them. The
    // time is the wall clock, so that a fast game clock does not forget a name while the player picks colours.
    R"sql(
CREATE TABLE name_suggestions (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    suggested_real_at INTEGER NOT NULL
);
CREATE INDEX name_suggestions_player ON name_suggestions(player_id, id);
)sql",
    // 3: friends and player search.
    R"sql(
CREATE INDEX friend_requests_to ON friend_requests(to_id, created_at);
CREATE INDEX players_syndicate ON players(syndicate_id);
-- Each address looked up, so a player cannot list who plays by trying addresses (wall clock).
CREATE TABLE player_searches (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    searched_at INTEGER NOT NULL
);
CREATE INDEX player_searches_player ON player_searches(player_id, searched_at);
-- The achievements show medals the client has pictures for.
UPDATE achievements SET icon = CASE icon WHEN 23 THEN 2 WHEN 24 THEN 17 WHEN 25 THEN 20 WHEN 26 THEN 4 WHEN 27 THEN 5
    WHEN 28 THEN 11 WHEN 29 THEN 3 WHEN 30 THEN 7 WHEN 31 THEN 12 WHEN 32 THEN 19 ELSE icon END;
)sql",
    // 4: indexes for the lookups the scripts make per row (a horse's slot items, a player's mail keys, the sweep of
    // old login failures, the computer players' horses), so none of them reads a table that grows with the world.
    R"sql(
CREATE INDEX IF NOT EXISTS items_horse_slot ON items(horse_id, slot, id);
CREATE INDEX IF NOT EXISTS mail_keys_player ON mail_keys(player_id, purpose);
CREATE INDEX IF NOT EXISTS login_failures_window ON login_failures(window_start);
CREATE INDEX IF NOT EXISTS players_computer ON players(is_computer);
-- The races still to open, close or run, by start: the world is brought to the present on every race request.
CREATE INDEX IF NOT EXISTS races_unfinished ON races(starts_at) WHERE status < 4;
)sql",
    // 5: syndicate invitations, the counts behind two rankings, and the shoutbox's lookups.
    R"sql(
-- A member's half of the invitation code; the syndicate's half is syndicates.code.
ALTER TABLE players ADD COLUMN invite_code TEXT;
CREATE UNIQUE INDEX players_invite_code ON players(invite_code);
ALTER TABLE players ADD COLUMN had_syndicate INTEGER NOT NULL DEFAULT 0;   -- the first-syndicate bonus is paid
ALTER TABLE players ADD COLUMN invite_tokens INTEGER NOT NULL DEFAULT 0;   -- tokens earned by inviting, capped
ALTER TABLE players ADD COLUMN trainings INTEGER NOT NULL DEFAULT 0;       -- trainings done
ALTER TABLE players ADD COLUMN horses_sold INTEGER NOT NULL DEFAULT 0;     -- horses sold to players on the market
CREATE INDEX shoutbox_time ON shoutbox(created_at);
CREATE INDEX shoutbox_player ON shoutbox(player_id, created_at);
CREATE INDEX horses_sire ON horses(sire_id);
)sql",
    // 6: the equipment page. Equips are counted per hour; each player gets one starter kit; saddles and
    // horseshoes always carry a condition, and level 6 ones never wear.
    R"sql(
CREATE TABLE IF NOT EXISTS equips (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    equipped_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS equips_player ON equips(player_id, equipped_at);
CREATE TABLE IF NOT EXISTS starter_kits (player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE);
CREATE INDEX IF NOT EXISTS items_horse ON items(horse_id, slot);
UPDATE items SET condition = 100
    WHERE (condition < 0 OR level >= 6) AND kind_id IN (SELECT id FROM item_kinds WHERE slot > 0);
)sql",
    // 7: the codes behind the token purchase page. The page's address carries a one-time code rather than the
    // login token; only its hash is kept. Wall-clock times: a code lasts ten real minutes whatever the game speed.
    R"sql(
CREATE TABLE IF NOT EXISTS token_purchase_codes (
    id INTEGER PRIMARY KEY,
    code_hash BLOB NOT NULL UNIQUE,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    amount_code INTEGER NOT NULL,       -- the pack: 5 gives 30 tokens, 1 to 4 give 100, 250, 600, 1500
    created_real_at INTEGER NOT NULL,
    used_real_at INTEGER
);
CREATE INDEX IF NOT EXISTS token_purchase_codes_player ON token_purchase_codes(player_id, created_real_at);
)sql",
    // 8: the shop counts what each player bought of a listing, since its stock is what one player may buy in
    // all; the science lab marks a horse given steroids, for good.
    R"sql(
CREATE TABLE shop_purchases (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    stock_id INTEGER NOT NULL REFERENCES shop_stock(id) ON DELETE CASCADE,
    qty INTEGER NOT NULL CHECK (qty >= 0),
    PRIMARY KEY (player_id, stock_id)
);
ALTER TABLE horses ADD COLUMN steroided INTEGER NOT NULL DEFAULT 0;
)sql",
    // 9: the horse market and the stud farm. A horse once given steroids is never sold; the lists look up
    // listings by seller and stud owner.
    R"sql(
ALTER TABLE horses ADD COLUMN steroids INTEGER NOT NULL DEFAULT 0;
CREATE INDEX market_listings_seller ON market_listings(seller_id);
CREATE INDEX stud_listings_owner ON stud_listings(owner_id, private);
)sql",
    // 10: the fee each entry paid, given back exactly on a scratch, and the level each horse last raced at.
    R"sql(
CREATE TABLE IF NOT EXISTS entry_fees (
    race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,
    horse_id INTEGER NOT NULL REFERENCES horses(id) ON DELETE CASCADE,
    fee REAL NOT NULL,
    PRIMARY KEY (race_id, horse_id)
);
CREATE TABLE IF NOT EXISTS horse_race_levels (
    horse_id INTEGER PRIMARY KEY REFERENCES horses(id) ON DELETE CASCADE,
    level INTEGER NOT NULL              -- the country level of the horse's last entry
);
)sql",
    // 11: the sweep of stud listings that ran out reads them by their end.
    R"sql(
CREATE INDEX IF NOT EXISTS stud_listings_until ON stud_listings(until);
)sql",
    // 12: a horse given steroids carries one mark, the one the lab sets and the market reads; the marks of the
    // second column go over to it. A horse without a saddle shows none. A horse that leaves the game while entered
    // in a race is scratched with its fee given back while entries are open; once betting has opened no runner may
    // leave its race. (players.syndicate_rank is read no more: a member's rank is worked out from prize money.)
    R"sql(
UPDATE horses SET steroided = 1 WHERE steroids <> 0;
ALTER TABLE horses DROP COLUMN steroids;
-- A freeze or a steroid death once took the saddle off and left the horse showing it.
UPDATE horses SET saddle_type = 0
    WHERE saddle_type <> 0 AND NOT EXISTS (SELECT 1 FROM items i WHERE i.horse_id = horses.id AND i.slot = 1);
CREATE TRIGGER horses_leave_races BEFORE DELETE ON horses BEGIN
    SELECT RAISE(ABORT, 'a runner cannot leave a race that has opened its betting')
        WHERE EXISTS (SELECT 1 FROM runners r JOIN races x ON x.id = r.race_id
                      WHERE r.horse_id = OLD.id AND x.status IN (2, 3));
    UPDATE players SET cash = cash + (
        SELECT COALESCE(SUM(COALESCE(f.fee, x.entry_fee)), 0) FROM runners r JOIN races x ON x.id = r.race_id
        LEFT JOIN entry_fees f ON f.race_id = r.race_id AND f.horse_id = r.horse_id
        WHERE r.horse_id = OLD.id AND x.status = 1 AND r.entered_by = players.id)
    WHERE id IN (SELECT r.entered_by FROM runners r JOIN races x ON x.id = r.race_id
                 WHERE r.horse_id = OLD.id AND x.status = 1);
    DELETE FROM runners WHERE horse_id = OLD.id AND race_id IN (SELECT id FROM races WHERE status = 1);
END;
)sql",
    // 13: the front door's account guards. A temporary player is found by the whole set of its device's hardware
    // addresses (sorted, joined by ','), one set per player, no longer by any one address of it. Wrong passwords
    // are counted per address and source, so a stranger's guesses cost the owner nothing. Account mails are
    // remembered per address, so that one goes out at most every few minutes.
    R"sql(
CREATE TABLE device_sets (
    address TEXT PRIMARY KEY,           -- the whole set of the device's addresses
    player_id INTEGER NOT NULL UNIQUE REFERENCES players(id) ON DELETE CASCADE
);
INSERT OR IGNORE INTO device_sets(address, player_id)
    SELECT group_concat(address, ','), player_id
    FROM (SELECT address, player_id FROM device_addresses ORDER BY player_id, address) GROUP BY player_id;
DROP TABLE device_addresses;
ALTER TABLE device_sets RENAME TO device_addresses;

DROP TABLE login_failures;
CREATE TABLE login_failures (
    address TEXT NOT NULL COLLATE NOCASE,
    source TEXT NOT NULL,               -- the network address the guesses came from
    failures INTEGER NOT NULL,
    window_start INTEGER NOT NULL,
    PRIMARY KEY (address, source)
);
CREATE INDEX login_failures_window ON login_failures(window_start);

CREATE TABLE IF NOT EXISTS account_mails (
    address TEXT PRIMARY KEY COLLATE NOCASE,
    sent_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS account_mails_sent ON account_mails(sent_at);
)sql",
};

}  // namespace

// The version is the number of scripts, not the last index: eleven entries give 11, while the last
// one is Steps[10]. Appending a script raises the version by itself, with no constant to keep in
// step. Each entry needs the comma after its literal: C++ joins neighbouring string literals, so
// without it two scripts would become one entry, the count would be one too low and later scripts
// would move down an index. The cast turns the unsigned size into an int, so that the comparisons
// in migrate are made between signed numbers.
int newestSchemaVersion() { return static_cast<int>(std::size(Steps)); }

// Works for a new database and an old one alike. A new SQLite file has version 0 and gets all the
// scripts; one at 8 gets only Steps[8], Steps[9] and Steps[10]; one at 11 passes the check, skips
// the loop and is not written to, so calling this at every start costs little. A version of 12
// throws DbError before any transaction is opened. There is no way down: no script undoes another,
// so a database that has been moved up can no longer be opened by a server whose list is shorter.
void migrate(Db& db) {
    // An older server must not guess at tables a newer one made; it stops before touching anything.
    if (db.schemaVersion() > newestSchemaVersion())
        throw DbError("the database was made by a newer sendrix-server (schema " + std::to_string(db.schemaVersion()) +
                      ")");
    // The stored version is read once and then counted up here, in step with what each pass
    // writes. Because it counts finished scripts while the array starts at 0, it needs no
    // correction as an index: at version 9 the next script is Steps[9], the one numbered 10 in the
    // array's comments. The scripts must run in ascending order because later ones build on
    // earlier ones: 5 adds columns to the `players` table that 1 creates, and 11 indexes the
    // `stud_listings` table from 1. The bound is strict, so the last pass uses version 10 and
    // stores 11.
    for (int version = db.schemaVersion(); version < newestSchemaVersion(); ++version) {
        // Opened inside the loop, so each script has a transaction of its own. In SQLite, creating
        // and altering tables is transactional like any change to rows, and so is setting
        // user_version, which lets the script and its number take effect together or not at all.
        // Without that, an interruption between the two would leave the tables changed under the
        // old number, and the next start would run the script again. Most scripts do not survive
        // that: script 5, for one, would stop at its first ADD COLUMN, because the column already
        // exists.
        Transaction tx(db);
        db.exec(Steps[version]);
        db.exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
        // Only here do the script's changes and the new number become lasting, so this has to
        // follow both exec calls. Each pass commits for itself, and a later failure does not take
        // back earlier scripts: if a database at 7 gets through Steps[7] and then an exception
        // leaves the loop during Steps[8], it stays at 8, and the next call begins with Steps[8].
        // A script that has been committed anywhere is not run there again, so editing its text
        // changes new databases only; a change meant for existing ones needs a further script.
        tx.commit();
    }
}

}  // namespace server
