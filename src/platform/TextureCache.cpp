/*
 * Counts how many loaders show each address: release() queues an address in unshown_ when its
 * count reaches zero and evicts from the front, while retain() takes it back out of the queue.
 */
#include "platform/TextureCache.h"

namespace platform {

TextureCache::TextureCache(std::size_t unshownCapacity) : capacity_(unshownCapacity) {}

std::shared_ptr<Texture> TextureCache::find(const std::string& address) const {
    auto it = entries_.find(address);
    return it == entries_.end() ? nullptr : it->second.texture;
}

void TextureCache::retain(const std::string& address, std::shared_ptr<Texture> texture) {
    auto [it, added] = entries_.try_emplace(address);
    Entry& entry = it->second;
    // end() marks an entry that is not queued; forgetUnshown() compares against it.
    if (added) entry.unshownAt = unshown_.end();
    if (texture) entry.texture = std::move(texture);
    forgetUnshown(entry);
    ++entry.shownBy;
}

void TextureCache::release(const std::string& address) {
    auto it = entries_.find(address);
    if (it == entries_.end() || it->second.shownBy == 0) return;
    Entry& entry = it->second;
    if (--entry.shownBy > 0) return;
    entry.unshownAt = unshown_.insert(unshown_.end(), address);
    // With capacity 2, releasing A, B and C in turn drops A. Capacity 0 drops the entry just
    // released, so entry must not be used after this loop.
    while (unshown_.size() > capacity_) {
        std::string oldest = unshown_.front();
        unshown_.pop_front();
        entries_.erase(oldest);
    }
}

void TextureCache::forgetUnshown(Entry& entry) {
    if (entry.unshownAt == unshown_.end()) return;
    unshown_.erase(entry.unshownAt);
    entry.unshownAt = unshown_.end();
}

}  // namespace platform
