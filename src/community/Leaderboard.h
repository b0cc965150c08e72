#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/ReplyVars.h"
#include "shell/BasePage.h"

namespace platform {
class List;
}  // namespace platform

namespace sendrix {

// The place "LEADERBOARD": eleven world rankings of horses, players and syndicates in the left column; for the
// one chosen, a podium of the first three and a numbered list of the rest on the right. A place or a row of a
// horse or player ranking opens that player's profile (a horse's owner) over the page.
class Leaderboard : public BasePage {
public:
    static Leaderboard& instance() {
        static Leaderboard page;
        return page;
    }

    // One row of the statistics menu.
    struct Stat {
        const char* title;
        const char* subtitle;
        const char* icon;
        int code;  // sent as t
    };
    static const std::vector<Stat>& stats();

    // One place of a ranking, from one reply row.
    struct Entry {
        std::string name, txtPrizeMoney, altName;
        double userid = 0;
        int nCol1 = 0, nCol2 = 0, nGender = 0;  // horses, first three only
        std::string avatar;  // players, first three only: the Facebook id
    };

    // What an empty ranking shows in place of its places.
    static constexpr const char* NoRankings = "Nobody is on this leaderboard yet.";

    int nStatSelected = 0;
    std::string sStatType;  // "Horses", "Users" or "Syndicates"
    std::vector<Entry> aList;

    void init() override;
    // Fades out to the town map.
    void back() override;
    void show();
    void hide();
    void gotStats(const ReplyVars& vars);

    // The score as the ranking shows it.
    static std::string scoreText(int stat, const std::string& score);
    static std::string kindOf(int stat);

    const std::shared_ptr<platform::List>& options() const { return options_; }
    const std::shared_ptr<platform::List>& bottomList() const { return bottomList_; }
    const std::shared_ptr<platform::ScrollContainer>& rightContainer() const { return right_; }
    // The podium places drawn for the ranking shown, first to third.
    const std::vector<std::shared_ptr<platform::Button>>& places() const { return places_; }

protected:
    void draw() override;
    void undraw() override;

private:
    void optionTapped();
    void clearRight();
    void displayLeaders(const ReplyVars& vars);
    void drawPlace(int place, const Entry& entry, float& lowest);
    void openProfile(double userid);
    void rowTapped();

    unsigned opening_ = 0;
    std::shared_ptr<platform::List> options_, bottomList_;
    std::shared_ptr<platform::ScrollContainer> right_;
    std::vector<std::shared_ptr<platform::Button>> places_;
};

}  // namespace sendrix
