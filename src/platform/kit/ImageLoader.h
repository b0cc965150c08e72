#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Control.h"
#include "platform/scene/Image.h"
#include "platform/render/TextureCache.h"

namespace platform {

// Shows a picture from a texture or from an address. Addresses are fetched through the fetcher the
// program installs at start-up (an HTTP GET that calls back on the main thread); with a texture cache,
// a cached address shows at once and a fetched one is shared. A picture that cannot be fetched or
// decoded leaves the loader empty.
//
// Size: the texture's size times textureScale, at least minWidth wide; given a size it fits the picture
// in, keeping its proportions unless maintainAspectRatio is off.
class ImageLoader : public Control {
public:
    using Done = std::function<void(bool ok, std::vector<std::uint8_t> bytes)>;
    using Fetcher = std::function<void(const std::string& url, Done done)>;
    static void setFetcher(Fetcher fetcher);

    ImageLoader();
    ~ImageLoader() override;

    void setSource(std::shared_ptr<Texture> texture);
    void setSource(const std::string& url);
    void clearSource();
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& url() const { return url_; }
    bool isLoaded() const { return texture_ != nullptr; }

    void setTextureScale(float scale);
    float textureScale() const { return textureScale_; }
    void setMaintainAspectRatio(bool on);
    void setTextureCache(std::shared_ptr<TextureCache> cache) { cache_ = std::move(cache); }
    void setColor(Color tint);

    Signal<> onComplete;
    Signal<> onError;

    void dispose() override;
    std::type_index styleClass() const override { return typeid(ImageLoader); }

protected:
    void update(unsigned flags) override;

private:
    void show(std::shared_ptr<Texture> texture);
    void releaseCached();

    std::shared_ptr<Image> image_;
    std::shared_ptr<Texture> texture_;
    std::string url_;
    std::string retainedKey_;
    std::shared_ptr<TextureCache> cache_;
    float textureScale_ = 1;
    bool keepAspect_ = true;
    std::uint64_t request_ = 0;
};

// Decodes PNG or JPEG bytes into a texture (null when they are no picture).
std::shared_ptr<Texture> decodePicture(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
