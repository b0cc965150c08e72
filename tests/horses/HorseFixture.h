#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StableFixture.h"
#include "horses/Horse.h"
#include "horses/HorseSelect.h"
#include "horses/Train.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/anim/Tweens.h"
#include "shell/PageFX.h"
#include "shell/StatusBar.h"
#include "shell/Tutorial.h"

// The horse screen, the picker and the trainer choice on the stable's themed stage. Horses are registry records
// filled from rows of reply keys, as the stable fills them; the player is user 5 unless a test logs in.
class HorseTest : public StableTest {
protected:
    using Row = std::map<std::string, std::string>;
    static constexpr double Player = 5;

    explicit HorseTest(StableScreen size = {}) : StableTest(size) { game->nUserID = Player; }
    ~HorseTest() override {
        sendrix::Train::undraw();
        sendrix::HorseSelect::undraw();
        sendrix::Horse::undraw();
        sendrix::Horse::oHorse = nullptr;
        sendrix::HorseSelect::currentHorse = nullptr;
        sendrix::HorseSelect::aHorses.clear();
        sendrix::Tutorial::nTutorialStep = 0;
        sendrix::Tutorial::sCurrentTriggerName.clear();
        platform::Tweens::main().killAll();
        sendrix::PageFX::isTransitioning = false;
        if (game) game->removeAllBack();
    }

    // An own, named, grown stallion at home, ready for every care; the row's keys change any of that.
    sendrix::HorseData& horse(const Row& row = {}) {
        Row keys = {{"id", "321"},           {"uid", "5"},        {"name", "Copper Comet"},
                    {"col1", "3355443"},     {"col2", "9127187"}, {"gender", "3"},
                    {"age", "12"},           {"group", "1"},      {"colored", "1"},
                    {"str", "57"},           {"end", "75"},       {"health", "80"},
                    {"happy", "70"},         {"fat", "90"},       {"feed", "1"},
                    {"train", "1"},          {"brush", "1"},      {"rating", "42"},
                    {"races", "7"},          {"wins", "8"},       {"prize", "12500"},
                    {"currentform", "1-4-2"}};
        for (const auto& [key, value] : row) keys[key] = value;
        sendrix::ReplyVars vars;
        for (const auto& [key, value] : keys) vars.set("h0" + key, value);
        auto& record = game->getHorse(std::string_view(keys["id"]));
        record.populate(vars, "h0", 0, game.get());
        return record;
    }

    // Opens the horse screen and lets its delayed show pass.
    void open(sendrix::HorseData& h, bool popup = false, bool friends = false) {
        sendrix::Horse::init(h, popup, friends);
        show();
    }
    void show(double seconds = 1.5) {
        platform::Control::validateAll();
        screen.driver().advance(seconds);
        platform::Control::validateAll();
    }
    bool shows(const std::string& text) {
        platform::Control::validateAll();
        return screen.driver().showsText(text);
    }
    std::vector<std::string> texts() {
        platform::Control::validateAll();
        return screen.driver().texts();
    }

    // The menu's rows as text, a locked one with its time left: "FEED (8 hrs)".
    static std::vector<std::string> menu() {
        std::vector<std::string> rows;
        for (const auto& row : sendrix::Horse::aButtons) {
            std::string text = row.text("text");
            if (row.has("isEnabled") && !row.truthy("isEnabled")) text += " (" + row.text("altText") + ")";
            rows.push_back(text);
        }
        return rows;
    }
    // Taps a menu row as a player does (the list's selection).
    static bool tapMenu(const std::string& text) {
        auto* list = menuList();
        if (!list) return false;
        for (std::size_t i = 0; i < sendrix::Horse::aButtons.size(); ++i)
            if (sendrix::Horse::aButtons[i].text("text") == text) {
                list->setSelectedIndex(int(i));
                return true;
            }
        return false;
    }
    static platform::List* menuList() {
        return sendrix::Horse::container
            ? dynamic_cast<platform::List*>(findNamed(*sendrix::Horse::container, "horse-menu"))
            : nullptr;
    }
    static platform::DisplayObject* findNamed(platform::DisplayObject& from, const std::string& name) {
        if (from.name() == name) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (const auto& child : box->children())
                if (auto* hit = findNamed(*child, name)) return hit;
        return nullptr;
    }
    static int countVisibleNamed(const platform::DisplayObject& from, const std::string& name) {
        if (!from.visible()) return 0;
        int n = from.name() == name ? 1 : 0;
        if (auto* box = dynamic_cast<const platform::Container*>(&from))
            for (const auto& child : box->children()) n += countVisibleNamed(*child, name);
        return n;
    }

    // The server's log of the scripts the client asked for, in order ("/app/horse-feed.php?h=12&tok=-...").
    std::vector<std::string> requests() {
        std::vector<std::string> lines;
        std::ifstream log(server().logPath());
        for (std::string line; std::getline(log, line);) {
            auto at = line.find(" /app/");
            if (at != std::string::npos) lines.push_back(line.substr(at + 1, line.find(' ', at + 1) - at - 1));
        }
        return lines;
    }
    // The last request to a script, without the common keys; "" when none went.
    std::string lastRequest(const std::string& script) {
        std::string found;
        for (const auto& line : requests())
            if (line.rfind("/app/" + script, 0) == 0) found = line.substr(5, line.find("tok=") - 6);
        return found;
    }

    // The one dialog asked, with its header, text and buttons.
    static void expectAsked(const std::string& header, const std::string& text,
                            const std::vector<std::string>& labels) {
        auto asked = dialogs();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].header, header);
        EXPECT_EQ(asked[0].text, text);
        std::vector<std::string> shown;
        for (const auto& option : asked[0].options) shown.push_back(option.label);
        EXPECT_EQ(shown, labels);
    }

    // Logs in a fresh temporary player on the server and takes its first horse into the registry.
    sendrix::HorseData& ownStarterHorse(int which = 0) {
        playAsTemporary();
        openOwnStable();
        return *sendrix::Stables::aHorses.at(std::size_t(which));
    }
};
