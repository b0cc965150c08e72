// Every statement the scripts run finds its rows through an index: none reads the whole of a table that grows
// with the world (players, horses, items, sessions, ...), which would make every request slower as the game fills.
// Each registered script is called in-process with the ids of a player who has something of everything, every
// statement compiled on the way is collected, and SQLite's own query plan of each is read.
#include "Db.h"
#include "Params.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "ServerState.h"
#include "UrlEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Tables whose size is the game's catalogue, not its players': reading them whole costs the same for ever.
const std::set<std::string> FixedTables = {"meta", "countries", "item_kinds", "shop_stock", "achievements"};

// The table behind a name in a plan line: the name itself, or the table it is an alias of in `sql`.
std::string tableOf(const std::string& name, const std::string& sql, const std::set<std::string>& tables) {
    if (tables.count(name)) return name;
    for (const auto& table : tables)
        if (std::regex_search(sql, std::regex("\\b" + table + "\\s+(AS\\s+)?" + name + "\\b", std::regex::icase)))
            return table;
    return name;
}

TEST(QueryPlan, NoScriptReadsAWholeTableThatGrowsWithTheWorld) {
    ASSERT_TRUE(server::secrets::init());
    std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-plans-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::filesystem::path folder = pattern;
    server::ServerConfig config;
    config.dbPath = (folder / "server.db").string();
    // The first start seeds the world, once, in passes over all of it; the start after it is the one that counts.
    { server::ServerState seeding(config); }
    std::set<std::string> compiled;
    server::Db::setCompileObserver([&](const char* sql) { compiled.insert(sql); });
    {
        server::ServerState state(config);
        server::Router router;
        server::addAllRoutes(router);
        auto call = [&](const std::string& script, const std::string& query, const std::string& form) {
            return router.handle(state, script, server::Params::fromQueryOf("/app/" + script + "?" + query),
                                 server::Params(server::decodeForm(form)));
        };
        server::Reply me = call("login-temporary.php", "", "macs=02%3A00%3A00%3A00%3A00%3A01");
        server::Reply other = call("login-temporary.php", "", "macs=02%3A00%3A00%3A00%3A00%3A02");
        ASSERT_EQ(me.get("success"), "1");
        std::string tok = me.get("token");
        int64_t horse =
            state.db.queryInt("SELECT MIN(id) FROM horses WHERE owner_id = ?", std::stoll(me.get("pid"))).value_or(0);
        int64_t race = state.db.queryInt("SELECT MIN(id) FROM races WHERE status < ?", 4).value_or(0);
        // Something of everything: a horse in the freezer, a waiting message, money for a purchase.
        state.db.exec(("UPDATE horses SET frozen_at = 1 WHERE id = " + std::to_string(horse)).c_str());
        state.db.exec(
            ("UPDATE players SET is_temporary = 0, cash = 1e9, zbucks = 1000 WHERE id = " + me.get("pid")).c_str());
        state.db.exec(
            ("INSERT INTO messages(player_id, text, type, created_at) VALUES(" + me.get("pid") + ", 'Hello', 1, 0)")
                .c_str());

        const std::string ids = "h=" + std::to_string(horse) + "&id=" + std::to_string(horse) +
            "&r=" + std::to_string(race) + "&rid=" + std::to_string(race) + "&c=1&n=1&p=1";
        const std::vector<std::string> queries = {"uid=0&" + ids, "uid=" + other.get("pid") + "&" + ids, ""};
        const std::string form =
            "macs=02%3A00%3A00%3A00%3A00%3A01&un=a%40b.example&pw=secret1&email=a%40b.example"
            "&name=Starlight&text=Hello";
        for (const auto& script : router.scripts())
            for (const auto& query : queries) call(script, query + "&tok=" + tok + "&ver=2.802&pfrm=1", form);
        server::Db::setCompileObserver(nullptr);
        ASSERT_GT(compiled.size(), router.scripts().size());

        std::set<std::string> tables;
        server::Statement list(state.db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (list.step()) tables.insert(list.text(0));
        const std::regex scan("^SCAN (\\w+)");
        for (const auto& sql : compiled) {
            server::Statement plan(state.db, ("EXPLAIN QUERY PLAN " + sql).c_str());
            while (plan.step()) {
                std::string detail = plan.text(3);
                std::smatch m;
                if (!std::regex_search(detail, m, scan)) continue;
                // Walking an index in its order under a LIMIT stops after that many rows.
                if (detail.find("USING INDEX") != std::string::npos && sql.find(" LIMIT ") != std::string::npos)
                    continue;
                std::string table = tableOf(m[1], sql, tables);
                if (!tables.count(table) || FixedTables.count(table)) continue;
                ADD_FAILURE() << detail << " (table " << table << ") in:\n" << sql;
            }
        }
    }
    server::Db::setCompileObserver(nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
