/*
 * Holds the table of house ads, picks one at random and loads the picture for it.
 */
#include "platform/ads/HouseAd.h"

#include <array>
#include <memory>

#include "engine/Log.h"
#include "engine/render/ImageCodec.h"

namespace platform::ads {

namespace {

// Adding or reordering rows changes which ad a given seed shows.
constexpr std::array kHouseAds{
    HouseAd{"Curl it! Try the curling iron", "ui/tool_curling_iron"},
    HouseAd{"Braids for everyone!", "ui/tool_braider_1"},
    HouseAd{"New hats in the salon", "ui/menu_hats"},
    HouseAd{"Bubbles! Wash with shampoo", "ui/tool_shampoo"},
    HouseAd{"Paint the hair pink", "ui/tool_color_brush"},
    HouseAd{"Take a photo of your style", "ui/camera"},
};

}  // namespace

std::span<const HouseAd> HouseAds() { return kHouseAds; }

const HouseAd& PickHouseAd(engine::Random& random) {
    // The index must stay within 0 to 5 for the six ads, so this relies on Range leaving out its
    // upper bound.
    return kHouseAds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kHouseAds.size())))];
}

engine::SpriteRef LoadHouseAdSprite(const engine::Resources& resources, std::string_view path) {
    auto bytes = resources.LoadBytes(path);
    // Missing bytes and a failed decode both end as an empty texture, so callers get a null sprite
    // in either case.
    auto texture = bytes ? engine::ImageCodec::Decode(*bytes, path) : std::nullopt;
    if (!texture) {
        engine::Log::Warning("Ads: house ad art '{}' is missing; showing a plain card", path);
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)));
}

}  // namespace platform::ads
