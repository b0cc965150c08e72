/*
 * Fills one router by running each area's registration in a fixed order, which matters to an area
 * that registers only missing scripts.
 */
#include "Routes.h"

namespace server {

void addAllRoutes(Router& router) {
    addAccountRoutes(router);
    addHorseRoutes(router);
    addStableRoutes(router);
    addNamingRoutes(router);
    addCommunityRoutes(router);
    addRaceRoutes(router);
    addSocialRoutes(router);
    addItemRoutes(router);
    addHallRoutes(router);
    addShopRoutes(router);
    addMarketRoutes(router);
    addStudRoutes(router);
    addRaceListRoutes(router);
}

}  // namespace server
