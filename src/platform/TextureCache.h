#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/Texture.h"

namespace platform {

// Textures of pictures loaded by address, shared by the image loaders that show them. A texture stays while
// any loader shows it; of the ones no loader shows any more, the latest few stay too (the oldest is released
// first), so a picture that scrolls out of view and back is not fetched again.
class TextureCache {
public:
    explicit TextureCache(std::size_t unshownCapacity);

    // The texture of that address when the cache holds it, else null. Finding does not show it.
    std::shared_ptr<Texture> find(const std::string& address) const;
    // A loader shows the texture of that address (adding it when new).
    void retain(const std::string& address, std::shared_ptr<Texture> texture);
    // A loader no longer shows it; once no loader does, it joins the unshown ones.
    void release(const std::string& address);

    bool has(const std::string& address) const { return entries_.count(address) > 0; }
    std::size_t unshownCount() const { return unshown_.size(); }
    std::size_t unshownCapacity() const { return capacity_; }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        int shownBy = 0;
        std::list<std::string>::iterator unshownAt;
    };
    void forgetUnshown(Entry& entry);

    std::size_t capacity_;
    std::map<std::string, Entry> entries_;
    std::list<std::string> unshown_;  // oldest first
};

}  // namespace platform
