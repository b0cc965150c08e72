/*
 * Shows a picture in a child Image, taken from a given texture or from an address that the cache
 * or the installed fetcher answers. A change of source gives back the held cache entry, cancels
 * any pending request by zeroing request_, and goes through show(). Each fetch carries its own
 * number, and its answer reaches the loader only while request_ still holds that number. update()
 * then turns texture size, scale and size limits into the measured size and the image's place.
 */
#include "platform/kit/ImageLoader.h"

#include <algorithm>
#include "platform/render/ImageFile.h"

namespace platform {

namespace {
ImageLoader::Fetcher& fetcher() {
    static ImageLoader::Fetcher f;
    return f;
}
// Starts at 1 because 0 in request_ means that no fetch is pending.
std::uint64_t nextRequest = 1;
}  // namespace

void ImageLoader::setFetcher(Fetcher f) { fetcher() = std::move(f); }

std::shared_ptr<Texture> decodePicture(const std::vector<std::uint8_t>& bytes) {
    Bitmap b = decodeImage(bytes.data(), bytes.size());
    return b.empty() ? nullptr : Texture::fromBitmap(std::move(b));
}

ImageLoader::ImageLoader() {
    image_ = std::make_shared<Image>();
    image_->setVisible(false);
    add(image_);
    setHitsOwnArea(false);
}

ImageLoader::~ImageLoader() { releaseCached(); }

void ImageLoader::dispose() {
    releaseCached();
    request_ = 0;
    Control::dispose();
}

// Clearing the key makes a second call harmless, as when dispose() is followed by the destructor.
void ImageLoader::releaseCached() {
    if (cache_ && !retainedKey_.empty()) cache_->release(retainedKey_);
    retainedKey_.clear();
}

void ImageLoader::show(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    image_->setTexture(texture_, false);
    image_->setVisible(texture_ != nullptr);
    invalidate(Invalid::Data);
}

void ImageLoader::setSource(std::shared_ptr<Texture> texture) {
    // During a fetch texture_ is null, so without the url_ test clearSource() would return here
    // and the late picture would still appear.
    if (url_.empty() && texture == texture_) return;
    releaseCached();
    url_.clear();
    request_ = 0;
    show(std::move(texture));
}

void ImageLoader::clearSource() { setSource(std::shared_ptr<Texture>()); }

void ImageLoader::setSource(const std::string& url) {
    if (url.empty()) return clearSource();
    // url_ also stays set after a failed fetch, so the same address is fetched again only after
    // the source has changed or been cleared.
    if (url == url_) return;
    releaseCached();
    url_ = url;
    request_ = 0;
    show(nullptr);
    if (cache_ && cache_->has(url)) {
        retainedKey_ = url;
        show(cache_->retain(url));
        onComplete.emit();
        return;
    }
    if (!fetcher()) {
        onError.emit();
        return;
    }
    // Stored before the fetcher runs, so an answer given during the call itself still matches.
    std::uint64_t request = request_ = nextRequest++;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    std::shared_ptr<TextureCache> cache = cache_;
    fetcher()(url, [self, request, url, cache](bool ok, const std::vector<std::uint8_t>& bytes) {
        std::shared_ptr<Texture> texture = ok ? decodePicture(bytes) : nullptr;
        // Done before the loader is checked, so a picture whose loader is gone still serves
        // others; another fetch may have added it meanwhile.
        if (texture && cache && !cache->has(url)) cache->add(url, texture);
        auto held = self.lock();
        auto* loader = static_cast<ImageLoader*>(held.get());
        // A loader that went away or moved on to another picture ignores a late answer.
        if (!loader || loader->isDisposed() || loader->request_ != request) return;
        loader->request_ = 0;
        if (!texture) {
            loader->onError.emit();
            return;
        }
        if (cache) {
            loader->retainedKey_ = url;
            texture = cache->retain(url);
        }
        loader->show(texture);
        loader->onComplete.emit();
    });
}

void ImageLoader::setTextureScale(float scale) {
    if (!(scale > 0) || scale == textureScale_) return;
    textureScale_ = scale;
    invalidate(Invalid::Size);
}

void ImageLoader::setMaintainAspectRatio(bool on) {
    keepAspect_ = on;
    invalidate(Invalid::Layout);
}

void ImageLoader::setColor(Color tint) { image_->setColor(tint); }

void ImageLoader::update(unsigned) {
    float tw = texture_ ? texture_->width() * textureScale_ : 0;
    float th = texture_ ? texture_->height() * textureScale_ : 0;
    float w = tw, h = th;
    bool ew = isSet(explicitWidth()), eh = isSet(explicitHeight());
    // The missing side follows the given one: a 200x100 texture at width 50 gets height 25, or 100
    // with proportions off.
    if (ew && !eh && tw > 0) h = keepAspect_ ? explicitWidth() * th / tw : th;
    if (eh && !ew && th > 0) w = keepAspect_ ? explicitHeight() * tw / th : tw;
    // Held within a maximum size, the picture keeps its proportions: both sides shrink together.
    if (!ew && !eh && keepAspect_ && tw > 0 && th > 0) {
        // The 1 prevents enlarging: 400x200 within a maximum of 100x100 gives 0.25, so 100x50.
        float s = std::min({1.f, maxWidth() / tw, maxHeight() / th});
        w = tw * s;
        h = th * s;
    }
    saveMeasurements(w, h);
    float bw = actualWidth(), bh = actualHeight();
    if (!texture_ || tw <= 0 || th <= 0) return;
    float iw = bw, ih = bh;
    if (keepAspect_) {
        float s = std::min(bw / tw, bh / th);
        iw = tw * s;
        ih = th * s;
    }
    // The picture's place may be wider than the picture (the minimum width): it sits at the left. A place
    // held smaller by a maximum size fits the picture into it instead.
    if (!ew && !eh && bw >= tw && bh >= th) {
        iw = tw;
        ih = th;
    }
    image_->setSize(iw, ih);
    // Centred across only when a side was set explicitly; the vertical centring always applies.
    image_->setPosition(ew || eh ? (bw - iw) / 2 : 0, (bh - ih) / 2);
}

}  // namespace platform
