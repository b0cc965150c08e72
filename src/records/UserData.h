#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "records/HorseData.h"
#include "records/ReplyVars.h"

namespace sendrix {

// One player as the profile shows it. The main fields are set on every fill; the rest keep their values
// when a reply leaves them out.
class UserData {
public:
    static constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

    // A line of the activity log, ending in "*^*(" + age + " ago)".
    struct Activity {
        std::string sMessage;
    };
    struct Achievement {
        std::string sTitle;
        int32_t nIcon = 0;
        std::string sDate;  // "(" + age + " ago)"
        std::string sText;
    };

    double nUserID = Unset;
    std::string sName;
    double nCash = Unset;
    int32_t nStableSize = 0;
    std::vector<std::shared_ptr<HorseData>> aHorses;  // fresh records, not the registry's
    std::vector<Activity> aRecent;
    std::string sPic;
    std::string sBigPic;
    double nWagered = Unset;
    int32_t nVIPEnd = 0;
    int32_t nRaces = 0;
    int32_t nWins = 0;
    int32_t nPlaces = 0;
    int32_t nShows = 0;
    int32_t nCups = 0;
    double nPrizeMoney = 0;
    std::string nFacebookID = "0";  // the reply text as it came; empty when the reply had none
    std::string sCountry;
    int32_t nBrush = 0;  // 0 Regular, 1 Star, 2 Sonic
    double nActive = 0;
    double nLicense = 0;
    double nTokens = 0;
    double nSLP = 0;  // seconds left of each pass
    double nHSL = 0;
    double nHPA = 0;
    double nSyndicateID = Unset;  // above 0: a member
    std::string sSyndicateName;
    double nSyndicateRank = Unset;
    std::vector<Achievement> aAchievements;
    int32_t nFriend = 0;

    // Fills from a player reply under prefix ("u0"); ages of activities and achievements count from now,
    // or from nowSeconds (Unix time with its fraction).
    void populate(const ReplyVars& vars, const std::string& prefix);
    void populate(const ReplyVars& vars, const std::string& prefix, double nowSeconds);
    // The achievements reply fills only the achievements.
    void populateAchievements(const ReplyVars& vars, const std::string& prefix);
    void populateAchievements(const ReplyVars& vars, const std::string& prefix, double nowSeconds);

    bool hasFacebookID() const;  // nFacebookID above 0
    std::string getBrushName() const;
};

}  // namespace sendrix
