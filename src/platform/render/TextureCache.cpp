/*
 * Keeps textures by key with a count of current users for each. A key stands in unretained_
 * exactly while its count is zero: add and the last release put it at the front, and the next
 * retain takes it out. trim drops entries from the back of that list, so it never evicts a texture
 * in use.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Texture> TextureCache::retain(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // The count is tested before it rises, so only the step from 0 to 1 searches the list.
    if (it->second.retained++ == 0) unlistUnretained(key);
    return it->second.texture;
}

void TextureCache::addAndRetain(const std::string& key, std::shared_ptr<Texture> texture) {
    // Straight in as shown: passing through the unshown ones could evict it before it is ever retained.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_[key] = Entry{std::move(texture), 1};
        return;
    }
    it->second.texture = std::move(texture);
    retain(key);
}

void TextureCache::add(const std::string& key, std::shared_ptr<Texture> texture) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.texture = std::move(texture);
        return;
    }
    entries_[key] = Entry{std::move(texture), 0};
    unretained_.push_front(key);
    trim();
}

void TextureCache::release(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.retained == 0) return;
    if (--it->second.retained == 0) {
        unretained_.push_front(key);
        trim();
    }
}

int TextureCache::retainCount(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? 0 : it->second.retained;
}

void TextureCache::unlistUnretained(const std::string& key) { unretained_.remove(key); }

void TextureCache::trim() {
    // With a limit of 30, the 31st unretained key pushes out the oldest one.
    while (unretained_.size() > maxUnretained_) {
        entries_.erase(unretained_.back());
        unretained_.pop_back();
    }
}

}  // namespace platform
