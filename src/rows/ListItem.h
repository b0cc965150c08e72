#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/ListRow.h"
#include "platform/scene/Quad.h"

namespace sendrix {

// The base of the game's own list rows: a margin unit, a pressed skin and an own up skin over the kit's
// background skin, a state that follows the finger, one of four ways a touch becomes a selection, and the
// faint stripe that lights every other row of a table. Each row picks its touch handling and skin rule when
// it is made; everything else (parts, keys, anchors) is the row's own.
class ListItem : public platform::ListRow {
public:
    static constexpr const char* STATE_UP = "up";
    static constexpr const char* STATE_DOWN = "down";
    static constexpr const char* STATE_HOVER = "hover";

    // How a touch on the row acts:
    //  SelectOnRelease: pressed look while down; a release on the row selects it (never deselects).
    //  TriggerAndToggle: a release on the row fires onTriggered, then flips the selection.
    //  TrackAndToggle: the pressed look follows the finger in and out; a release on the row flips the selection.
    //  ToggleOnRelease: no look; a release on the row flips the selection.
    enum class TouchVariant { SelectOnRelease, TriggerAndToggle, TrackAndToggle, ToggleOnRelease };

    float padding() const { return padding_; }
    void setPadding(float value);

    const std::string& currentState() const { return currentState_; }
    void setCurrentState(const std::string& state);

    const std::shared_ptr<platform::DisplayObject>& bgSkin() const { return bgSkin_; }
    void setBgSkin(std::shared_ptr<platform::DisplayObject> skin);
    const std::shared_ptr<platform::DisplayObject>& downBackgroundSkin() const { return downSkin_; }
    void setDownBackgroundSkin(std::shared_ptr<platform::DisplayObject> skin);
    // The own skin showing now (null: none, so the kit's background skin is the look).
    platform::DisplayObject* shownSkin() const { return shown_; }

    TouchVariant touchVariant() const { return variant_; }
    // The faint stripe of table rows (null for rows without one).
    const std::shared_ptr<platform::Quad>& stripe() const { return stripe_; }

protected:
    // pressedWhileSelected: the pressed skin also marks a selected row.
    explicit ListItem(TouchVariant variant, bool pressedWhileSelected = false);

    // Listens for touches; rows call it from their set-up.
    void listenForTouches();
    // A label carrying the given style names (empty ones are skipped), added to the row.
    std::shared_ptr<platform::Label> addLabel(const std::string& styleName, const std::string& extraName = "");

    // An icon at the theme's icon scale, added to the row, hidden until it gets a texture.
    std::shared_ptr<platform::ImageLoader> addIcon();
    // A texture into the icon, shown; none hides it.
    static void showIcon(platform::ImageLoader& icon, std::shared_ptr<platform::Texture> texture);
    // A key's text of the row object, or "" without one.
    static std::string textOf(const platform::RowObject* row, const char* key) { return row ? row->text(key) : ""; }

    // Picks the skin by the state (and the selection, where the row's rule reads it) and shows it.
    void refreshSkin();
    // Both own skins to nothing, so they never set the row's measured size.
    void collapseSkins();
    // Stretches the shown own skin over the row.
    void stretchShownSkin();

    // The stripe: made once as the lowest child; shown or hidden per row object.
    void makeStripe();
    void setStripeShown(bool on);
    void resetStripe();    // back to its made size before a layout, so a row can shrink again
    void stretchStripe();  // over the whole row after a layout

    void touchCancelled() override;

private:
    void onTouchEvent(platform::TouchEvent& e);
    void putSkin(std::shared_ptr<platform::DisplayObject>& slot, std::shared_ptr<platform::DisplayObject> skin);
    bool showsStateLook() const;

    TouchVariant variant_;
    bool pressedWhileSelected_;
    float padding_ = 0;
    std::string currentState_ = STATE_UP;
    std::shared_ptr<platform::DisplayObject> bgSkin_, downSkin_;
    platform::DisplayObject* shown_ = nullptr;
    std::shared_ptr<platform::Quad> stripe_;
    bool listening_ = false;
};

}  // namespace sendrix
