/*
 * Gives row tests a list on a headless stage, access to its rows, and simulated touches.
 * showList() builds and validates the list, row() fetches a typed row from it, and the measuring
 * helpers validate again before they read bounds. Touch points are in the same coordinates as
 * those bounds, so a measured centre can be pressed directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/List.h"
#include "platform/scene/Stage.h"
#include "rows/ListItem.h"
#include "theme/SendrixTheme.h"
#include "theme/ThemedStage.h"

namespace sendrix {

// A themed headless stage with one list of game rows at the top left, and touches in stage coordinates.
class RowsTest : public ::testing::Test {
protected:
    // One id for press, move and release, so that the stage sees them as a single touch.
    static constexpr long long Finger = 3;

    template <class Row>
    std::shared_ptr<platform::List> showList(std::vector<platform::RowObject> objects,
                                             std::function<void(Row&)> factory = {}, float width = 700,
                                             float height = 600) {
        auto list = std::make_shared<platform::List>();
        // The factory is captured by value, as the list may create rows after showList() has
        // returned.
        list->itemRendererFactory = [factory] {
            auto row = std::make_shared<Row>();
            // Settings are applied before the list receives the row, so they precede its data.
            if (factory) factory(*row);
            return std::static_pointer_cast<platform::ListRow>(row);
        };
        list->setSize(width, height);
        list->setDataProvider(std::move(objects));
        list->onChange.connect([this] { ++changes; }, list->life());
        stage().add(list);
        settle();
        lists.push_back(list);
        return list;
    }

    template <class Row>
    static Row& row(platform::List& list, int index) {
        // A row of another type also gives null here and ends in the same exception.
        auto* r = dynamic_cast<Row*>(list.rowAt(index));
        if (!r) throw std::runtime_error("row " + std::to_string(index) + " is not shown");
        return *r;
    }

    // The skins the theme gives button-like rows, as a row factory sets them.
    void buttonSkins(ListItem& row) {
        row.setBackgroundSkin(theme().scale9Image(SendrixTheme::buttonTexture, SendrixTheme::buttonTextureRect));
        row.setDownBackgroundSkin(
            theme().scale9Image(SendrixTheme::buttonDownTexture, SendrixTheme::buttonDownTextureRect));
    }

    platform::Stage& stage() { return themed_.stage(); }
    platform::HeadlessDriver& driver() { return themed_.driver(); }
    SendrixTheme& theme() { return themed_.theme(); }
    static float T() { return float(SendrixTheme::nTextureScale); }

    void settle() { platform::Control::validateAll(); }
    platform::Point centre(platform::DisplayObject& o) {
        settle();
        return o.boundsIn(nullptr).centre();
    }
    platform::Rect boundsOf(platform::DisplayObject& o) {
        settle();
        return o.boundsIn(nullptr);
    }
    // A place on the stage where no list lies.
    platform::Point away() const { return {1250, 700}; }

    // Does not settle, unlike release(); a test that measures after a press relies on centre() or
    // boundsOf() to do so.
    void press(platform::Point p) { stage().touch(Finger, platform::TouchPhase::Began, p); }
    void move(platform::Point p) { stage().touch(Finger, platform::TouchPhase::Moved, p); }
    void release(platform::Point p) {
        stage().touch(Finger, platform::TouchPhase::Ended, p);
        settle();
    }
    void tap(platform::DisplayObject& o) {
        // The point is taken once, so press and release hit the same place even if the press
        // changes the row.
        auto p = centre(o);
        press(p);
        release(p);
    }

    int changes = 0;
    std::vector<std::shared_ptr<platform::List>> lists;

private:
    // Declared last and so destroyed first: the lists held above are still alive while the stage
    // is torn down.
    ThemedStage themed_;
};

}  // namespace sendrix
