/*
 * Animates how screens and panels come and go, and builds some of the small parts they share.
 * Screen changes use one cover and the flag isTransitioning: fadeOut covers the stage and then
 * runs a callback, fadeIn uncovers it, and switchScreen swaps two screens behind it. hidePanel and
 * shrinkRow save a panel's size and anchors in oPanelHistory before they change them, and
 * restorePanel brings back what it finds there, so a panel must have gone through one of them
 * first. Tweens are tied to the life of the object they move, while the timer in delayDraw is not.
 */
#include "shell/PageFX.h"

#include <cmath>

#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Button.h"
#include "platform/kit/Callout.h"
#include "platform/anim/Easing.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/List.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Sounds.h"
#include "shell/StatusBar.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// One cover for the whole program. This slot keeps owning it after fadeIn takes it off the stage,
// which is why the tween callbacks can hold it by plain pointer.
std::shared_ptr<platform::Quad>& coverSlot() {
    static std::shared_ptr<platform::Quad> cover;
    return cover;
}

float spacingUnit() {
    platform::Stage* stage = PageFX::stage();
    // Four percent of the stage's height, the base of the margins here: a stage 750 high gives 30.
    // Without a stage the margins are 0.
    return stage ? 0.04f * float(stage->stageHeight()) : 0.f;
}

// The cover on top of everything, made once at the stage's size of that moment.
platform::Quad* raiseCover(float alpha) {
    auto& cover = coverSlot();
    platform::Stage* stage = PageFX::stage();
    if (!cover || cover->isDisposed()) {
        float w = stage ? float(stage->stageWidth()) : 0.f, h = stage ? float(stage->stageHeight()) : 0.f;
        cover = std::make_shared<platform::Quad>(w, h, SendrixTheme::PRIMARY_BACKGROUND_COLOR);
        // The cover is there to be seen and must not take taps itself.
        cover->setTouchable(false);
    }
    // Added on each call, because the end of a fadeIn takes the cover off the stage.
    if (stage) stage->add(cover);
    cover->setAlpha(alpha);
    cover->setVisible(true);
    return cover.get();
}

platform::TweenProperty alphaOf(platform::DisplayObject* o) {
    return platform::TweenProperty::of(o, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha);
}

platform::AnchorLayoutData* anchorsOf(platform::Control& c) {
    // Null when the control has no layout data or data of another kind, so callers test the
    // result.
    return dynamic_cast<platform::AnchorLayoutData*>(c.layoutData().get());
}

// Anchor distances tween like any number: an unset one stays unset.
void tweenAnchor(platform::Tween& tween, platform::AnchorLayoutData* data, bool top, float end) {
    // The tween keeps the plain pointer, so a row's layout data must not be replaced while its
    // anchors are moving.
    if (!data || !platform::isSet(top ? data->top() : data->bottom())) return;
    if (top)
        tween.to(platform::TweenProperty{[data] { return data->top(); }, [data](float v) { data->setTop(v); }}, end);
    else
        tween.to(platform::TweenProperty{[data] { return data->bottom(); }, [data](float v) { data->setBottom(v); }},
                 end);
}

std::shared_ptr<platform::Image> atlasImage(const std::shared_ptr<platform::Texture>& texture, double scale) {
    auto image = std::make_shared<platform::Image>(texture);
    // The bounds are read before the size is set, so the scale applies to the picture's own size:
    // 128 by 64 at scale 0.5 becomes 64 by 32.
    auto b = image->localBounds();
    image->setSize(float(b.width * scale), float(b.height * scale));
    return image;
}

}  // namespace

platform::Stage* PageFX::stage() {
    // The game's stage comes first; before there is one, the root of the pop-ups may know it. The
    // result can still be null, so callers check it.
    if (Game::current && Game::current->stage()) return Game::current->stage();
    auto root = platform::PopUpManager::root();
    return root ? root->stage() : nullptr;
}

// In seconds: half a second times the game's performance factor, so a factor of 2 waits a full
// second. Without a game the factor is 1.
double PageFX::delayUnit() { return 0.5 * (Game::current ? Game::current->performance : 1.0); }

std::shared_ptr<platform::Quad> PageFX::cover() { return coverSlot(); }

void PageFX::fadeIn(const std::shared_ptr<platform::DisplayObject>& displayObject) {
    isTransitioning = true;
    // The cover is opaque before the screen becomes visible, so the screen does not flash up ahead
    // of the fade. With a delay unit of 0.5 the cover waits that long, then fades for 0.3, and the
    // transition ends after 0.8 seconds.
    platform::Quad* cover = raiseCover(1);
    if (displayObject) displayObject->setVisible(true);
    auto tween = platform::Tweens::main().tween(cover, cover->life(), 0.3);
    tween->to(alphaOf(cover), 0).delay(delayUnit()).ease(platform::easing::quadIn);
    tween->onComplete = [cover] {
        isTransitioning = false;
        platform::Tweens::main().killTweensOf(cover);
        cover->setVisible(false);
        cover->removeFromParent();
    };
}

void PageFX::fadeOut(const std::shared_ptr<platform::DisplayObject>&, std::function<void()> close) {
    isTransitioning = true;
    // The fade works on the cover alone and leaves the screen as it is. The cover stays opaque at
    // the end, so what close opens has to bring the view back, as fadeIn does.
    platform::Quad* cover = raiseCover(0);
    auto tween = platform::Tweens::main().tween(cover, cover->life(), 0.3);
    tween->to(alphaOf(cover), 1).ease(platform::easing::quadOut);
    tween->onComplete = [cover, close = std::move(close)] {
        // Old tweens and the flag are dealt with before close runs, because close may open a
        // screen that starts a fadeIn. Done afterwards, these two lines would kill that new tween
        // and clear the flag it had just set.
        platform::Tweens::main().killTweensOf(cover);
        isTransitioning = false;
        if (close) close();
    };
}

void PageFX::switchScreen(const std::shared_ptr<platform::DisplayObject>& screen, std::function<void()> undraw,
                          std::function<void()> open) {
    // The back entry goes at once and not after the fade, so going back during the fade does not
    // reach the entry of the screen being left.
    if (Game::current) Game::current->removeBack();
    fadeOut(screen, [undraw = std::move(undraw), open = std::move(open)] {
        // The old screen is taken down before the new one opens, both behind the opaque cover.
        // Neither function is tested, so both must be given: calling an empty std::function
        // throws.
        undraw();
        open();
    });
}

void PageFX::delayDraw(const std::shared_ptr<platform::DisplayObject>& displayObject, bool bModal, bool bNoLoad) {
    isTransitioning = true;
    if (!bNoLoad) {
        if (bModal)
            Loading::show();
        else
            LoadingAlt::show();
    }
    // Not bound to the container's life: a screen that closed meanwhile must still end the wait and
    // take its busy screen down.
    std::weak_ptr<platform::DisplayObject> shown = displayObject;
    // The two flags are copied, so the busy screen taken down is the same one that was put up. The
    // object is made visible only here, so the caller should hand it over hidden for the wait to
    // have an effect.
    platform::Tweens::main().delayedCall(delayUnit(), [shown, bModal, bNoLoad] {
        isTransitioning = false;
        if (!bNoLoad) {
            if (bModal)
                Loading::hide();
            else
                LoadingAlt::hide();
        }
        if (auto o = shown.lock()) o->setVisible(true);
    });
}

void PageFX::animateSidePanel(const std::shared_ptr<platform::DisplayObject>& sidePanel,
                              std::function<void()> runAfter) {
    if (!sidePanel) return;
    // During a transition the slide waits one delay unit, so that it does not play out behind the
    // opaque cover of fadeIn.
    double delay = isTransitioning ? delayUnit() : 0;
    auto* panel = sidePanel.get();
    // Starts with four fifths of the panel beyond the left edge: a panel 300 wide begins at -240
    // and ends at 0.
    panel->setX(-0.8f * panel->width());
    auto tween = platform::Tweens::main().tween(panel, panel->life(), 0.3);
    tween->to(platform::TweenProperty::of(panel, &platform::DisplayObject::x, &platform::DisplayObject::setX), 0)
        .delay(delay)
        .ease(platform::easing::quadOut);
    if (runAfter) tween->onComplete = std::move(runAfter);
}

void PageFX::animateSidePanelEdge(const std::shared_ptr<platform::DisplayObject>& sidePanel,
                                  std::function<void()> runAfter) {
    if (!sidePanel) return;
    double delay = isTransitioning ? delayUnit() : 0;
    auto* panel = sidePanel.get();
    // The target is wherever the panel stands now, so it must be in its place before this call,
    // and the position must be read before the next line moves it to 0.
    float home = panel->x();
    panel->setX(0);
    auto tween = platform::Tweens::main().tween(panel, panel->life(), 0.3);
    tween->to(platform::TweenProperty::of(panel, &platform::DisplayObject::x, &platform::DisplayObject::setX), home)
        .delay(delay)
        .ease(platform::easing::quadOut);
    if (runAfter) tween->onComplete = std::move(runAfter);
}

void PageFX::animateTopPanel(const std::shared_ptr<platform::DisplayObject>& sidePanel) {
    if (!sidePanel) return;
    platform::Stage* stage = PageFX::stage();
    auto* panel = sidePanel.get();
    // Starts half a stage higher, at -400 on a stage 800 high, and drops to 0 with a bounce.
    // Without a stage it starts at 0 and there is no movement. Unlike the side panels, it does not
    // wait for a transition.
    panel->setY(stage ? -0.5f * float(stage->stageHeight()) : 0.f);
    platform::Tweens::main()
        .tween(panel, panel->life(), 0.7)
        ->to(platform::TweenProperty::of(panel, &platform::DisplayObject::y, &platform::DisplayObject::setY), 0)
        .ease(platform::easing::bounceOut);
}

std::shared_ptr<platform::Button> PageFX::addBackButton(platform::Container& container,
                                                        std::function<void()> fnCallBack) {
    auto button = std::make_shared<platform::Button>();
    button->addStyleName("icon-button");
    button->setName("back");
    button->setDefaultIcon(atlasImage(SendrixTheme::iconBackNoDrop, SendrixTheme::iconScale));
    float u = spacingUnit();
    auto data = std::make_shared<platform::AnchorLayoutData>();
    // Half a unit from the top and the right, which is two percent of the stage's height on both
    // sides.
    data->setTop(u / 2);
    data->setRight(u / 2);
    button->setLayoutData(data);
    // The click first: a pop-up's handler takes the button down with it, and its listeners with it.
    auto* raw = button.get();
    Sounds::setupSounds(Sounds::soundClick3, {[raw](std::function<void()> listener) {
                            raw->onTriggered.connect(std::move(listener), raw->life());
                        }});
    if (fnCallBack) button->onTriggered.connect(std::move(fnCallBack), button->life());
    container.add(button);
    return button;
}

void PageFX::clearPanelHistory() { oPanelHistory.clear(); }

void PageFX::storeDimensions(const std::shared_ptr<platform::Control>& object) {
    if (!object) return;
    // The actual sizes are current only after a validation, and they are what restorePanel will
    // grow back to.
    object->validate();
    PanelRecord record;
    record.obj = object;
    record.key = object.get();
    record.height = object->actualHeight();
    record.width = object->actualWidth();
    if (auto* data = anchorsOf(*object)) {
        record.top = data->top();
        record.bottom = data->bottom();
        record.left = data->left();
        record.right = data->right();
    } else {
        record.top = record.bottom = record.left = record.right = platform::Unset;
    }
    oPanelHistory.push_back(record);
}

const PanelRecord* PageFX::returnDimensions(const platform::Control* object) {
    // The oldest record wins, so hiding a panel that is already hidden adds a record of size 0 but
    // does not lose the full size. The expired test keeps a new control at a reused address from
    // getting an old one's record. The pointer leads into the vector and is good only until the
    // next store or clear.
    for (const auto& record : oPanelHistory)
        if (record.key == object && !record.obj.expired()) return &record;
    return nullptr;
}

void PageFX::hidePanel(const std::shared_ptr<platform::Control>& obj) {
    if (!obj) return;
    // Must come before the size is set to 0, or the record would hold nothing worth restoring.
    storeDimensions(obj);
    obj->setVisible(false);
    obj->setSize(0, 0);
    if (auto* data = anchorsOf(*obj)) {
        // Distances go to 0 as well, so the hidden panel leaves no gap. An unset anchor stays
        // unset, since a 0 there would tie the panel to that edge.
        if (platform::isSet(data->top()) && data->top() != 0) data->setTop(0);
        if (platform::isSet(data->bottom()) && data->bottom() != 0) data->setBottom(0);
    }
}

void PageFX::shrinkRow(const std::shared_ptr<platform::Control>& obj) {
    if (!obj) return;
    storeDimensions(obj);
    auto* row = obj.get();
    // The animated form of hidePanel: height and alpha run to 0 and the width is left alone. The
    // anchors below run for the same 0.3 seconds, so the gap closes together with the row, which
    // is made invisible at the end.
    auto size = platform::Tweens::main().tween(row, row->life(), 0.3);
    size->to(platform::TweenProperty{[row] { return row->actualHeight(); }, [row](float v) { row->setHeight(v); }}, 0)
        .to(alphaOf(row), 0);
    size->onComplete = [row] { row->setVisible(false); };
    auto anchors = platform::Tweens::main().tween(row, row->life(), 0.3);
    tweenAnchor(*anchors, anchorsOf(*row), true, 0);
    tweenAnchor(*anchors, anchorsOf(*row), false, 0);
}

void PageFX::restorePanel(const std::shared_ptr<platform::Control>& obj) {
    if (!obj) return;
    const PanelRecord* found = returnDimensions(obj.get());
    // A panel that was not stored stays as it is, even if it is hidden.
    if (!found) return;
    // A copy, because the record found lives in the vector and would not survive a change to it.
    PanelRecord record = *found;
    auto* row = obj.get();
    row->setVisible(true);
    // hidePanel leaves alpha untouched and shrinkRow leaves it at 0; starting from 0 makes both
    // fade in alike.
    row->setAlpha(0);
    auto size = platform::Tweens::main().tween(row, row->life(), 0.3);
    // Width is restored too because hidePanel sets it to 0; after shrinkRow it is normally
    // unchanged, so that part has little to do.
    size->to(platform::TweenProperty{[row] { return row->actualHeight(); }, [row](float v) { row->setHeight(v); }},
             record.height)
        .to(platform::TweenProperty{[row] { return row->actualWidth(); }, [row](float v) { row->setWidth(v); }},
            record.width)
        .to(alphaOf(row), 1);
    auto anchors = platform::Tweens::main().tween(row, row->life(), 0.3);
    // Runs from the present distance to the stored one, for example from 0 back to 12.
    tweenAnchor(*anchors, anchorsOf(*row), true, record.top);
    tweenAnchor(*anchors, anchorsOf(*row), false, record.bottom);
}

std::shared_ptr<platform::LayoutGroup> PageFX::statusBar(const std::string& iconName, platform::Container& container,
                                                         const std::shared_ptr<platform::DisplayObject>& leftAnchor,
                                                         const std::shared_ptr<platform::DisplayObject>& topAnchor,
                                                         double width, double value, double nStatusBarHeight) {
    float u = spacingUnit();
    // A plain picture takes no layout data: a small group carries it.
    auto icon = std::make_shared<platform::LayoutGroup>();
    auto picture = icon->add(atlasImage(SendrixTheme::texture(iconName), 0.75 * SendrixTheme::iconScale));
    icon->setSize(picture->localBounds().width, picture->localBounds().height);
    auto iconData = std::make_shared<platform::AnchorLayoutData>();
    iconData->setLeft(u);
    iconData->setLeftAnchor(leftAnchor);
    iconData->setTop(u / 2);
    iconData->setTopAnchor(topAnchor);
    icon->setLayoutData(iconData);
    container.add(icon);
    // The icon has to be laid out now, because its actual height is read next.
    icon->validate();

    // A height of 0 asks for a bar as high as the icon. The width loses its fraction in the next
    // call, so 150.8 becomes 150.
    double height = nStatusBarHeight != 0 ? nStatusBarHeight : double(icon->actualHeight());
    auto bar = StatusBar::draw(std::trunc(width), height, value);
    auto group = bar->layoutGroup;
    auto barData = std::make_shared<platform::AnchorLayoutData>();
    barData->setLeft(u / 2);
    // The bar stands half a unit to the right of the icon, and both hang from the same top anchor
    // at the same distance, so their upper edges line up.
    barData->setLeftAnchor(icon);
    barData->setTop(u / 2);
    barData->setTopAnchor(topAnchor);
    group->setLayoutData(barData);
    container.add(group);
    return group;
}

void PageFX::showListCaption(const std::shared_ptr<platform::List>& list) {
    // A negative index means that no row is selected, and then no caption opens.
    if (!list || list->selectedIndex() < 0) return;
    const platform::RowObject* row = list->selectedItem();
    showCaption(row ? row->text("caption") : std::string(), list);
}

void PageFX::showCaption(const std::string& content, const std::shared_ptr<platform::DisplayObject>& target) {
    auto label = std::make_shared<platform::Label>(content);
    label->addStyleName("strong-white");
    auto callout = platform::Callout::show(label, target);
    // The caption belongs to its screen: when the screen goes (its back button, the back key), so does it.
    std::weak_ptr<platform::Callout> shown = callout;
    if (target)
        target->onRemovedFromStage.connect(
            [shown] {
                if (auto open = shown.lock()) open->close();
            },
            callout->life());
}

}  // namespace sendrix
