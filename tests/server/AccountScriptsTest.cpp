/*
 * Drives a running game server over HTTP and through its admin commands, and checks device logins,
 * sign-up, passwords, bans, messages, the log and the start-up flags. The token in server.token
 * says who is calling, so tests save, swap or clear it; loginTemporary leaves the new login's
 * token there. Mails are read back from the server, and the link in the newest one sets a
 * password. Waiting is imitated by moving stored times back an hour in the database. Script
 * replies are compared as field maps, often whole, so that an extra field fails the test too.
 */
#include "ServerTestHelpers.h"

#include "GameClock.h"
#include "Reply.h"
#include "World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// Two interface addresses in one comma-separated list. Tests send it reordered, in capitals or in
// part to see which player it finds.
const char* const Device = "aa:bb:cc:dd:ee:01,aa:bb:cc:dd:ee:02";

// Runs the mailed link's page: opens it, then posts the password form as a browser would.
std::string setPasswordFromMail(TestServer& server, const std::string& pw, const std::string& pw2) {
    // Works on the newest mail only, so a mail must have gone out before the call, and a later one
    // replaces the link used here.
    std::string target = linkTarget(server.newestMailLink());
    // The + 2 skips the "k=" itself; the rest of the link is the key and is posted as it stands,
    // while the passwords are URL-encoded.
    std::string key = target.substr(target.find("k=") + 2);
    return server
        .request("POST", "/set-password.php",
                 "k=" + key + "&pw=" + sendrix::testing::urlEncode(pw) + "&pw2=" + sendrix::testing::urlEncode(pw2),
                 "application/x-www-form-urlencoded")
        .body;
}

// The lost-password page's button, as the browser posts it.
sendrix::testing::HttpResult askReset(TestServer& server, const std::string& encodedAddress) {
    // The address goes into the body unchanged, so callers pass it already encoded, as in
    // rider%40example.com.
    return server.request("POST", "/lostpassword.php", "u=" + encodedAddress, "application/x-www-form-urlencoded");
}

TEST_F(ServerFixture, TemporaryLoginCreatesThenResumesTheDevicePlayer) {
    auto first = loginTemporary(server, Device);
    EXPECT_EQ(first["success"], "1");
    EXPECT_EQ(first["token"].size(), 64u);
    EXPECT_FALSE(first["myname"].empty());
    EXPECT_EQ(first["cash"], server::formatNumber(server::world::StarterCash));
    EXPECT_EQ(first["zbucks"], std::to_string(server::world::StarterTokens));
    // The pid is pasted into the SQL below, so an empty one has to end the test here.
    ASSERT_FALSE(first["pid"].empty());
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM horses WHERE owner_id = " + first["pid"]), 2)
        << "a new stable starts with its two horses";

    // The device's whole set of addresses finds it again, in any order and letter case; the token is new.
    auto again = loginTemporary(server, "AA:BB:CC:DD:EE:02,aa:bb:cc:dd:ee:01");
    EXPECT_EQ(again["pid"], first["pid"]);
    EXPECT_NE(again["token"], first["token"]);

    auto other = loginTemporary(server, "aa:bb:cc:dd:ee:99");
    EXPECT_NE(other["pid"], first["pid"]);
    // A device that cannot list its interfaces, or only has a shared all-zero one, gets a new player each time.
    EXPECT_NE(loginTemporary(server, "")["pid"], loginTemporary(server, "")["pid"]);
    // Both calls send the same address, so a match on it would return one shared player for
    // unrelated devices.
    EXPECT_NE(loginTemporary(server, "00:00:00:00:00:00")["pid"], loginTemporary(server, "00:00:00:00:00:00")["pid"]);
}

// Junk covers plain text, SQL inside an address, and letters that are not hex digits. For a real
// device, the temporary login goes on working between sign-up and activation and ends once the
// mailed link has set a password.
TEST_F(ServerFixture, TemporaryLoginRefusesJunkAddressesAndRegisteredDevices) {
    for (const char* junk : {"not an address", "aa:bb;drop table players", "gg:hh:ii:jj:kk:ll"}) {
        auto r = loginTemporary(server, junk);
        EXPECT_EQ(r["fail"], "1") << junk;
        EXPECT_FALSE(r.count("success"));
        EXPECT_FALSE(r.count("token"));
    }
    EXPECT_EQ(server.post("login-temporary.php")["fail"], "1") << "no macs field at all";

    loginTemporary(server, Device);
    ASSERT_EQ(server.post("signup.php", "", {{"email", "rider@example.com"}, {"macs", Device}})["success"], "1");
    EXPECT_EQ(loginTemporary(server, Device)["success"], "1") << "not activated yet: still playing anonymously";
    setPasswordFromMail(server, "secret-1", "secret-1");
    auto r = loginTemporary(server, Device);
    EXPECT_EQ(r["fail"], "1");
    EXPECT_FALSE(r.count("token"));
}

// The fail codes told apart here: 1 for an address that is not valid, 3 for one stored but not yet
// activated, 2 for one already activated.
TEST_F(ServerFixture, SignupAnswersEachCase) {
    struct Case {
        const char* email;
        const char* fail;
    } invalid[] = {{"", "1"}, {"nope", "1"}, {"a@b", "1"}, {"two@@example.com", "1"}, {"sp ace@example.com", "1"}};
    for (const auto& c : invalid) {
        auto r = server.post("signup.php", "", {{"email", c.email}, {"macs", Device}});
        EXPECT_EQ(r["fail"], c.fail) << c.email;
        EXPECT_FALSE(r.count("success"));
    }
    // A refused address must not cause a mail.
    EXPECT_TRUE(server.mails().empty());

    auto ok = server.post("signup.php", "", {{"email", "New.Rider@Example.com"}, {"macs", Device}});
    EXPECT_EQ(ok["success"], "1");
    ASSERT_EQ(server.mails().size(), 1u);
    // The mail goes to the address as typed, although later sign-ups match it in any letter case.
    EXPECT_NE(server.mails()[0].find("To: New.Rider@Example.com"), std::string::npos);
    // rfind with position 0 can only match at the start, so this checks that the link begins with
    // the site's address and the page.
    EXPECT_EQ(server.newestMailLink().rfind(server.siteUrl() + "set-password.php?k=", 0), 0u)
        << server.newestMailLink();

    // Stored but not activated: the mail goes again (once the last is a few minutes old), whatever the letter case
    // of the address.
    execSql(server, "UPDATE account_mails SET sent_at = sent_at - 3600");
    auto stored = server.post("signup.php", "", {{"email", "new.rider@example.com"}, {"macs", ""}});
    EXPECT_EQ(stored["fail"], "3");
    EXPECT_EQ(server.mails().size(), 2u);
    EXPECT_NE(setPasswordFromMail(server, "secret-1", "secret-1").find("Password set"), std::string::npos);

    EXPECT_EQ(server.post("signup.php", "", {{"email", "new.rider@example.com"}, {"macs", ""}})["fail"], "2");
    // Still two: an activated address gets the answer 2 and no further mail.
    EXPECT_EQ(server.mails().size(), 2u);
}

TEST_F(ServerFixture, SignupTurnsTheDevicePlayerIntoTheAccount) {
    auto temp = loginTemporary(server, Device);
    // The device player's token is still in server.token and goes with the sign-up. That ties the
    // account to the stable: the same addresses sent without the token register a new one, as
    // ATemporaryPlayerIsTiedToItsInstallNotToOneOfItsAddresses shows.
    ASSERT_EQ(server.post("signup.php", "", {{"email", "rider@example.com"}, {"macs", Device}})["success"], "1");
    setPasswordFromMail(server, "secret-1", "secret-1");
    // Cleared so that the address and password alone must lead to the stable.
    server.token.clear();
    auto login = server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}});
    EXPECT_EQ(login["success"], "1");
    EXPECT_EQ(login["pid"], temp["pid"]) << "the stable played so far is the account's";
}

TEST_F(ServerFixture, OnlyTheNewestActivationLinkWorksAndOnlyOnce) {
    server.post("signup.php", "", {{"email", "rider@example.com"}, {"macs", ""}});
    std::string firstLink = linkTarget(server.newestMailLink());
    // Without this the second sign-up would come too soon to be mailed, and both links would be
    // the same.
    execSql(server, "UPDATE account_mails SET sent_at = sent_at - 3600");
    server.post("signup.php", "", {{"email", "rider@example.com"}, {"macs", ""}});
    std::string secondLink = linkTarget(server.newestMailLink());

    EXPECT_NE(server.get(firstLink).body.find("expired"), std::string::npos);
    EXPECT_NE(server.get(secondLink).body.find("type=\"password\""), std::string::npos);
    // Neither a mismatch nor a password of five letters uses up the key: the same link still sets
    // the password further down.
    EXPECT_NE(setPasswordFromMail(server, "secret-1", "other-1").find("must match"), std::string::npos);
    EXPECT_NE(setPasswordFromMail(server, "short", "short").find("must match"), std::string::npos);
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["fail"], "1");

    EXPECT_NE(setPasswordFromMail(server, "secret-1", "secret-1").find("Password set"), std::string::npos);
    // The key is spent by the first success, so a second use changes nothing and the login below
    // still takes secret-1.
    EXPECT_NE(setPasswordFromMail(server, "hijack-1", "hijack-1").find("expired"), std::string::npos);
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["success"], "1");
}

TEST_F(ServerFixture, LoginAnswersSuccessOrOneFailWithoutAHint) {
    createAccount(server, "rider@example.com", "secret-1");
    // Signed up but never activated, so this account has no password yet. The empty password tried
    // on it below must not count as a match.
    server.post("signup.php", "", {{"email", "pending@example.com"}, {"macs", ""}});

    struct Case {
        const char* un;
        const char* pw;
    } wrong[] = {
        {"rider@example.com", "secret-2"}, {"nobody@example.com", "secret-1"}, {"pending@example.com", ""}, {"", ""}};
    for (const auto& c : wrong) {
        auto r = server.post("login.php", "", {{"un", c.un}, {"pw", c.pw}});
        // Compares the whole reply, so any extra field that told a wrong password from an unknown
        // address would show up here.
        EXPECT_EQ(r, (Vars{{"fail", "1"}})) << c.un;
    }
    auto r = server.post("login.php", "", {{"un", "RIDER@example.com"}, {"pw", "secret-1"}});
    EXPECT_EQ(r["success"], "1");
    EXPECT_EQ(r["token"].size(), 64u);
    EXPECT_FALSE(r["myname"].empty());
    EXPECT_FALSE(r["pid"].empty());
    EXPECT_EQ(r["cash"], server::formatNumber(server::world::StarterCash));
    EXPECT_TRUE(r.count("zbucks"));
    server.token = r["token"];
    // A refused token is answered with token=0, so a reply without a token field means the login
    // was accepted. Other tests read replies the same way.
    EXPECT_FALSE(server.post("res-horse.php").count("token")) << "the new token is accepted";
}

// Five failures are the limit. The sixth try fails even with the right password, while another
// account can still log in from the same machine.
TEST_F(ServerFixture, RepeatedWrongPasswordsLockThatAddressOnly) {
    createAccount(server, "rider@example.com", "secret-1");
    createAccount(server, "other@example.com", "secret-1");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "guess"}})["fail"], "1");
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["fail"], "1")
        << "even the right password waits out the lock";
    EXPECT_EQ(server.post("login.php", "", {{"un", "other@example.com"}, {"pw", "secret-1"}})["success"], "1");

    // Moves the start of the counting window back an hour, which ends the lock without waiting.
    execSql(server, "UPDATE login_failures SET window_start = window_start - 3600");
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["success"], "1");
}

TEST_F(ServerFixture, LostPasswordMailsAResetThatEndsOldLogins) {
    createAccount(server, "rider@example.com", "secret-1");
    // Keeps a live login in server.token, to see below that the reset ends it.
    server.token = server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["token"];

    auto unknown = askReset(server, "nobody%40example.com");
    EXPECT_EQ(unknown.status, 200);
    EXPECT_TRUE(server.mails().empty()) << "no mail for an address without an account";
    auto page = askReset(server, "rider%40example.com");
    EXPECT_NE(page.body.find("rider@example.com"), std::string::npos);
    // setPasswordFromMail needs a mail to read, so the test stops here if none was sent.
    ASSERT_EQ(server.mails().size(), 1u);
    // Had the two pages differed here, they would tell which addresses have accounts.
    EXPECT_EQ(unknown.body.substr(0, 200), page.body.substr(0, 200)) << "both answers read alike";
    EXPECT_NE(server.get("/lostpassword.php?u=").body.find("<form"), std::string::npos);

    // The reset link takes the same page and key form as an activation link, so the helper serves
    // both.
    setPasswordFromMail(server, "secret-2", "secret-2");
    EXPECT_EQ(server.post("res-horse.php")["token"], "0") << "the reset logged the old token out";
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["fail"], "1");
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-2"}})["success"], "1");
}

// A script call from another network address of this machine (a loopback address other than 127.0.0.1), as a
// player elsewhere would make it.
Vars postFrom(TestServer& server, const char* source, const std::string& script, const sendrix::testing::Form& form) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    // Sets only the sender's address; the port stays 0 from the initialiser, so the system picks a
    // free one.
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(server.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // bind must come before connect, or the system would choose the source address itself. If
    // either fails, the empty reply makes the caller's check on "fail" miss.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0) close(fd);
        return {};
    }
    std::string body = sendrix::testing::encodeForm(form);
    // The tok field is empty, so the call carries no login. Connection: close matters to the read
    // loop below, which runs until the server closes the connection.
    std::string req = "POST /app/" + script +
        "?tok=&ver=2.802&pfrm=1&chc=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Connection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where a SIGPIPE would end
    // the whole test program.
    send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string raw;
    char buf[4096];
    // recv gives 0 at the end of the stream and -1 on an error; both end the loop.
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) raw.append(buf, static_cast<size_t>(n));
    close(fd);
    size_t head = raw.find("\r\n\r\n");
    // The body starts four characters after the blank line's first "\r"; a reply without a blank
    // line counts as empty.
    return head == std::string::npos ? Vars{} : sendrix::testing::decodeReply(raw.substr(head + 4));
}

TEST_F(ServerFixture, ATemporaryPlayerIsTiedToItsInstallNotToOneOfItsAddresses) {
    auto victim = loginTemporary(server, Device);
    // Later temporary logins overwrite server.token, so the victim's is kept aside.
    const std::string victimToken = server.token;
    // Another device that shares one of the victim's addresses, or sends one of them alone, gets a player of its
    // own, and the victim's login stays good.
    for (const char* macs : {"aa:bb:cc:dd:ee:01,aa:bb:cc:dd:ee:77", "AA:BB:CC:DD:EE:02"}) {
        // A set must match in full: one shared address out of two is not enough, and neither is
        // one of the two sent alone.
        auto other = loginTemporary(server, macs);
        EXPECT_EQ(other["success"], "1") << macs;
        EXPECT_NE(other["pid"], victim["pid"]) << macs;
    }
    // Its sign-up with the victim's addresses registers a new stable, not the victim's.
    server.token.clear();
    ASSERT_EQ(server.post("signup.php", "", {{"email", "taker@example.com"}, {"macs", Device}})["success"], "1");
    // An address on the victim's row would mean that the sign-up had claimed its stable.
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM players WHERE email IS NOT NULL AND id = " + victim["pid"]), 0);
    server.token = victimToken;
    EXPECT_FALSE(server.post("res-horse.php").count("token")) << "the victim is still logged in";

    // The install's token finds its player whatever the device sends now (an interface came or went); that set
    // is the player's from now on, for an install that loses its token.
    auto resumed = server.post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:03"}});
    // This post carried the victim's token with an address the victim had not sent before, so the
    // token alone found the player.
    EXPECT_EQ(resumed["pid"], victim["pid"]);
    // Here the token is not used: the set stored by the call before has to find the player.
    EXPECT_EQ(loginTemporary(server, "aa:bb:cc:dd:ee:03")["pid"], victim["pid"]);
    EXPECT_NE(loginTemporary(server, Device)["pid"], victim["pid"]) << "the old set no longer names it";
}

// The lock belongs to the address and the source together.
// RepeatedWrongPasswordsLockThatAddressOnly shows one source reaching another address; here
// another source reaches the same address.
TEST_F(ServerFixture, AStrangersWrongPasswordsDoNotLockTheOwnerOut) {
    createAccount(server, "rider@example.com", "secret-1");
    // Six guesses, one more than the limit, so the lock is certainly on before the right password
    // is tried.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(postFrom(server, "127.0.0.2", "login.php", {{"un", "rider@example.com"}, {"pw", "guess"}})["fail"],
                  "1");
    EXPECT_EQ(postFrom(server, "127.0.0.2", "login.php", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["fail"],
              "1")
        << "the guessing source waits out its lock";
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["success"], "1")
        << "the owner, from elsewhere, logs in";
}

// Counting has to hold when guesses overlap. If checking the limit and adding the failure could
// interleave, twenty guesses might store more than five failures or lose some.
TEST_F(ServerFixture, GuessesSentAtOnceAreEachCountedAgainstTheLimit) {
    createAccount(server, "rider@example.com", "secret-1");
    std::vector<std::thread> guesses;
    for (int i = 0; i < 20; ++i)
        guesses.emplace_back([&] {
            server.request("POST", "/app/login.php?tok=&ver=2.802&pfrm=1&chc=1", "un=rider%40example.com&pw=guess",
                           "application/x-www-form-urlencoded");
        });
    // The threads use the server by reference, and the sum is final only once all of them have
    // finished.
    for (auto& g : guesses) g.join();
    EXPECT_EQ(countRows(server, "SELECT SUM(failures) FROM login_failures"), 5) << "no guess past the limit";
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["fail"], "1");
}

// The pause between mails is kept per address: ten resets for one address and ten sign-ups for
// another give one mail each.
TEST_F(ServerFixture, AccountMailsGoOutOnlyOnPostAndAtMostOnceInAFewMinutes) {
    createAccount(server, "rider@example.com", "secret-1");
    for (int i = 0; i < 5; ++i) {
        auto shown = server.get("/lostpassword.php?u=rider%40example.com");
        EXPECT_NE(shown.body.find("method=\"post\""), std::string::npos);
        EXPECT_NE(shown.body.find("value=\"rider@example.com\""), std::string::npos) << "the typed address, ready";
    }
    EXPECT_TRUE(server.mails().empty()) << "opening the page sends nothing";
    // Each ask gets the usual page with status 200, though only the first one sends a mail.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(askReset(server, "rider%40example.com").status, 200);
    EXPECT_EQ(server.mails().size(), 1u);
    for (int i = 0; i < 10; ++i) server.post("signup.php", "", {{"email", "pending@example.com"}, {"macs", ""}});
    EXPECT_EQ(server.mails().size(), 2u) << "one activation mail for the ten sign-ups";

    // The last mail's link still works; a few minutes on, the next ask mails again.
    EXPECT_NE(setPasswordFromMail(server, "secret-2", "secret-2").find("Password set"), std::string::npos);
    // Moves the last mails an hour back, past the pause.
    execSql(server, "UPDATE account_mails SET sent_at = sent_at - 3600");
    askReset(server, "rider%40example.com");
    EXPECT_EQ(server.mails().size(), 3u);
    // The mail's key never reaches the log.
    std::string link = server.newestMailLink();
    // Opens the link so that its request lands in the log. The line is written before the reply
    // goes out, so the file can be read straight away.
    server.get(linkTarget(link));
    std::ifstream in(server.logPath());
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find(link.substr(link.find("k=") + 2)), std::string::npos);
    // The request is logged with "-" in place of the key, so the check before it did not pass
    // merely because the line was absent.
    EXPECT_NE(log.str().find("set-password.php?k=-"), std::string::npos);
}

TEST_F(ServerFixture, PagesEscapeWhatTheyShow) {
    // The query decodes to <script>, which the page must show as text and not as a tag.
    auto r = server.get("/lostpassword.php?u=%3Cscript%3E");
    EXPECT_EQ(r.body.find("<script>"), std::string::npos);
    EXPECT_NE(r.body.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(server.get("/privacy.php").status, 200);
    EXPECT_NE(server.get("/privacy.php").contentType.find("text/html"), std::string::npos);
}

TEST_F(ServerFixture, UnknownForgedOrExpiredTokensAnswerTokenZeroAlone) {
    loginTemporary(server, Device);
    // Copied first, because the loop below overwrites server.token.
    std::string good = server.token;
    // Covers tokens that are empty, too short, of the right length but unknown, changed in one
    // character and too long. The last character becomes "a", or "b" if it was "a" already, so the
    // changed token always differs from the good one.
    const std::string forged[] = {
        "", "0", "abc", std::string(64, 'a'), good.substr(0, 63) + (good[63] == 'a' ? "b" : "a"), good + "00"};
    for (const auto& tok : forged) {
        server.token = tok;
        EXPECT_EQ(server.post("res-horse.php"), (Vars{{"token", "0"}})) << tok;
    }
    server.token = good;
    EXPECT_FALSE(server.post("res-horse.php").count("token"));
    // Moves the expiry far into the past; the token accepted a moment ago must now be refused.
    execSql(server, "UPDATE sessions SET expires_at = 1");
    EXPECT_EQ(server.post("res-horse.php"), (Vars{{"token", "0"}}));
}

TEST_F(ServerFixture, UnfreezeActsOnlyOnTheCallersOwnHorse) {
    auto owner = loginTemporary(server, "aa:00:00:00:00:01");
    std::string ownerToken = server.token;
    // countRows hands back the number the query yields, which here is a horse's id and not a
    // count.
    std::string horse = std::to_string(countRows(server, "SELECT id FROM horses WHERE owner_id = " + owner["pid"]));
    execSql(server, "UPDATE horses SET frozen_at = 100 WHERE id = " + horse);
    std::string frozen = "SELECT COUNT(*) FROM horses WHERE frozen_at IS NOT NULL AND id = " + horse;

    loginTemporary(server, "aa:00:00:00:00:02");
    // A valid login with nothing frozen gets an empty reply, while the unknown token below gets
    // token=0. In both cases the owner's horse stays frozen.
    EXPECT_EQ(server.post("res-horse.php"), Vars{}) << "a foreign token finds nothing of its own";
    server.token = std::string(64, 'f');
    EXPECT_EQ(server.post("res-horse.php")["token"], "0");
    EXPECT_EQ(countRows(server, frozen), 1);

    server.token = ownerToken;
    // No free stall: the freezer has nowhere to send the horse, and says so.
    execSql(server, "UPDATE players SET stable_size = 0 WHERE id = " + owner["pid"]);
    auto full = server.post("res-horse.php");
    EXPECT_NE(full["message"].find("Stable Full###"), std::string::npos);
    EXPECT_EQ(countRows(server, frozen), 1);

    // The stable started with two horses and one is frozen, so a size of 2 leaves exactly one free
    // stall.
    execSql(server, "UPDATE players SET stable_size = 2 WHERE id = " + owner["pid"]);
    auto thawed = server.post("res-horse.php");
    EXPECT_NE(thawed["message"].find("back in the stable"), std::string::npos);
    EXPECT_EQ(thawed["msgtype"], "1");
    EXPECT_EQ(countRows(server, frozen), 0);
    EXPECT_EQ(server.post("res-horse.php"), Vars{}) << "nothing left to unfreeze";
}

// Messages travel as one comma-separated list with a second list of their types in the same order.
// A comma inside a text is therefore sent as &#44;, or the first message would split in two and
// the lists would no longer pair up.
TEST_F(ServerFixture, QueuedMessagesArriveOnceWithTheirCommasKept) {
    auto me = loginTemporary(server, Device);
    server.admin({"message", me["pid"], "3", "Race 12 is about to start, good luck!"});
    server.admin({"message", me["pid"], "64", "You won $500"});
    auto r = server.post("res-horse.php");
    EXPECT_EQ(r["message"], "Race 12 is about to start&#44; good luck!,You won $500");
    EXPECT_EQ(r["msgtype"], "3,64");
    // The reply before handed both messages over, so they are gone from the queue.
    EXPECT_FALSE(server.post("res-horse.php").count("message"));

    // Messages waiting before a login come with the login's reply.
    server.admin({"message", me["pid"], "1", "Welcome back"});
    EXPECT_EQ(loginTemporary(server, Device)["message"], "Welcome back");
}

// A ban names a registered player by address and a temporary one by pid. It stops running logins
// as well as new ones.
TEST_F(ServerFixture, BannedPlayersAreTurnedAwayUntilUnbanned) {
    createAccount(server, "rider@example.com", "secret-1");
    server.token = server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["token"];
    // Starts at -1, so a 0 must come from the command itself.
    int code = -1;
    server.admin({"ban", "rider@example.com"}, "", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.post("res-horse.php"), (Vars{{"banned", "1"}})) << "a running login learns of the ban";
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}}), (Vars{{"banned", "1"}}));
    server.admin({"unban", "rider@example.com"});
    EXPECT_EQ(server.post("login.php", "", {{"un", "rider@example.com"}, {"pw", "secret-1"}})["success"], "1");

    auto temp = loginTemporary(server, Device);
    server.admin({"message", temp["pid"], "1", "held back"});
    server.admin({"ban", temp["pid"]});
    // The whole reply is the ban: the waiting message is neither shown nor used up.
    EXPECT_EQ(loginTemporary(server, Device), (Vars{{"banned", "1"}}));
    server.admin({"unban", temp["pid"]});
    // The refused login gave no token, so this call runs on the login made before the ban, which
    // works again.
    EXPECT_EQ(server.post("res-horse.php")["message"], "held back") << "messages wait out a ban";
}

TEST(ServerFlags, MaintenanceAndMinimumVersionStopEveryScript) {
    TestServer maint({"--maintenance"});
    EXPECT_EQ(maint.post("login-temporary.php", "", {{"macs", Device}}), (Vars{{"maint", "1"}}));
    // Computer players are left out of the count; the refused login must not have created a
    // player.
    EXPECT_EQ(countRows(maint, "SELECT COUNT(*) FROM players WHERE is_computer = 0"), 0);

    // The minimum itself is allowed: 2.801 and an empty version are refused, 2.802 passes.
    TestServer versioned({"--min-version", "2.802"});
    versioned.version = "2.801";
    EXPECT_EQ(versioned.post("login-temporary.php", "", {{"macs", Device}}), (Vars{{"oldver", "1"}}));
    versioned.version = "";
    EXPECT_EQ(versioned.post("login-temporary.php", "", {{"macs", Device}}), (Vars{{"oldver", "1"}}));
    versioned.version = "2.802";
    EXPECT_EQ(versioned.post("login-temporary.php", "", {{"macs", Device}})["success"], "1");
}

TEST(ServerAdmin, CommandsReportWhatTheyDid) {
    TestServer server;
    int code = -1;
    // The password is read from the command's input; "pw" is shorter than the six characters
    // required.
    EXPECT_NE(server.admin({"create-player", "rider@example.com"}, "pw\n", &code).find("6 to 128"), std::string::npos);
    EXPECT_NE(code, 0);
    EXPECT_NE(server.admin({"create-player", "rider@example.com"}, "secret-1\n", &code).find("created player"),
              std::string::npos);
    EXPECT_EQ(code, 0);
    server.admin({"create-player", "rider@example.com"}, "secret-1\n", &code);
    EXPECT_NE(code, 0) << "an address registers once";
    server.admin({"ban", "nobody@example.com"}, "", &code);
    EXPECT_NE(code, 0);
    server.admin({"message", "rider@example.com", "99", "text"}, "", &code);
    EXPECT_NE(code, 0) << "no such icon";

    server.post("signup.php", "", {{"email", "mail@example.com"}, {"macs", ""}});
    std::string outbox = server.admin({"outbox"});
    EXPECT_NE(outbox.find("To: mail@example.com"), std::string::npos);
    EXPECT_NE(outbox.find("set-password.php?k="), std::string::npos);
}

}  // namespace

namespace {

// Expects exactly three lines for the three posts, including the login that handed out the token.
TEST(ServerLog, OneLinePerRequestAndNeverAToken) {
    sendrix::testing::TestServer server;
    auto r = server.post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:03"}});
    server.token = r["token"];
    server.post("res-horse.php");
    server.post("res-horse.php");
    // Stopping first means the log is complete when it is read.
    server.stop();
    std::ifstream in(server.logPath());
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(r["token"].size(), 64u);
    EXPECT_EQ(log.find(r["token"]), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_NE(log.find("res-horse.php"), std::string::npos);
}

// The log is the record of what was answered: a request's line is written before its reply goes out, so whoever
// has read a reply finds its request in the log. The requests go as the game sends them, on one kept-alive
// connection, each reply read to its Content-Length and the log read at once.
TEST(ServerLog, ARequestIsInTheLogBeforeItsReplyIsRead) {
    sendrix::testing::TestServer server;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    for (int n = 1; n <= 300; ++n) {
        std::string req = "POST /app/res-horse.php?h=" + std::to_string(n) +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
        ASSERT_EQ(send(fd, req.data(), req.size(), MSG_NOSIGNAL), ssize_t(req.size()));
        std::string raw;
        // Not known until the headers have arrived; then it is the full size of the reply.
        std::size_t end = std::string::npos;
        // Reads one whole reply and no more than that is sent, since the next request goes out
        // only after this loop. TCP may deliver a reply in pieces, so one recv is not enough.
        while (end == std::string::npos || raw.size() < end) {
            char buf[4096];
            ssize_t got = recv(fd, buf, sizeof buf, 0);
            ASSERT_GT(got, 0) << "the connection closed after " << n - 1 << " replies";
            raw.append(buf, std::size_t(got));
            // "Content-Length: " is 16 characters long. With the blank line at 120 and a length of
            // 5, end becomes 120 + 4 + 5 = 129.
            std::size_t head = raw.find("\r\n\r\n"), length = raw.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos)
                end = head + 4 + std::strtoul(raw.c_str() + length + 16, nullptr, 10);
        }
        std::ifstream in(server.logPath());
        std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Exactly n lines: a missing one was written after its reply, an extra one would be a
        // second line for some request.
        ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), n) << log;
    }
    close(fd);
}

}  // namespace

namespace {

// Opens the server's own database file and reads the stored game time, with 0 if none was saved.
// The tests call it after stop().
int64_t savedGameClock(sendrix::testing::TestServer& server) {
    server::Db db(server.dbPath().string());
    return std::stoll(db.meta("game_clock").value_or("0"));
}

// At 86400 game seconds per real second, the extra minute asked for below passes in under a
// millisecond. The restart without flags runs at normal speed, so a clock set afresh from real
// time would fall behind the saved value.
TEST(ServerFlags, FastGameTimeCarriesOverARestart) {
    sendrix::testing::TestServer server({"--time-scale", "86400"});
    server.post("login-temporary.php", "", {{"macs", Device}});
    server.stop();
    int64_t fast = savedGameClock(server);
    EXPECT_GT(fast, server::GameClock::realNow() + 60) << "a day passes each second";

    server.restart({});
    server.stop();
    EXPECT_GE(savedGameClock(server), fast) << "normal speed goes on from there, never back";
}

TEST(ServerFlags, AStopRightAfterStartUpIsNeverLost) {
    // The stop used to be dropped when it came before the listener ran, and the server listened for ever.
    sendrix::testing::TestServer server;
    // Each stop follows a start at once. There is nothing to compare: a lost stop shows up as a
    // test that hangs.
    for (int i = 0; i < 10; ++i) {
        server.stop();
        server.restart({});
    }
    server.stop();
}

// Covers values out of range, text after a number, missing or empty values, an unknown flag and an
// unknown command. Each ends with exit code 2 and the usage text.
TEST(ServerFlags, BadFlagsAreRefusedWithTheUsage) {
    sendrix::testing::TestServer server;
    // The first entry spells out its type so that the list's element type can be deduced; the
    // plain braces after it are converted to that type.
    for (std::vector<std::string> flags : {std::vector<std::string>{"--time-scale", "0"},
                                           {"--time-scale", "fast"},
                                           {"--port", "70000"},
                                           {"--port", "-1"},
                                           {"--port"},
                                           {"--port", "80x"},
                                           {"--time-scale", "2000000"},
                                           {"--time-scale", "2x"},
                                           {"--db", ""},
                                           {"--no-such-flag"},
                                           {"--min-version"},
                                           {"--maintenance", "outbox-please"}}) {
        int code = -1;
        std::string out = server.admin(flags, "", &code);
        EXPECT_EQ(code, 2) << flags[0];
        EXPECT_NE(out.find("usage:"), std::string::npos) << flags[0];
    }
}

TEST(ServerFlags, GoodFlagsLeadToTheCommand) {
    // Every flag with a good value, then a command, which takes every word after it as its own.
    sendrix::testing::TestServer server;
    // The last entry repeats a port refused in the test above, but after the command it is no
    // longer read as a flag.
    for (std::vector<std::string> flags : {std::vector<std::string>{"--time-scale", "2.5", "outbox"},
                                           {"--port", "0", "--maintenance", "outbox"},
                                           {"--min-version", "1.2.0", "outbox"},
                                           {"outbox", "--port", "70000"}}) {
        int code = -1;
        std::string out = server.admin(flags, "", &code);
        EXPECT_EQ(out.find("usage:"), std::string::npos) << ::testing::PrintToString(flags) << out;
        EXPECT_EQ(code, 0) << ::testing::PrintToString(flags) << out;
    }
}

}  // namespace
