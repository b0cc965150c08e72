#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

// Pictures loaded by address, shared by every image loader that shows the same address. A texture that
// some loader shows is always kept; of those no one shows, the most recent ones are kept (30 by default)
// so a row scrolling back into view shows its picture at once.
class TextureCache {
public:
    explicit TextureCache(std::size_t maxUnretained = 30) : maxUnretained_(maxUnretained) {}

    bool has(const std::string& key) const { return entries_.count(key) != 0; }
    // The texture for key, now counted as shown once more (null when not cached).
    std::shared_ptr<Texture> retain(const std::string& key);
    // Adds a texture (replacing any other under that key), counted as shown once.
    void addAndRetain(const std::string& key, std::shared_ptr<Texture> texture);
    // Adds a texture no one shows yet.
    void add(const std::string& key, std::shared_ptr<Texture> texture);
    // One shower fewer; at none, the texture joins the recent unshown ones.
    void release(const std::string& key);
    int retainCount(const std::string& key) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        int retained = 0;
    };
    void trim();
    void unlistUnretained(const std::string& key);

    std::size_t maxUnretained_;
    std::map<std::string, Entry> entries_;
    std::list<std::string> unretained_;  // most recent first
};

}  // namespace platform
