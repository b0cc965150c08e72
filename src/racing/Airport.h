#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/RowObject.h"
#include "records/ReplyVars.h"
#include "shell/BasePage.h"

namespace platform {
class List;
}

namespace sendrix {

// The airport, where the player picks the country to race in: by game level (the least busy country of the
// level or one from its list), where a friend races, or the cup races. A choice the server takes sets the
// racing country and opens the race-day screen. One page object for the run.
class Airport : public BasePage {
public:
    static Airport& instance() {
        static Airport airport;
        return airport;
    }

    std::string currentPage = "FindCountryOrFriends";
    int nGameLevel = 1;
    std::vector<platform::RowObject> options;

    void init() override;
    void back() override;
    void draw() override;
    void showPage(const std::string& page = "");

    static void countrySelectReturned(const ReplyVars& vars);
    static void countryListReturned(const ReplyVars& vars);
    static void friendsReturned(const ReplyVars& vars);

    const std::shared_ptr<platform::List>& list() const { return list_; }

private:
    void clickList();
    void showOptions(const std::string& title, std::vector<platform::RowObject> rows);
    void hideOptions();
    std::shared_ptr<platform::List> list_;
};

}  // namespace sendrix
