#include "engine/render/RasterCache.h"

#include <algorithm>

#include "engine/Check.h"

namespace engine {

void RasterCache::Hold(const TextureRef& texture) {
    if (!texture) return;
    std::weak_ptr<Texture>& owner = owners_[texture.get()];
    if (owner.lock() == texture) return;
    // A new texture at this address: what was kept for the old one is not its picture.
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.key.texture != texture.get()) return false;
        keptPixels_ -= e.texels.size();
        return true;
    });
    std::erase_if(greys_, [&](const Grey& g) { return g.texture == texture.get(); });
    owner = texture;
}

const std::vector<Color32>* RasterCache::Find(const SpriteKey& key) {
    if (!SALON_CHECK(owners_.contains(key.texture))) return nullptr;
    for (Entry& e : entries_)
        if (e.key == key) {
            e.used = true;
            return &e.texels;
        }
    return nullptr;
}

std::vector<Color32>* RasterCache::Keep(const SpriteKey& key) {
    if (!SALON_CHECK(owners_.contains(key.texture))) return nullptr;
    const std::size_t pixels = std::size_t(key.shown.x1 - key.shown.x0) * std::size_t(key.shown.y1 - key.shown.y0);
    if (keptPixels_ + pixels > kMaxPixels) return nullptr;
    keptPixels_ += pixels;
    Entry& e = entries_.emplace_back(Entry{key, {}, true});
    e.texels.resize(pixels);
    return &e.texels;
}

const std::uint16_t* RasterCache::GreyTexels(const Texture& texture) {
    if (!SALON_CHECK(owners_.contains(&texture))) return nullptr;
    auto found = std::ranges::find(greys_, &texture, &Grey::texture);
    if (found != greys_.end() && found->version != texture.version) {
        greys_.erase(found);
        found = greys_.end();
    }
    if (found == greys_.end()) {
        Grey& grey = greys_.emplace_back(Grey{&texture, texture.version, {}, true});
        const std::vector<Color32>& pixels = texture.Pixels();
        const bool allGrey =
            !pixels.empty() && std::ranges::all_of(pixels, [](Color32 c) { return c.r == c.g && c.g == c.b; });
        if (allGrey) {
            grey.texels.reserve(pixels.size());
            for (const Color32 c : pixels) grey.texels.push_back(std::uint16_t(c.r | c.a << 8));
        }
        found = greys_.end() - 1;
    }
    found->used = true;
    return found->texels.empty() ? nullptr : found->texels.data();
}

void RasterCache::EndFrame() {
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.used) return false;
        keptPixels_ -= e.texels.size();
        return true;
    });
    for (Entry& e : entries_) e.used = false;
    std::erase_if(greys_, [](const Grey& g) { return !g.used; });
    for (Grey& g : greys_) g.used = false;
    std::erase_if(owners_, [](const auto& owner) { return owner.second.expired(); });
}

}  // namespace engine
