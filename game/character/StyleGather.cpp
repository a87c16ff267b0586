/*
 * Turns live strands into two forms: a record of scalars in the list of the strand's root, and a
 * fixed-size slot in two flat arrays for points and colours. GatherStrands sizes the arrays from
 * the child counts, then walks the same children with a running slot number and calls StrandRecord
 * and PackStrand for each strand. The record stores no slot number, so the counting and the walk
 * must cover the same roots and children.
 */
#include "game/character/StyleGather.h"

#include <algorithm>
#include <cstddef>

#include "game/persistence/RawHairFile.h"

namespace game {

using persistence::RawHairFile;
using persistence::SaveData_RawHairData;
using persistence::SaveObject_Rev;

namespace {

// A strand may have fewer colours than points; the bytes of a missing colour keep the zeros the
// array was filled with.
void PackColor(std::uint8_t* out, const std::vector<engine::Color>& colors, std::size_t i) {
    if (i >= colors.size()) return;
    out[0] = RawHairFile::ColorByte(colors[i].r);
    out[1] = RawHairFile::ColorByte(colors[i].g);
    out[2] = RawHairFile::ColorByte(colors[i].b);
}

// Points beyond the slot's ten are never written, so a strand with more points
// cannot spill into its neighbour's slot.
void PackStrand(const HairScript& hair, std::size_t slot, SaveData_RawHairData& raw) {
    // The smallest limit wins: a count of 12 with 11 stored points and ten per slot writes 10. A
    // negative count becomes 0 before the cast, which would otherwise make it huge.
    const std::size_t count =
        std::min<std::size_t>({static_cast<std::size_t>(std::max(hair.controlPointCount, 0)), hair.controlPoints.size(),
                               static_cast<std::size_t>(SaveData_RawHairData::kControlPoints)});
    // With 20 floats and 90 bytes per slot, slot 2 starts at float 40 and byte 180.
    float* positions = raw.positions.data() + slot * SaveData_RawHairData::kFloatsPerSlot;
    std::uint8_t* colors = raw.colors.data() + slot * SaveData_RawHairData::kBytesPerSlot;
    for (std::size_t i = 0; i < count; ++i) {
        positions[2 * i] = hair.controlPoints[i].x;
        positions[2 * i + 1] = hair.controlPoints[i].y;
        // Each point takes nine bytes, three each for base, shadow and highlight, so point 2
        // starts at byte 18 of its slot.
        std::uint8_t* point = colors + 9 * i;
        PackColor(point, hair.colorsBase, i);
        PackColor(point + 3, hair.colorsShadow, i);
        PackColor(point + 6, hair.colorsHighlight, i);
    }
}

}  // namespace

SaveObject_Rev StrandRecord(const HairScript& hair) {
    SaveObject_Rev r;
    const engine::Transform& t = hair.GetTransform();
    // Position and angles are relative to the strand's parent, so the record does not depend on
    // where the customer stands.
    const engine::Vector3 p = t.LocalPosition();
    const engine::Vector3 a = t.LocalEulerAngles();
    r.color = static_cast<std::int32_t>(hair.hairColor);
    r.style = static_cast<std::int32_t>(hair.hairStyle);
    r.posx = p.x;
    r.posy = p.y;
    r.posz = p.z;
    r.angx = a.x;
    r.angy = a.y;
    r.angz = a.z;
    r.isBehindCharacter = hair.isBehindCharacter;
    r.bendFactor = 0;
    r.width = hair.width;
    r.isCut = hair.isCut;
    r.phase = hair.phase;
    r.length = hair.length;
    r.brightnessOffset = hair.brightnessOffset;
    r.isStubble = hair.isStubble;
    r.isShaved = hair.isShaved;
    r.isRubberBandHair = hair.isRubberBandHair;
    r.ponyTailLeft = hair.ponyTailLeft;
    r.ponyTailRight = hair.ponyTailRight;
    r.isFacialHair = hair.isFacialHair;
    r.row = hair.row;
    r.mirrored = hair.mirrored;
    // This is the activated count, while PackStrand limits its points by controlPointCount; the
    // two are separate fields.
    r.cpcount = hair.nControlPointsActivated;
    r.column = hair.column;
    return r;
}

void GatherStrands(const std::array<const engine::SceneObject*, 4>& roots, persistence::SaveData_HairStyle_Rev& style,
                   SaveData_RawHairData& raw) {
    std::size_t children = 0;
    for (const engine::SceneObject* root : roots)
        if (root) children += root->transform.Children().size();
    // The fill clears earlier contents too, so children without a HairScript and unused points
    // read as zero.
    raw.positions.assign(children * SaveData_RawHairData::kFloatsPerSlot, 0.0f);
    raw.colors.assign(children * SaveData_RawHairData::kBytesPerSlot, 0);

    // The lists stand in the order of the roots, since g indexes both.
    std::vector<SaveObject_Rev>* lists[4] = {&style.objects, &style.objectsLow, &style.objectsBack,
                                             &style.objectsMustache};
    std::size_t slot = 0;
    for (std::size_t g = 0; g < roots.size(); ++g) {
        if (!roots[g]) continue;
        for (const engine::Transform* child : roots[g]->transform.Children()) {
            if (const auto* hair = child->GetObject().GetComponent<HairScript>()) {
                lists[g]->push_back(StrandRecord(*hair));
                PackStrand(*hair, slot, raw);
            }
            // Counts every child, strand or not, as the sizing above does. With three front
            // children and no lower root, the first back child gets slot 3.
            ++slot;
        }
    }
}

}  // namespace game
