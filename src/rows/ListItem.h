#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/ListRow.h"
#include "platform/scene/Quad.h"
#include "rows/RowAnchors.h"

namespace sendrix {

// The base of the game's own list rows: a margin unit, a pressed skin and an own up skin over the kit's
// background skin, a state that follows the finger, one of four ways a touch becomes a selection, the faint
// stripe that lights every other row of a table, and the row's icon. Each row picks its touch handling and
// skin rule when it is made and lists its labels as data (labelParts); this class makes them at set-up,
// fills them from each row object and places them before each layout. Other parts are the row's own.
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
    // The row's icon (null for rows without one, and for a tile until its first texture).
    const std::shared_ptr<platform::ImageLoader>& icon() const { return icon_; }
    // The row reads as its first label, so a tap on the text (a player's, a script's) is a tap on the row.
    std::string ownText() const override;

protected:
    // One label of a row, as data: the row's slot for it, the key of the row object it shows (after the
    // prefix, when there is an object), its style names (empty ones skipped) and its place.
    struct LabelPart {
        std::shared_ptr<platform::Label>* label;
        const char* key;
        std::vector<std::string> styles;
        PartPlace place;
        const char* prefix = "";
    };
    // Any other part of a row and its place.
    struct PlacedPart {
        std::shared_ptr<platform::Control> part;
        PartPlace place;
    };

    // pressedWhileSelected: the pressed skin also marks a selected row.
    explicit ListItem(TouchVariant variant, bool pressedWhileSelected = false);

    // The row's labels, lowest first. Asked at set-up (to make them), for each row object (to fill them)
    // and before each layout (to place them), so a place may read the padding and the parts of that moment.
    virtual std::vector<LabelPart> labelParts() { return {}; }
    // The places of the row's other parts, asked before each layout (parts not made yet are passed over).
    virtual std::vector<PlacedPart> partPlaces() { return {}; }
    // The key of the row object whose texture the icon shows (null: the row fills its icon itself).
    virtual const char* iconKey() const { return nullptr; }

    // Makes the labels and listens for touches; a row with parts of its own adds them around this call.
    void initialize() override;
    // Each label shows its key of the row object, or nothing without one; so does the icon, by iconKey.
    void commitData() override;
    // Brings the stripe or the own skins back to their made size, so a row can shrink again, then places
    // the parts.
    void preLayout() override;
    // Stretches the stripe or the shown own skin over the row.
    void postLayout() override;

    // Makes the labels into the holder: the row itself, unless the row groups its parts.
    void makeLabels(platform::Container& holder);
    // The labels and the other parts at their places.
    void placeParts();

    // Listens for touches; rows call it from their set-up.
    void listenForTouches();

    // The icon, at the theme's icon scale and hidden until it gets a texture, added on top of the holder's
    // parts (or at the index given).
    const std::shared_ptr<platform::ImageLoader>& addIcon();
    const std::shared_ptr<platform::ImageLoader>& addIcon(platform::Container& holder, int index);
    // Shows the texture in the icon, or hides the icon without one. A row without an icon gets one with
    // its first texture, beneath its labels.
    void replaceIcon(std::shared_ptr<platform::Texture> texture);
    // A texture into an icon, shown; none hides it.
    static void showIcon(platform::ImageLoader& icon, std::shared_ptr<platform::Texture> texture);

    // Picks the skin by the state (and the selection, where the row's rule reads it) and shows it.
    void refreshSkin();
    // Both own skins to nothing, so they never set the row's measured size.
    void collapseSkins();
    // Stretches the shown own skin over the row.
    void stretchShownSkin();

    // The stripe: made once as the lowest child; shown or hidden per row object.
    void makeStripe();
    void setStripeShown(bool on);
    void resetStripe();  // back to its made size before a layout, so a row can shrink again
    void stretchStripe();  // over the whole row after a layout

    void touchCancelled() override;

private:
    void onTouchEvent(platform::TouchEvent& e);
    void touchReleased(bool inside);
    void putSkin(std::shared_ptr<platform::DisplayObject>& slot, std::shared_ptr<platform::DisplayObject> skin);
    bool showsStateLook() const;
    // Where a part goes to lie beneath the labels: the index of the lowest label among the row's children.
    int labelsIndex();

    TouchVariant variant_;
    bool pressedWhileSelected_;
    float padding_ = 0;
    std::string currentState_ = STATE_UP;
    std::shared_ptr<platform::DisplayObject> bgSkin_, downSkin_;
    platform::DisplayObject* shown_ = nullptr;
    std::shared_ptr<platform::Quad> stripe_;
    std::shared_ptr<platform::ImageLoader> icon_;
    std::weak_ptr<platform::Label> firstLabel_;
    bool listening_ = false;
};

}  // namespace sendrix
