// HouseAd: what our stand-in ads advertise: the salon's own tools and menus,
// drawn with the generated UI sprites. Cards and banners pick one with the
// scene's seeded random source, so a fixed seed shows the same ads.
#pragma once

#include <span>
#include <string_view>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace platform::ads {

struct HouseAd {
    const char* headline;
    const char* sprite;  // resource path of a generated UI sprite
};

std::span<const HouseAd> HouseAds();
const HouseAd& PickHouseAd(engine::Random& random);
// The sprite, or none (the card draws a plain panel) when the art is missing.
engine::SpriteRef LoadHouseAdSprite(const engine::Resources& resources, std::string_view path);

}  // namespace platform::ads
