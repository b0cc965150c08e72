/*
 * Keeps one shared record of open pop-ups and their overlays, and adds or removes both on the
 * root. It holds weak references only, so the record never keeps a pop-up or the root alive.
 * setRoot() must come first, since addPopUp() does nothing without a living root. However a pop-up
 * leaves the stage, its entry and overlay go too: removePopUp() does it directly, and a removal
 * listener covers the other ways.
 */
#include "platform/kit/PopUpManager.h"

#include <algorithm>
#include <vector>

#include "platform/kit/Control.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

namespace platform {

namespace {

// The overlay stays empty for a pop-up that is not modal.
struct Entry {
    std::weak_ptr<DisplayObject> popUp;
    std::weak_ptr<DisplayObject> overlay;
};

std::vector<Entry>& entries() {
    // A local static is built on first use, so callers do not depend on the order of static
    // initialization.
    static std::vector<Entry> e;
    return e;
}

std::weak_ptr<Container>& rootRef() {
    static std::weak_ptr<Container> r;
    return r;
}

void rootSize(Container& root, float& w, float& h) {
    if (auto* s = dynamic_cast<Stage*>(&root)) {
        w = float(s->stageWidth());
        h = float(s->stageHeight());
    } else {
        w = root.width();
        h = root.height();
    }
}

void prune() {
    std::erase_if(entries(), [](const Entry& e) {
        auto p = e.popUp.lock();
        return !p || p->isDisposed();
    });
}

// The shade under a modal pop-up: the factory's, or half-dark black, over the whole root.
std::shared_ptr<DisplayObject> addOverlay(Container& root, const PopUpManager::OverlayFactory& make) {
    std::shared_ptr<DisplayObject> overlay = make ? make() : nullptr;
    if (!overlay) {
        auto quad = std::make_shared<Quad>(1, 1, 0x000000);
        quad->setAlpha(0.5f);
        overlay = quad;
    }
    float w = 0, h = 0;
    rootSize(root, w, h);
    // The default quad starts at 1 by 1 and gets its real size here, as does a factory's overlay.
    sizeSkin(*overlay, w, h);
    overlay->setPosition(0, 0);
    // It takes every touch, wherever it lands, so nothing below the dialog reacts.
    overlay->setSwallowsTouches(true);
    overlay->setTouchable(true);
    root.add(overlay);
    return overlay;
}

// A pop-up taken off the stage by any means leaves the list, and its overlay goes with it.
void forgetWhenRemoved(const std::shared_ptr<DisplayObject>& popUp) {
    // The listener is stored in the pop-up itself, so a strong pointer here would be a cycle that
    // keeps it alive.
    std::weak_ptr<DisplayObject> weakPopUp = popUp;
    popUp->onRemovedFromStage.connect(
        [weakPopUp] {
            auto p = weakPopUp.lock();
            for (auto& e : entries())
                if (e.popUp.lock() == p)
                    if (auto o = e.overlay.lock()) o->removeFromParent(true);
            std::erase_if(entries(), [&](const Entry& e) { return e.popUp.lock() == p; });
        },
        popUp->life());
}

}  // namespace

PopUpManager::OverlayFactory PopUpManager::overlayFactory;

void PopUpManager::setRoot(const std::shared_ptr<Container>& root) { rootRef() = root; }

std::shared_ptr<Container> PopUpManager::root() { return rootRef().lock(); }

void PopUpManager::addPopUp(const std::shared_ptr<DisplayObject>& popUp, bool isModal, bool isCentered,
                            const OverlayFactory& customOverlayFactory) {
    auto r = root();
    if (!popUp || !r) return;
    prune();
    // Adding an open pop-up again first drops its old entry and overlay, so it has one entry and
    // moves to the top.
    removePopUp(popUp.get());
    Entry entry;
    entry.popUp = popUp;
    // The overlay goes in before the pop-up, because later children lie on top. The call's own
    // factory wins over the shared one.
    if (isModal) entry.overlay = addOverlay(*r, customOverlayFactory ? customOverlayFactory : overlayFactory);
    r->add(popUp);
    entries().push_back(entry);
    forgetWhenRemoved(popUp);
    if (isCentered) {
        centerPopUp(*popUp);
        std::weak_ptr<DisplayObject> weakPopUp = popUp;
        if (auto* c = dynamic_cast<Control*>(popUp.get()))
            c->onResize.connect(
                [weakPopUp] {
                    // A closed pop-up may still change size; the isPopUp() test leaves its
                    // position alone.
                    if (auto p = weakPopUp.lock(); p && isPopUp(p.get())) centerPopUp(*p);
                },
                popUp->life());
    }
}

void PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    // Null must stop here: an expired entry also yields null and would match it.
    if (!popUp) return;
    auto it =
        std::find_if(entries().begin(), entries().end(), [&](const Entry& e) { return e.popUp.lock().get() == popUp; });
    if (it == entries().end()) return;
    auto overlay = it->overlay.lock();
    // The entry goes first, because removing the pop-up runs its listener, which also edits this
    // vector. The overlay is already held in a local pointer.
    entries().erase(it);
    if (overlay) overlay->removeFromParent(true);
    popUp->removeFromParent(dispose);
}

bool PopUpManager::isPopUp(const DisplayObject* popUp) {
    for (auto& e : entries())
        if (e.popUp.lock().get() == popUp) return true;
    return false;
}

void PopUpManager::centerPopUp(DisplayObject& popUp) {
    auto r = root();
    if (!r) return;
    // Pending changes must be laid out first, or the size used for centring would be stale.
    if (auto* c = dynamic_cast<Control*>(&popUp)) c->validate();
    float w = 0, h = 0;
    rootSize(*r, w, h);
    // Rounding keeps whole coordinates: a root 800 wide and a pop-up 301 wide give 249.5, so x is
    // 250. A pop-up larger than the root gets a negative position.
    popUp.setPosition(std::round((w - popUp.width()) / 2), std::round((h - popUp.height()) / 2));
}

int PopUpManager::popUpCount() {
    // Pop-ups destroyed or disposed without being removed are not counted.
    prune();
    return int(entries().size());
}

}  // namespace platform
