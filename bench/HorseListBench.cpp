// Times what the horse picker does with a large stable: a 60-horse list reply parsed from its wire text, the
// horse records filled from it, and the picker's 60 rows built with their portraits and laid out in its list.
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "horses/HorseSelect.h"
#include "platform/app/Device.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/kit/List.h"
#include "platform/kit/PopUpManager.h"
#include "platform/layout/VerticalLayout.h"
#include "platform/net/UrlVars.h"
#include "platform/store/Files.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "records/RecordRegistry.h"
#include "rows/FourLabelListItem.h"
#include "theme/SendrixTheme.h"

namespace {

// Milliseconds from the steady clock's own starting point, so only differences between two calls
// mean anything.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The records as the game keeps them: one per id.
class Registry : public sendrix::RecordRegistry {
public:
    // The same number that listReply writes as uid in every row.
    double playerID() const override { return 5; }
    // Creates an empty record the first time an id is asked for and returns the same one
    // afterwards. A std::map doesn't move its entries, so references stay valid while more horses
    // are added.
    sendrix::HorseData& getHorse(double id) override { return horses[id]; }
    sendrix::RaceData& getRace(double id) override { return races[id]; }
    std::map<double, sendrix::HorseData> horses;
    std::map<double, sendrix::RaceData> races;
};

// A horse list as the server sends it: every key of the record for each row.
std::string listReply(int rows) {
    platform::UrlVars vars;
    vars.set("success", "1");
    vars.set("horses", std::to_string(rows));
    // The values are sent as decimal text, so 0x5C3A21 goes out as 6044193.
    const int coats[] = {0x5C3A21, 0x8B5A2B, 0x3B2417, 0xA0522D, 0x9E9E9E, 0xD8CBB5};
    for (int i = 0; i < rows; ++i) {
        // Row 0 gets h0id, h0uid and so on. Every key begins with a letter, so rows 1 and 11
        // cannot produce the same name. With 29 keys a row, 60 rows make 1740 variables plus the
        // two at the top.
        std::string p = "h" + std::to_string(i);
        // The second coat is taken two places further on, so a row's two values differ: row 5
        // pairs the sixth with the second. Six pairs repeat down the list, while name, age and
        // rating change with each row.
        const std::pair<const char*, std::string> keys[] = {{"id", std::to_string(1000 + i)},
                                                            {"uid", "5"},
                                                            {"name", "Horse Number " + std::to_string(i)},
                                                            {"col1", std::to_string(coats[i % 6])},
                                                            {"col2", std::to_string(coats[(i + 2) % 6])},
                                                            {"age", std::to_string(3 + i)},
                                                            {"gender", std::to_string(1 + i % 3)},
                                                            {"group", "2"},
                                                            {"rating", std::to_string(20 + i)},
                                                            {"races", "12"},
                                                            {"wins", "3"},
                                                            {"prize", "15500"},
                                                            {"currentform", "1-3-2-5-1"},
                                                            {"colored", "1"},
                                                            {"str", "157"},
                                                            {"end", "143"},
                                                            {"health", "90"},
                                                            {"happy", "80"},
                                                            {"fat", "75"},
                                                            {"feed", "1"},
                                                            {"train", "0"},
                                                            {"traint", "3600"},
                                                            {"brush", "1"},
                                                            {"cond1", "3"},
                                                            {"cond4", "1"},
                                                            {"itemslots", "1"},
                                                            {"itemslot1id", "406"},
                                                            {"itemslot1level", "2"},
                                                            {"itemslot1cond", "80"}};
        for (const auto& [key, value] : keys) vars.set(p + key, value);
    }
    return vars.encode();
}

}  // namespace

// Sets up a headless stage once, then runs the whole path from reply text to visible list three
// times. Whatever is loaded or cached on first use falls on run 1, so read the runs separately
// instead of averaging them.
int main() {
    platform::Files::setAppFolder(SENDRIX_ASSET_DIR);
    platform::LaunchOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    // Comes first because the pop-up root and the theme below both need its stage.
    platform::HeadlessDriver driver(options);
    platform::Device::main().setScreen({1280, 720});
    platform::Device::main().setDpi(326);
    platform::PopUpManager::setRoot(std::static_pointer_cast<platform::Container>(driver.stage().shared_from_this()));
    auto theme = std::make_unique<sendrix::SendrixTheme>(driver.stage());

    // Encoded once and outside the timing; all runs parse the same text.
    const std::string body = listReply(60);
    for (int run = 1; run <= 3; ++run) {
        // A new registry for each run, so the records are created afresh instead of being found
        // from the run before. Declared ahead of the rows and the list, it also outlives them
        // within the turn.
        Registry registry;
        double start = nowMs();
        platform::UrlVars parsed = platform::UrlVars::parse(body);
        sendrix::ReplyVars reply;
        // Copying the variables into the reply type counts as part of the parse time.
        for (const auto& name : parsed.names()) reply.set(name, parsed.get(name));
        double parsedAt = nowMs();
        auto horses = sendrix::HorseData::fillHorseList(reply, registry);
        double filledAt = nowMs();
        std::vector<platform::RowObject> rows;
        rows.reserve(horses.size());
        for (auto* horse : horses) rows.push_back(sendrix::HorseSelect::rowFor(*horse, "RaceEntry"));
        double rowsAt = nowMs();
        auto list = std::make_shared<platform::List>();
        list->setLayout(std::make_shared<platform::VerticalLayout>());
        // Set before the data provider, so the factory is in place when the list comes to need row
        // views.
        list->itemRendererFactory = [] {
            auto row = std::make_shared<sendrix::FourLabelListItem>();
            row->tlName = "header2";
            row->blName = row->brName = "item-alt-sml";
            row->_iconMinWidth = 90;
            return row;
        };
        list->setSize(0.33f * 1280, 720);
        driver.stage().add(list);
        // From here the rows belong to the list and the local vector is spent, which is why the
        // printout counts horses instead.
        list->setDataProvider(std::move(rows));
        // Forces the layout now, then one frame of a sixtieth of a second runs. Both fall inside
        // the "list shown" time, along with creating the list and adding it to the stage.
        platform::Control::validateAll();
        driver.advance(1.0 / 60);
        double shownAt = nowMs();
        // Each stage starts at the stamp that ended the one before, so the four times add up to
        // the total apart from rounding.
        std::printf(
            "run %d: %zu horses, %zu bytes: parse %.1f ms, records %.1f ms, rows with portraits %.1f ms, "
            "list shown %.1f ms, total %.1f ms\n",
            run, horses.size(), body.size(), parsedAt - start, filledAt - parsedAt, rowsAt - filledAt, shownAt - rowsAt,
            shownAt - start);
        // Outside the timing, but needed: the stage would otherwise keep this list, and later runs
        // would carry the earlier ones along.
        list->removeFromParent(true);
    }
    // The theme was built on the driver's stage, so it goes while the driver still exists.
    // Clearing the root then drops the shared hold on the stage taken at the start.
    theme.reset();
    platform::PopUpManager::setRoot(nullptr);
    return 0;
}
