// AccessoryPainter: the sprites of the accessory catalogue
// (accessories/ID.png under the generated folder), 128x128, one bold cartoon
// item each in the UI icons' style: the kind and variant give the shape, the
// catalogue's colour its main colour. Deterministic.
#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"

namespace art {

struct AccessoryLook {
    std::string id;
    std::string kind;  // outfit, hat, glasses, mask, necklace, scarf, earring, braid
    unsigned colour = 0xffffff;
    int variant = 0;
};

// The looks of every item of the catalogue text (assets/accessories/catalogue.csv).
std::vector<AccessoryLook> AccessoryLooks(const std::string& catalogue);
engine::Texture PaintAccessory(const AccessoryLook& look);

}  // namespace art
