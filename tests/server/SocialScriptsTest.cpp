/*
 * Plays several players against a running test server and checks its syndicate, ranking and chat
 * scripts, both by the reply keys and by the rows left in the database. The Social fixture makes a
 * player, fixes the balance by SQL and keeps the login token; a request then goes out under the
 * token of the player it names, so one test can switch players from line to line. ChatBoard reuses
 * the fixture with a faster game clock. State that would take long to reach by play, such as an
 * old race or sixty chat lines, is written by SQL and read back through the scripts.
 */
#include "ServerTestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using sendrix::testing::TestServer;
using sendrix::testing::Vars;

class Social : public ::testing::Test {
protected:
    // The flags are handed to the server as it is built, so a derived fixture can change server
    // options by passing them up here.
    explicit Social(std::vector<std::string> flags = {}) : server(std::move(flags)) {}

    struct Player {
        std::string id, token;
    };

    // Creates the account with the admin command, logs in for its id and token, then overwrites
    // the balance. The fixed 20 tokens make later sums exact whatever a new account starts with:
    // 20 less 5 for a syndicate is 15, 20 plus a bonus of 3 is 23. The checks here are EXPECTs, so
    // after a failure the caller still goes on with whatever the reply held.
    Player join(const std::string& email, const std::string& name, int tokens = 20) {
        int code = -1;
        server.admin({"create-player", email, name}, "secret-1\n", &code);
        EXPECT_EQ(code, 0);
        // The token of the player who acted last may still be set, and the login of a new player
        // must not go out under that session.
        server.token.clear();
        auto r = server.post("login.php", "", {{"un", email}, {"pw", "secret-1"}});
        EXPECT_EQ(r["success"], "1") << email;
        execSql(server, "UPDATE players SET zbucks = " + std::to_string(tokens) + " WHERE id = " + r["pid"]);
        return {r["pid"], r["token"]};
    }
    // The token stays set after the call, so a bare server.post later in a test would still act
    // for the player named here last.
    Vars as(const Player& p, const std::string& script, const std::string& query = "",
            const sendrix::testing::Form& form = {}) {
        server.token = p.token;
        return server.post(script, query, form);
    }
    int64_t value(const std::string& sql) { return countRows(server, sql); }
    int64_t tokens(const Player& p) { return value("SELECT zbucks FROM players WHERE id = " + p.id); }
    // The halves of a code as the join page sends them.
    static sendrix::testing::Form halves(const std::string& code) {
        // Without a dash the whole code goes into syn1, since substr(0, npos) takes the entire
        // string, and syn2 is empty. "ABCDEFG-1234567" splits into ABCDEFG and 1234567.
        auto dash = code.find('-');
        return {{"syn1", code.substr(0, dash)}, {"syn2", dash == std::string::npos ? "" : code.substr(dash + 1)}};
    }

    TestServer server;
};

TEST_F(Social, CreatingChecksInOrderAndChargesOnce) {
    // Poor gets 4 tokens, one short of the price of 5 that Ann's drop from 20 to 15 shows below.
    // Ann can pay, so her refusals come from the name alone.
    Player ann = join("ann@example.com", "Ann"), poor = join("poor@example.com", "Poor", 4);
    struct Case {
        const char* name;
        const char* fail;
    } refused[] = {
        {"abc", "10"},
        {"   ab   ", "10"},
        {"", "10"},
        {"A name that is far too long for any syndicate board", "3"},
        {"<b>bold</b>", "1"},
        {"tab\there", "1"},
        {"line\nfeed", "1"},
        {"\u200B\u200B\u200B\u200B\u200B", "1"},
        {"\u00A0\u00A0\u00A0\u00A0\u00A0", "10"},
        {"Riders\u202Eof Night", "1"},
        {"Night Riders\u200B", "1"},
        {"Sold###Riders", "1"},
        {"-----", "1"},
    };
    // The fail value tells which rule refused: 10 for a name too short once trimmed, 3 for one too
    // long, 1 for characters that are not accepted. Five no-break spaces count as blanks and trim
    // to nothing, hence 10, while five zero-width spaces are not trimmed and fail as characters,
    // hence 1. The padded "ab" has eight characters, but two are left after trimming.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto r = as(ann, "create-syndicate.php", "", {{"name", c.name}});
        EXPECT_EQ(r["fail"], c.fail);
        EXPECT_FALSE(r.count("success"));
    }
    EXPECT_EQ(as(poor, "create-syndicate.php", "", {{"name", "Poor Riders"}})["fail"], "7");
    EXPECT_EQ(value("SELECT COUNT(*) FROM syndicates"), 0) << "a refusal writes nothing";
    EXPECT_EQ(tokens(ann), 20);

    // The name is stored without its outer blanks; the count by exact name a few lines down would
    // find no row otherwise.
    auto made = as(ann, "create-syndicate.php", "", {{"name", "  Fast Riders  "}});
    ASSERT_EQ(made["success"], "1");
    EXPECT_EQ(made["zbucks"], "15");
    EXPECT_EQ(tokens(ann), 15);
    EXPECT_NE(made["synid"], "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM syndicates WHERE name = 'Fast Riders' AND admin_id = " + ann.id), 1);
    // Two halves of seven letters and digits.
    ASSERT_EQ(made["syncode"].size(), 15u) << made["syncode"];
    EXPECT_EQ(made["syncode"][7], '-');
    // Index 7 holds the dash, 0 to 6 the syndicate's half and 8 to 14 the member's own half. The
    // joining test cuts the code at the same places.
    for (size_t i = 0; i < made["syncode"].size(); ++i) {
        if (i != 7) {
            EXPECT_TRUE(std::isupper(made["syncode"][i]) || std::isdigit(made["syncode"][i])) << made["syncode"];
        }
    }

    // Ann still has 15 tokens and the name is free, so the refusal can only come from her running
    // a syndicate already.
    EXPECT_EQ(as(ann, "create-syndicate.php", "", {{"name", "Other Riders"}})["fail"], "8") << "an admin";
    EXPECT_EQ(tokens(ann), 15) << "charged once";
    Player bob = join("bob@example.com", "Bob");
    // Bob has 20 tokens and no syndicate, which leaves the name as the reason. The spellings tried
    // next show that blanks are evened out as well as case: an em space between two spaces counts
    // as one space, and a leading ideographic space is dropped.
    EXPECT_EQ(as(bob, "create-syndicate.php", "", {{"name", "fast RIDERS"}})["fail"], "5") << "taken in any case";
    // Names that read the same are the same name.
    for (const char* same : {"Fast\u00A0Riders", "Fast \u2003 Riders", "\u3000Fast Riders"})
        EXPECT_EQ(as(bob, "create-syndicate.php", "", {{"name", same}})["fail"], "5") << same;
    // Bob has to be a member before the next request, which is about membership; his balance and
    // the new name would otherwise let him create a syndicate.
    ASSERT_EQ(as(bob, "join-syndicate.php", "", halves(made["syncode"]))["success"], "1");
    EXPECT_EQ(as(bob, "create-syndicate.php", "", {{"name", "Bob's Own"}})["fail"], "9") << "a member";
    EXPECT_EQ(as(ann, "get-friends.php")["syncode"], made["syncode"]) << "the social screen shows the same code";
}

// The first half of a code picks the syndicate, the second the member who invites. A first join
// pays the joiner 3 tokens, and the inviter gets 3 for each of the first three joiners, 9 in all.
TEST_F(Social, JoiningPaysTheFirstBonusOnceAndTheInviterUpToNine) {
    Player ann = join("ann@example.com", "Ann");
    std::string code = as(ann, "create-syndicate.php", "", {{"name", "Fast Riders"}})["syncode"];
    ASSERT_FALSE(code.empty());
    // Read after the syndicate was paid for, so the sums below hold nothing but the rewards for
    // inviting.
    const int64_t annAfterCreating = tokens(ann);

    // Refusals first: none of them joins or pays anything.
    Player eve = join("eve@example.com", "Eve");
    std::string lower = code;
    for (char& c : lower) c = char(std::tolower(c));
    // Where it can, a row spoils one half and keeps the other valid, so the refusal is down to the
    // spoilt one: code.substr(0, 7) is the syndicate's half and code.substr(8), past the dash, is
    // Ann's own.
    struct Case {
        const char* what;
        sendrix::testing::Form form;
        const char* fail;
    } refused[] = {
        {"empty halves", {{"syn1", ""}, {"syn2", ""}}, "2"},
        {"no fields", {}, "2"},
        {"unknown syndicate", {{"syn1", "ZZZZZZZ"}, {"syn2", code.substr(8)}}, "2"},
        {"unknown member", {{"syn1", code.substr(0, 7)}, {"syn2", "ZZZZZZZ"}}, "2"},
        {"eight letters", {{"syn1", code.substr(0, 7) + "A"}, {"syn2", code.substr(8)}}, "2"},
        {"a quote", {{"syn1", "A' OR 1"}, {"syn2", code.substr(8)}}, "2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto r = as(eve, "join-syndicate.php", "", c.form);
        EXPECT_EQ(r["fail"], c.fail);
        EXPECT_FALSE(r.count("success"));
    }
    // The one player in a syndicate is Ann, who was put in it when she created it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM players WHERE syndicate_id IS NOT NULL"), 1);
    EXPECT_EQ(tokens(eve), 20);

    // In any case, with blanks around: four players join with Ann's code; she earns 3, 3, 3, then nothing.
    std::vector<Player> joiners{eve, join("a@example.com", "A"), join("b@example.com", "B"),
                                join("c@example.com", "C")};
    for (size_t i = 0; i < joiners.size(); ++i) {
        SCOPED_TRACE(i);
        auto r = as(joiners[i], "join-syndicate.php", "",
                    {{"syn1", " " + lower.substr(0, 7) + " "}, {"syn2", lower.substr(8) + " "}});
        ASSERT_EQ(r["success"], "1");
        EXPECT_EQ(r["bonus"], "1");
        EXPECT_EQ(r["synname"], "Fast Riders");
        EXPECT_EQ(r["zbucks"], "23");
        EXPECT_EQ(r["syncode"].substr(0, 8), code.substr(0, 8)) << "the syndicate's half";
        EXPECT_NE(r["syncode"], code) << "with the joiner's own half";
        // Ann's gain for i = 0, 1, 2, 3 is 3, 6, 9, 9, as min(i + 1, 3) stops counting at three
        // paid joins.
        EXPECT_EQ(tokens(ann), annAfterCreating + 3 * int64_t(std::min<size_t>(i + 1, 3)));
    }
    // Fail numbers belong to their script: 1 means a refused character when creating, but an
    // existing membership when joining.
    EXPECT_EQ(as(eve, "join-syndicate.php", "", halves(code))["fail"], "1") << "already a member";

    // Eve leaves and joins again with B's code: no second bonus for her, nothing for B.
    std::string bCode = as(joiners[2], "get-friends.php")["syncode"];
    // Eve must leave first, or the second join would end in fail 1. Both balances then stay at 23,
    // the starting 20 plus one bonus of 3, so B, at index 2, earns nothing by bringing her back.
    ASSERT_EQ(as(eve, "leave-syndicate.php")["success"], "1");
    auto again = as(eve, "join-syndicate.php", "", halves(bCode));
    ASSERT_EQ(again["success"], "1");
    EXPECT_FALSE(again.count("bonus"));
    EXPECT_EQ(tokens(eve), 23);
    EXPECT_EQ(tokens(joiners[2]), 23);

    // An inviter who has left: fail 3, and nothing changes.
    ASSERT_EQ(as(joiners[1], "leave-syndicate.php")["success"], "1");
    Player late = join("late@example.com", "Late");
    // The invite half stays in a player's row after leaving, so the test reads it there and joins
    // it to the syndicate's half by hand. The member is known but no longer belongs to the
    // syndicate, hence fail 3 and not the 2 of an unknown member.
    server::Db db(server.dbPath().string());
    server::Statement s(db, ("SELECT invite_code FROM players WHERE id = " + joiners[1].id).c_str());
    ASSERT_TRUE(s.step());
    EXPECT_EQ(as(late, "join-syndicate.php", "", {{"syn1", code.substr(0, 7)}, {"syn2", s.text(0)}})["fail"], "3");
    EXPECT_EQ(tokens(late), 20);
}

TEST_F(Social, EachRankingOrdersTheRealData) {
    Player ann = join("ann@example.com", "Ann"), bob = join("bob@example.com", "Bob"),
           cat = join("cat@example.com", "Cat");
    // Only these players and their horses score: the seeded world is cleared of results first.
    execSql(server,
            "UPDATE horses SET prize = 0, wins = 0, races = 0, sire_id = NULL; UPDATE players SET prize_money = 0, "
            "cups = 0;"
            "DELETE FROM runners;");
    // The rows give the rankings something to tie or to leave out. Wins are 2 of 10 races for
    // Alpha, 3 of 3 for Bravo, 8 of 8 for Gone and 2 of 6 for Charlie; Alpha and Charlie tie at
    // 500 in prizes, and Gone has no owner. The ids are given outright because the foals name
    // their sire by id, two of them 9001 and one 9004.
    execSql(server,
            "INSERT INTO horses(id, owner_id, name, col1, col2, born_at, gender, prize, races, wins, strength,"
            " endurance, created_at) VALUES"
            "(9001, " +
                ann.id +
                ", 'Alpha', 1, 2, 0, 2, 500, 10, 2, 10, 10, 0),"
                "(9002, " +
                bob.id +
                ", 'Bravo', 3, 4, 0, 1, 900, 3, 3, 10, 10, 0),"
                "(9003, NULL, 'Gone', 5, 6, 0, 2, 2000, 8, 8, 10, 10, 0),"
                "(9004, " +
                cat.id +
                ", 'Charlie', 7, 8, 0, 3, 500, 6, 2, 10, 10, 0);"
                "INSERT INTO horses(id, owner_id, name, col1, col2, born_at, gender, strength, endurance, sire_id,"
                " created_at) VALUES (9005, NULL, 'Foal1', 1, 1, 0, 1, 1, 1, 9001, 0),"
                "(9006, NULL, 'Foal2', 1, 1, 0, 1, 1, 1, 9001, 0), (9007, NULL, 'Foal3', 1, 1, 0, 1, 1, 1, 9004, 0);"
                "UPDATE players SET prize_money = 300, trainings = 4, horses_sold = 1, cups = 2 WHERE id = " +
                ann.id + ";UPDATE players SET prize_money = 700, trainings = 4, horses_sold = 5, cups = 1 WHERE id = " +
                bob.id + ";UPDATE players SET prize_money = 100, trainings = 9 WHERE id = " + cat.id + ";");
    // Ann and Cat share a syndicate while Bob is alone in his, so ranking 6 adds 300 and 100 to
    // 400 for Ann Stable against Bob's 700.
    std::string annSyn = as(ann, "create-syndicate.php", "", {{"name", "Ann Stable"}})["syncode"];
    as(bob, "create-syndicate.php", "", {{"name", "Bob Stable"}});
    ASSERT_EQ(as(cat, "join-syndicate.php", "", halves(annSyn))["success"], "1");
    // A race of this week won by Bob's entry, and one a month ago won by Ann's.
    const std::string now = std::to_string(value("SELECT MAX(created_at) FROM syndicates"));
    // The base time comes from a row the server has just written, so the races are dated on the
    // server's own clock. It is pasted in as text and SQLite does the subtraction: 3600 is an
    // hour, 30 * 86400 is thirty days. The old win of 9999 would lift Ann Stable above Bob's 250
    // if ranking 5 did not look at the date.
    execSql(server,
            "INSERT INTO races(id, country_id, short_id, starts_at, length, track_condition, status, prize1,"
            " prize2, prize3) VALUES (8001, (SELECT MIN(id) FROM countries), 1, " +
                now +
                " - 3600, 1000, 1, 4,"
                " 1, 1, 1), (8002, (SELECT MIN(id) FROM countries), 2, " +
                now +
                " - 30 * 86400, 1000, 1, 4, 1, 1,"
                " 1); INSERT INTO runners(race_id, horse_id, barrier, entered_by, prize_won) VALUES"
                "(8001, 9002, 1, " +
                bob.id + ", 250), (8002, 9001, 1, " + ann.id + ", 9999);");

    // Joins the rows of one ranking into "name:score" pairs, so one comparison covers the rows,
    // their order and their number. The key is the name column for that kind of ranking, followed
    // by the row number, as in uname0 and score0.
    auto order = [&](int t, const char* key) {
        auto r = as(ann, "get-stats.php", "t=" + std::to_string(t));
        std::string out;
        for (int i = 0; i < std::stoi(r["results"]); ++i)
            out += (i ? "," : "") + r[key + std::to_string(i)] + ":" + r["score" + std::to_string(i)];
        return out;
    };
    EXPECT_EQ(order(1, "hname"), "Bravo:900,Alpha:500,Charlie:500") << "ties by id";
    // Unlike ranking 1 this one takes in horses without an owner, which puts Gone on top.
    EXPECT_EQ(order(2, "hname"), "Gone:2000,Bravo:900,Alpha:500,Charlie:500");
    // Wins per hundred races: Charlie has 2 of 6, Alpha 2 of 10. Bravo's 3 of 3 are too few races,
    // and Gone is left out although its 8 are enough.
    EXPECT_EQ(order(7, "hname"), "Charlie:33.333333333333336,Alpha:20") << "five races or more";
    EXPECT_EQ(order(8, "hname"), "Alpha:2,Charlie:1");
    EXPECT_EQ(order(3, "uname"), "Bob:700,Ann:300,Cat:100");
    EXPECT_EQ(order(4, "uname"), "Cat:9,Ann:4,Bob:4");
    EXPECT_EQ(order(10, "uname"), "Bob:5,Ann:1");
    // Cat's cups were set to 0, and a zero score gets no row.
    EXPECT_EQ(order(11, "uname"), "Ann:2,Bob:1");
    EXPECT_EQ(order(5, "synname"), "Bob Stable:250") << "only this week's prizes";
    EXPECT_EQ(order(6, "synname"), "Bob Stable:700,Ann Stable:400");
    EXPECT_EQ(order(9, "synname"), "Ann Stable:2,Bob Stable:1");

    // The podium's extra keys on the first three rows only; the owner's id on every horse row.
    auto horses = as(ann, "get-stats.php", "t=2");
    // Rows count from 0: Gone is 0, Bravo 1 and Charlie 3, the first one past the podium. In
    // col1_1 the 1 before the underscore belongs to the column name and the 1 after it is the row.
    EXPECT_EQ(horses["gender1"], "1");
    EXPECT_EQ(horses["col1_1"], "3");
    EXPECT_EQ(horses["userid1"], bob.id);
    EXPECT_EQ(horses["userid0"], "0") << "a horse without owner";
    EXPECT_FALSE(horses.count("gender3"));
    auto players = as(ann, "get-stats.php", "t=3");
    EXPECT_EQ(players["fbid0"], "0");
    EXPECT_EQ(players["userid0"], bob.id);
    // The rankings above run from 1 to 11. Anything outside, not a number or empty gets a count of
    // 0 rows, so the reply still has its results key.
    for (const char* t : {"0", "12", "-1", "x", ""})
        EXPECT_EQ(as(ann, "get-stats.php", std::string("t=") + t)["results"], "0") << t;
}

// The board: a fresh server whose game clock runs fast, so the posting pause passes in moments.
class ChatBoard : public Social {
protected:
    ChatBoard() : Social({"--time-scale", "600"}) {}
};

TEST_F(ChatBoard, PostsAreOneCheckedLineAndOnePerHalfMinute) {
    Player ann = join("ann@example.com", "Ann"), bob = join("bob@example.com", "Bob");
    EXPECT_EQ(as(ann, "chat-get.php")["chat"], "");

    // The lone \xc3 opens a two-byte UTF-8 character that never ends, and 201 characters are one
    // over the limit.
    struct Case {
        const char* what;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"blanks", "    "},
        {"line feed", "one\ntwo"},
        {"carriage return", "one\rtwo"},
        {"tab", "one\ttwo"},
        {"bell", "one\x07two"},
        {"delete", "one\x7ftwo"},
        {"bad UTF-8", "caf\xc3"},
        {"201 characters", std::string(201, 'x')},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto r = as(ann, "chat-send.php", "", {{"chat", c.text}});
        EXPECT_FALSE(r.count("success"));
        EXPECT_FALSE(r.count("chat"));
        EXPECT_NE(r["message"], "") << "the player is told why";
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM shoutbox"), 0);

    // The limit counts characters after trimming, not bytes: 199 letters and one accented letter
    // of two bytes are 200 characters in 201 bytes. With the four blanks the text would be too
    // long.
    std::string longest = "  " + std::string(199, 'y') + "\xc3\xa9  ";  // 200 characters once trimmed
    auto posted = as(bob, "chat-send.php", "", {{"chat", longest}});
    ASSERT_EQ(posted["success"], "1");
    auto line = posted["chat"];
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Four tabs cut a line into five fields: time, player id, name, picture address and text. When
    // t4 directly follows t3 the fourth field is empty.
    auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1), t4 = line.find('\t', t3 + 1);
    ASSERT_NE(t4, std::string::npos) << line;
    int64_t when = std::stoll(line.substr(0, t1));
    EXPECT_LE(std::llabs(when - int64_t(std::time(nullptr))), 5) << "on the wall clock";
    EXPECT_EQ(line.substr(t1 + 1, t2 - t1 - 1), bob.id);
    EXPECT_EQ(line.substr(t2 + 1, t3 - t2 - 1), "Bob");
    EXPECT_EQ(t4, t3 + 1) << "no picture address";
    EXPECT_EQ(line.substr(t4 + 1), std::string(199, 'y') + "\xc3\xa9");

    // Has to follow Bob's first post closely, because the pause is over in 50 ms; nothing slow
    // belongs between the two. The throttled key gives the seconds still to wait, from 1 to 30.
    auto soon = as(bob, "chat-send.php", "", {{"chat", "again"}});
    EXPECT_FALSE(soon.count("success"));
    ASSERT_TRUE(soon.count("throttled"));
    EXPECT_GT(std::stoi(soon["throttled"]), 0);
    EXPECT_LE(std::stoi(soon["throttled"]), 30);
    EXPECT_EQ(value("SELECT COUNT(*) FROM shoutbox"), 1) << "a throttled post is not stored";

    // Another player may post at once; the newest line comes first.
    ASSERT_EQ(as(ann, "chat-send.php", "", {{"chat", "hello Bob"}})["success"], "1");
    // 30 game seconds are 50 ms at this clock speed.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto later = as(bob, "chat-send.php", "", {{"chat", "back again"}});
    ASSERT_EQ(later["success"], "1");
    auto board = later["chat"];
    // Three posts make two line feeds: the feed stands between lines and does not end the last
    // one.
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 2);
    EXPECT_NE(board.find("back again"), std::string::npos);
    EXPECT_LT(board.find("back again"), board.find("hello Bob"));
    EXPECT_LT(board.find("hello Bob"), board.find(std::string(199, 'y')));
    // The same lines when only read; each line's time follows the game clock, which runs on meanwhile.
    auto texts = [](const std::string& lines) {
        std::string out;
        for (size_t at = 0; (at = lines.find('\t', at)) != std::string::npos;) {
            size_t end = lines.find('\n', at);
            out += lines.substr(at, end == std::string::npos ? std::string::npos : end - at) + "|";
            if (end == std::string::npos) break;
            // Going on from the line feed makes the next search land on the first tab of the
            // following line, behind its time, so the times are left out of the comparison.
            at = end;
        }
        return out;
    };
    EXPECT_EQ(texts(as(ann, "chat-get.php")["chat"]), texts(board));
}

TEST_F(ChatBoard, TheBoardKeepsTheNewestFiftyAndOldRowsNeverSplitALine) {
    Player ann = join("ann@example.com", "Ann");
    std::string rows;
    for (int i = 0; i < 60; ++i)
        rows +=
            std::string(i ? "," : "") + "(" + ann.id + ", 'line " + std::to_string(i) + "', " + std::to_string(i) + ")";
    // Goes in by SQL because chat-send refuses a text with a line feed or a tab. The tab in the
    // name matters too: passed on as it is, it would add a sixth field to a line.
    execSql(server,
            "INSERT INTO shoutbox(player_id, text, created_at) VALUES " + rows +
                "; INSERT INTO shoutbox(player_id, text, created_at) VALUES (" + ann.id +
                ", 'old' || char(10) || 'row' || char(9) || 'x', 100);"
                "UPDATE players SET name = 'Ann' || char(9) || 'Tab' WHERE id = " +
                ann.id);
    auto board = as(ann, "chat-get.php")["chat"];
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 49);
    EXPECT_EQ(board.find("old\nrow"), std::string::npos);
    EXPECT_NE(board.find("old row x"), std::string::npos) << board.substr(0, 80);
    EXPECT_EQ(board.substr(board.rfind('\t') + 1), "line 11") << "the newest fifty, newest first";
    // Five fields on each line: four tabs.
    size_t start = 0;
    // Ann wrote all these rows, so the name with the tab in it is met on line after line and not
    // just on the odd row.
    while (start < board.size()) {
        size_t end = board.find('\n', start);
        std::string line = board.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace
