/*
 * Keeps filtered texels in a flat list searched by key, with a running pixel total that Keep
 * raises and that Hold and EndFrame lower as they drop entries. Find and Keep refuse a texture
 * that has no owner entry from Hold. EndFrame drops entries neither found nor added since the
 * previous EndFrame.
 */
#include "engine/render/SpriteCache.h"

#include <algorithm>

#include "engine/Check.h"

namespace engine {

void SpriteCache::Hold(const TextureRef& texture) {
    if (!texture) return;
    std::weak_ptr<Texture>& owner = owners_[texture.get()];
    // An expired owner locks to null, which never equals the non-null texture, so a reused address
    // goes on to the purge.
    if (owner.lock() == texture) return;
    // A new texture at this address: what was kept for the old one is not its picture.
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.key.texture != texture.get()) return false;
        keptPixels_ -= e.texels.size();
        return true;
    });
    owner = texture;
}

const std::vector<Color32>* SpriteCache::Find(const SpriteKey& key) {
    if (!SALON_CHECK(owners_.contains(key.texture))) return nullptr;
    for (Entry& e : entries_)
        if (e.key == key) {
            e.used = true;
            return &e.texels;
        }
    return nullptr;
}

std::vector<Color32>* SpriteCache::Keep(const SpriteKey& key) {
    if (!SALON_CHECK(owners_.contains(key.texture))) return nullptr;
    const std::size_t pixels = std::size_t(key.shown.x1 - key.shown.x0) * std::size_t(key.shown.y1 - key.shown.y0);
    if (keptPixels_ + pixels > kMaxPixels) return nullptr;
    keptPixels_ += pixels;
    Entry& e = entries_.emplace_back(Entry{key, {}, true});
    e.texels.resize(pixels);
    // The pointer holds only until entries_ next grows or loses an entry.
    return &e.texels;
}

void SpriteCache::EndFrame() {
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.used) return false;
        keptPixels_ -= e.texels.size();
        return true;
    });
    for (Entry& e : entries_) e.used = false;
    std::erase_if(owners_, [](const auto& owner) { return owner.second.expired(); });
}

}  // namespace engine
