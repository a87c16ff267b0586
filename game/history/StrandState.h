// StrandState: what one strand of a customer looks like at the end of a step,
// as an immutable record: its chain of control points, both colour sets, its
// length and cut state, style and the look its layers wear. Steps share the
// records of strands they did not change (CustomerSnapshot compares them), and
// a strand's colours when a step changed only its shape.
// Rules a caller must know:
// - Capture reads the strand as its last rebuild left it; Restore writes every
//   field back and rebuilds the strand without jitter or paint, so the strand
//   then captures equal to the record again.
// - A strand's falling cut pieces are not part of it: CustomerSnapshot clears them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Texture.h"
#include "engine/Vector3.h"
#include "game/hair/HairLayer.h"
#include "game/hair/HairScript.h"

namespace game {

// Both colour sets of a strand, shared between the steps that left them as they were.
struct StrandColours {
    std::vector<engine::Color> base, shadow, highlight;
    std::vector<engine::Color> secondaryBase, secondaryShadow, secondaryHighlight;

    bool operator==(const StrandColours&) const = default;
    std::size_t Bytes() const;
};

struct StrandState {
    std::vector<engine::Vector3> controlPoints;
    std::shared_ptr<const StrandColours> colours;
    std::int32_t nControlPointsActivated = 0;
    float length = 0, width = 0, remainingSize = 1, brightnessOffset = 0, phase = 0;
    HairScript::HairColor hairColor = HairScript::HairColor::black;
    HairScript::HairStyle hairStyle = HairScript::HairStyle::straight;
    bool isCut = false, isShaved = false, isStubble = false, mirrored = false;
    bool isRubberBandHair = false, ponyTailLeft = false, ponyTailRight = false;
    bool active = true;
    // The clipper and the razor change the base texture and the layers' materials.
    engine::TextureRef baseTexture;
    std::array<engine::MaterialRef, kHairLayerCount> materials;

    // Equal fields and equal colours, shared or not.
    bool operator==(const StrandState& other) const;

    // The previous record of the strand lends its colours when they did not change.
    static StrandState Capture(const HairScript& strand, const StrandState* previous = nullptr);
    void Restore(HairScript& strand) const;
    // Heap bytes and the record itself, for the history's memory budget; the
    // colours only when `counted` has not seen them yet.
    std::size_t Bytes(std::unordered_set<const void*>& counted) const;
};

using StrandStateRef = std::shared_ptr<const StrandState>;

}  // namespace game
