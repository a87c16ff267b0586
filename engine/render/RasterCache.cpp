/*
 * Keeps stretched sprites and two-byte grey copies between frames, both tied to a texture's
 * address. Hold records which living texture owns an address, and the lookups turn away a texture
 * that was never held. Find and GreyTexels mark what they return as used; EndFrame drops what
 * stayed unmarked and clears the marks for the next frame. keptPixels_ must match the kept
 * sprites, so each erase of entries subtracts what Keep added.
 */
#include "engine/render/RasterCache.h"

#include <algorithm>

#include "engine/Check.h"

namespace engine {

void RasterCache::Hold(const TextureRef& texture) {
    if (!texture) return;
    std::weak_ptr<Texture>& owner = owners_[texture.get()];
    // An expired owner locks to null, as does a slot just made by the lookup, so both go on to the
    // erasing below.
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
    // With 2760000 of the 2764800 pixels kept, a sprite of 4800 still fits and one of 5000 is
    // refused.
    if (keptPixels_ + pixels > kMaxPixels) return nullptr;
    keptPixels_ += pixels;
    Entry& e = entries_.emplace_back(Entry{key, {}, true});
    e.texels.resize(pixels);
    // The pointer leads into entries_: the next Keep may move it, so the caller fills the texels
    // first.
    return &e.texels;
}

namespace {

// The texels as grey | alpha << 8, or nothing when one of them has colour.
std::vector<std::uint16_t> GreyCopy(const std::vector<Color32>& pixels) {
    std::vector<std::uint16_t> greys;
    if (!std::ranges::all_of(pixels, [](Color32 c) { return c.r == c.g && c.g == c.b; })) return greys;
    greys.reserve(pixels.size());
    // Red stands for all three channels: grey 200 with alpha 255 becomes 200 + 65280 = 65480.
    for (const Color32 c : pixels) greys.push_back(std::uint16_t(c.r | c.a << 8));
    return greys;
}

}  // namespace

const std::uint16_t* RasterCache::GreyTexels(const Texture& texture) {
    if (!SALON_CHECK(owners_.contains(&texture))) return nullptr;
    auto grey = std::ranges::find(greys_, &texture, &Grey::texture);
    if (grey == greys_.end()) {
        grey = greys_.insert(grey, Grey{&texture, texture.version, GreyCopy(texture.Pixels())});
    } else if (grey->version != texture.version) {
        grey->version = texture.version;
        grey->texels = GreyCopy(texture.Pixels());
    }
    grey->used = true;
    return grey->texels.empty() ? nullptr : grey->texels.data();
}

void RasterCache::EndFrame() {
    // Entries of an outdated version match no new key, so they stay unused and give their pixels
    // back here.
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
