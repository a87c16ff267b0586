// CustomerAtlas: the body parts of a customer as regions of one texture. Every
// customer's atlas has the same regions in the same places (only the pixels
// differ), so the layout is computed once from the part list; a region's pivot
// is the part's own origin, which the rig places in the skeleton.
#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"
#include "tools/art/Canvas.h"
#include "tools/art/CustomerLook.h"

namespace art {

struct AtlasRegion {
    std::string name;
    Box box;                  // units around the part's origin
    int x, y, width, height;  // pixels, from the bottom left
    float pivotX, pivotY;     // the origin, 0..1 across the region
};

struct AtlasLayout {
    int width = 0, height = 0;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* Find(const std::string& name) const;
};

// "default", then "clothes1" ... for the clothing skins, as region name suffixes.
std::string OutfitSuffix(int outfit);

// The mouths the animations switch between, as attachment names.
const std::vector<std::string>& MouthNames();
// The eyelid attachments (none shown at rest).
const std::vector<std::string>& EyelidNames();

const AtlasLayout& CustomerAtlasLayout();

engine::Texture PaintCustomerAtlas(const CustomerLook& look);

}  // namespace art
