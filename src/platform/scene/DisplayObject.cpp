/*
 * Places, hit-tests, draws and ends one node of the display tree. Coordinates are carried upwards
 * by multiplying transforms along parent_, and change counts rise along the same path. draw works
 * out the combined alpha, then draws the content directly, inside a clip, or through a filtered
 * picture kept in filterCache_. That picture is made again only when the change count or the drawn
 * scale differs from what it was made for.
 */
#include "platform/scene/DisplayObject.h"

#include <cmath>

#include "platform/scene/Container.h"
#include "platform/scene/Filter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Stage.h"

namespace platform {

// The filtered picture with the change count and scale it was made for. A null texture beside
// matching values means no picture could be made, so the attempt is not repeated on every draw.
struct DisplayObject::FilterCache {
    std::shared_ptr<Texture> texture;
    std::uint64_t changes = 0;
    std::uint64_t generation = 0;
    float scaleX = 0, scaleY = 0;
    Rect area;  // own space, what the texture covers
};

DisplayObject::~DisplayObject() = default;

// The object's own count stays as it is: drawFiltered applies position and alpha when it draws the
// kept picture, and compares the scale itself.
void DisplayObject::set(float& field, float v) {
    if (field == v) return;
    field = v;
    if (parent_) parent_->markChanged();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (parent_) parent_->markChanged();
}

void DisplayObject::setWidth(float w) {
    float current = width();
    // At scale 0.5 and width 50, asking for 200 gives 0.5 * 200 / 50 = 2. A width of zero leaves
    // the scale alone, as there is nothing to divide by.
    if (current > 0) setScaleX(scaleX_ * w / current);
}

void DisplayObject::setHeight(float h) {
    float current = height();
    if (current > 0) setScaleY(scaleY_ * h / current);
}

Matrix DisplayObject::transform() const {
    float cs = std::cos(rotation_), sn = std::sin(rotation_);
    Matrix m;
    m.a = cs * scaleX_;
    m.b = sn * scaleX_;
    m.c = -sn * scaleY_;
    m.d = cs * scaleY_;
    // Chosen so that the pivot lands on (x, y): with x 100, pivot 10, scale 2 and no rotation, tx
    // is 80, and the pivot maps to 80 + 20 = 100.
    m.tx = x_ - (m.a * pivotX_ + m.c * pivotY_);
    m.ty = y_ - (m.b * pivotX_ + m.d * pivotY_);
    return m;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        // Tested before multiplying, so the transform of space itself is not included.
        if (o == space) return toRoot;
        toRoot = o->transform() * toRoot;
    }
    if (!space) return toRoot;
    // space is not an ancestor: go through the common root.
    return space->transformTo(nullptr).inverted() * toRoot;
}

Point DisplayObject::localToGlobal(Point p) const { return transformTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformTo(nullptr).inverted().apply(p); }

Rect DisplayObject::bounds() const { return transform().mapRect(localBounds()); }

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    if (space == this) return localBounds();
    return transformTo(space).mapRect(localBounds());
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The root of a detached tree is some other object, and the cast then gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->remove(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Set before anything else, so a dispose called from a removal listener returns at once.
    disposed_ = true;
    // Keep ourselves alive while the parent lets go of us.
    auto keep = weak_from_this().lock();
    // Done before the life ends and the signals are cleared, so listeners still hear
    // onRemovedFromStage.
    if (parent_) parent_->remove(this);
    life_.end();
    onTouch.clear();
    onTap.clear();
    onAddedToStage.clear();
    onRemovedFromStage.clear();
    filter_.reset();
    filterCache_.reset();
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (disposed_ || !visible_ || !touchable_) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return swallowsTouches_ ? this : nullptr;
    if (hitsContent(local) || swallowsTouches_) return this;
    return nullptr;
}

void DisplayObject::focusInput() {
    if (Stage* s = stage()) s->setFocus(weak_from_this().lock());
}

void DisplayObject::setFilter(std::shared_ptr<Filter> filter) {
    filter_ = std::move(filter);
    filterCache_.reset();
    markChanged();
}

void DisplayObject::setClipRect(std::optional<Rect> r) {
    clipRect_ = r;
    markChanged();
}

void DisplayObject::markChanged() {
    // Goes up to the root, because any ancestor may hold a filtered picture that includes this
    // object.
    for (DisplayObject* o = this; o; o = o->parent_) ++o->changes_;
}

void DisplayObject::draw(Renderer& renderer, const Matrix& toTarget, float alpha) {
    if (disposed_ || !visible_ || alpha_ <= 0) return;
    float a = alpha * alpha_;
    if (filter_) {
        drawFiltered(renderer, toTarget, a);
        return;
    }
    if (clipRect_) {
        renderer.pushClip(toTarget.mapRect(*clipRect_));
        drawContent(renderer, toTarget, a);
        renderer.popClip();
    } else {
        drawContent(renderer, toTarget, a);
    }
}

void DisplayObject::drawFiltered(Renderer& renderer, const Matrix& toTarget, float alpha) {
    // The filtered picture is made at the scale the object is drawn at, so it stays sharp.
    float sx = std::hypot(toTarget.a, toTarget.b), sy = std::hypot(toTarget.c, toTarget.d);
    // A scale of zero shows nothing and would be a divisor below.
    if (sx <= 0 || sy <= 0) return;
    auto& backend = renderer.backend();
    // Only the lengths of the axes are compared, so moving or turning the object reuses the
    // picture.
    bool stale =
        !filterCache_ || filterCache_->changes != changes_ || filterCache_->scaleX != sx || filterCache_->scaleY != sy;
    if (stale) {
        Rect content = clipRect_ ? localBounds().intersected(*clipRect_) : localBounds();
        int margin = filter_->margin();
        // Content of 100 by 40 at the origin, with scale 2 and margin 5, gives 210 by 90 pixels.
        // The area is then -2.5, -2.5, 105, 45 in own space, and own point (0, 0) falls on pixel
        // (5, 5).
        int w = int(std::ceil(content.width * sx)) + 2 * margin;
        int h = int(std::ceil(content.height * sy)) + 2 * margin;
        auto cache = std::make_shared<FilterCache>();
        cache->changes = changes_;
        cache->scaleX = sx;
        cache->scaleY = sy;
        cache->area = {content.x - margin / sx, content.y - margin / sy, w / sx, h / sy};
        if (w > 0 && h > 0 && w <= 8192 && h <= 8192) {
            // Pending drawing goes out before the backend switches to the offscreen target.
            renderer.flush();
            backend->beginOffscreen(w, h);
            Renderer offscreen(backend);
            Matrix m{sx, 0, 0, sy, margin - content.x * sx, margin - content.y * sy};
            // The clip cuts the content before the filter runs, so a glow or shadow may still
            // reach past the clip's edge.
            if (clipRect_) offscreen.pushClip(m.mapRect(*clipRect_));
            // Drawn at full alpha, as the real alpha is applied with the finished texture; a fade
            // therefore needs no new picture.
            drawContent(offscreen, m, 1);
            offscreen.flush();
            Bitmap picture = backend->endOffscreen();
            if (picture.width == w && picture.height == h)
                cache->texture = Texture::fromBitmap(filter_->apply(picture), 1, true);
        }
        // Stored even without a texture, which stops a retry until the content or scale changes.
        filterCache_ = cache;
    }
    if (!filterCache_->texture) return;
    auto& t = *filterCache_->texture;
    renderer.drawTexture(t, {0, 0, t.width(), t.height()}, filterCache_->area, toTarget, White, alpha, true);
}

}  // namespace platform
