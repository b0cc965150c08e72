#include "Db.h"
#include "HorseRows.h"
#include "RaceSimulation.h"
#include "Router.h"
#include "Routes.h"
#include "ServerState.h"

#include <cstdint>
#include <limits>

namespace server {
namespace {

const int64_t MaxId = std::numeric_limits<int64_t>::max();

void toPresent(Action& a) { raceSimulation::bringToPresent(a.db, a.now, a.state.config.timeScale); }

// The earliest race of the player's racing country that has not started, with the country's name and level.
void getNextRace(Action& a) {
    toPresent(a);
    Statement country(a.db,
                      "SELECT c.id, c.name, c.level FROM players p JOIN countries c ON c.id = p.country_id "
                      "WHERE p.id = ?");
    country.bind(1, a.me().id);
    if (!country.step()) a.refuse(1);
    Statement next(a.db,
                   "SELECT id FROM races WHERE country_id = ? AND starts_at > ? AND status < 4 "
                   "ORDER BY starts_at, id LIMIT 1");
    next.bind(1, country.integer(0)).bind(2, a.now);
    if (!next.step()) a.refuse(1);
    a.reply.set("success", 1);
    a.reply.set("cname", country.text(1));
    a.reply.set("creqs", country.integer(2));
    raceSimulation::writeRace(a.db, a.now, a.state.config.timeScale, a.reply, next.integer(0), a.me().id);
    // Bringing the races to the present may have paid the player prizes and bets.
    a.sendMoney();
}

// Any race by id, ended ones with their times and bet lines.
void getRace(Action& a) {
    auto id = a.query.number("id", 1, MaxId);
    if (!id) a.refuse(1);
    toPresent(a);
    if (!raceSimulation::writeRace(a.db, a.now, a.state.config.timeScale, a.reply, *id, a.me().id)) a.refuse(1);
    a.reply.set("success", 1);
    a.sendMoney();
}

// Any horse in the single-horse form; an unknown one answers without h0id.
void getRunnerHorse(Action& a) {
    auto id = a.query.number("h", 1, MaxId);
    if (!id) a.refuse(1);
    horseRows::write(a.db, a.now, a.reply, "h0", *id);
}

}  // namespace

void addRaceRoutes(Router& router) {
    router.add("get-next-race.php", Router::Access::Player, getNextRace);
    router.add("get-race.php", Router::Access::Player, getRace);
    // The horse screen's own get-horse.php serves the runner detail too; this one stands in until it lands.
    if (!router.knows("get-horse.php")) router.add("get-horse.php", Router::Access::Player, getRunnerHorse);
}

}  // namespace server
