#pragma once

namespace server {

class Router;

// Every script of the game, area by area. Each area's file holds its handlers and its add...Routes function.
void addAccountRoutes(Router& router);
void addHorseRoutes(Router& router);
void addStableRoutes(Router& router);
void addNamingRoutes(Router& router);
void addCommunityRoutes(Router& router);
// Registered after the others: it adds get-horse.php only where no area has.
void addRaceRoutes(Router& router);
void addSocialRoutes(Router& router);
void addItemRoutes(Router& router);
void addHallRoutes(Router& router);
// Registered last: it adds the lab's horse lists only where no area has.
void addShopRoutes(Router& router);
void addMarketRoutes(Router& router);
void addStudRoutes(Router& router);
// The race list, entries, bets and the airport.
void addRaceListRoutes(Router& router);
void addAllRoutes(Router& router);

}  // namespace server
