#pragma once

// The market and the stud farm on the services' stage: opened as the town map opens them, with the picker,
// the map and the stable taken down after each test.

#include <string>
#include <vector>

#include "ServicesTest.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "records/HorseData.h"
#include "services/Market.h"
#include "services/Studfarm.h"
#include "shell/AccountNag.h"
#include "shell/Assets.h"
#include "shell/Map.h"
#include "shell/Utils.h"

class TradePlaces : public ServicesTest {
protected:
    explicit TradePlaces(StageSize size = {}) : ServicesTest(size) {
        game->nAccountMode = 2;
        // The backgrounds are made for this stage, as start-up makes them.
        sendrix::AssetSettings art;
        art.version = "test";
        art.stageWidth = size.width;
        art.stageHeight = size.height;
        sendrix::Assets::configure(art);
    }
    ~TradePlaces() override {
        using namespace sendrix;
        Assets::configure({});
        HorseSelect::undraw();
        Market::undraw();
        Studfarm::undraw();
        Stables::undraw();
        Map::undraw();
        AccountNag::undraw();
        Market::currentPage.clear();
        Studfarm::currentPage.clear();
        Studfarm::oHorse = nullptr;
    }

    // A horse list of the given ids, as the server sends it.
    static std::string horseList(const std::vector<int>& ids, const std::string& extra = "") {
        std::string body = "success=1&horses=" + std::to_string(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            std::string p = "&h" + std::to_string(i);
            body += p + "id=" + std::to_string(ids[i]) + p + "name=Horse+" + std::to_string(ids[i]) + p + "gender=3" +
                p + "age=5" + p + "studcost=1500" + p + "uname=Breeder" + p + "uid=900";
        }
        return body + extra;
    }
    // The own query of every request to the script, in order.
    std::vector<std::string> queries(const std::string& script) {
        std::vector<std::string> out;
        for (const auto& seen : requests(script)) out.push_back(ownQuery(seen));
        return out;
    }
    std::vector<double> pickerIds() {
        std::vector<double> ids;
        for (auto* horse : sendrix::HorseSelect::aHorses) ids.push_back(horse->nHorseID);
        return ids;
    }
    bool tapAndSettle(const std::string& text) {
        bool tapped = tap(text);
        EXPECT_TRUE(tapped) << text << ": " << driver().error();
        return settle() && tapped;
    }
    std::string dialog() {
        auto texts = dialogTexts();
        return texts.empty() ? "" : texts.front();
    }
};
