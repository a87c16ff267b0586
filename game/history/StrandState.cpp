#include "game/history/StrandState.h"

#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Renderer.h"

namespace game {

namespace {

// The layers' renderers in HairLayer order.
std::array<const engine::Handle<engine::Renderer>*, kHairLayerCount> Renderers(const HairScript& strand) {
    return {&strand.baseRenderer, &strand.highLightRenderer, &strand.shadowRenderer, &strand.solidRenderer};
}

template <class T>
std::size_t HeapBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

std::size_t StrandColours::Bytes() const {
    return sizeof(StrandColours) + HeapBytes(base) + HeapBytes(shadow) + HeapBytes(highlight) +
           HeapBytes(secondaryBase) + HeapBytes(secondaryShadow) + HeapBytes(secondaryHighlight);
}

bool StrandState::operator==(const StrandState& o) const {
    const bool sameColours = colours == o.colours || (colours && o.colours && *colours == *o.colours);
    return sameColours && controlPoints == o.controlPoints && nControlPointsActivated == o.nControlPointsActivated &&
           length == o.length && width == o.width && remainingSize == o.remainingSize &&
           brightnessOffset == o.brightnessOffset && phase == o.phase && hairColor == o.hairColor &&
           hairStyle == o.hairStyle && isCut == o.isCut && isShaved == o.isShaved && isStubble == o.isStubble &&
           mirrored == o.mirrored && isRubberBandHair == o.isRubberBandHair && ponyTailLeft == o.ponyTailLeft &&
           ponyTailRight == o.ponyTailRight && active == o.active && baseTexture == o.baseTexture &&
           materials == o.materials;
}

StrandState StrandState::Capture(const HairScript& strand, const StrandState* previous) {
    StrandState s;
    s.controlPoints = strand.controlPoints;
    StrandColours colours{strand.colorsBase,  strand.colorsShadow,  strand.colorsHighlight,
                          strand.scolorsBase, strand.scolorsShadow, strand.scolorsHighlight};
    if (previous && previous->colours && *previous->colours == colours)
        s.colours = previous->colours;
    else
        s.colours = std::make_shared<const StrandColours>(std::move(colours));
    s.nControlPointsActivated = strand.nControlPointsActivated;
    s.length = strand.length;
    s.width = strand.width;
    s.remainingSize = strand.remainingSize;
    s.brightnessOffset = strand.brightnessOffset;
    s.phase = strand.phase;
    s.hairColor = strand.hairColor;
    s.hairStyle = strand.hairStyle;
    s.isCut = strand.isCut;
    s.isShaved = strand.isShaved;
    s.isStubble = strand.isStubble;
    s.mirrored = strand.mirrored;
    s.isRubberBandHair = strand.isRubberBandHair;
    s.ponyTailLeft = strand.ponyTailLeft;
    s.ponyTailRight = strand.ponyTailRight;
    s.active = strand.GetObject().ActiveSelf();
    s.baseTexture = strand.baseTexture;
    const auto renderers = Renderers(strand);
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (const engine::Renderer* renderer = renderers[i]->Get()) s.materials[i] = renderer->material;
    return s;
}

void StrandState::Restore(HairScript& strand) const {
    strand.controlPoints = controlPoints;
    if (colours) {
        strand.colorsBase = colours->base;
        strand.colorsShadow = colours->shadow;
        strand.colorsHighlight = colours->highlight;
        strand.scolorsBase = colours->secondaryBase;
        strand.scolorsShadow = colours->secondaryShadow;
        strand.scolorsHighlight = colours->secondaryHighlight;
    }
    strand.nControlPointsActivated = nControlPointsActivated;
    strand.length = length;
    strand.width = width;
    strand.remainingSize = remainingSize;
    strand.brightnessOffset = brightnessOffset;
    strand.phase = phase;
    strand.hairColor = hairColor;
    strand.hairStyle = hairStyle;
    strand.isCut = isCut;
    strand.isShaved = isShaved;
    strand.isStubble = isStubble;
    strand.mirrored = mirrored;
    strand.isRubberBandHair = isRubberBandHair;
    strand.ponyTailLeft = ponyTailLeft;
    strand.ponyTailRight = ponyTailRight;
    strand.baseTexture = baseTexture;
    const auto renderers = Renderers(strand);
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (engine::Renderer* renderer = renderers[i]->Get()) renderer->material = materials[i];
    strand.GetObject().SetActive(active);
    // A step's result is still: no sag left over from the stroke that made it.
    strand.gravityTimer = 0;
    // Without the tool root the rebuild cannot find the colour brush, so a brush
    // in hand does not paint the restored strand; a length below the restored one
    // makes the rebuild send the restored colours to the meshes.
    const engine::Handle<engine::SceneObject> toolRoot = strand.game;
    strand.game.Reset();
    strand.prevLength = -1;
    strand.Refresh(true, false);
    strand.game = toolRoot;
    // The rebuild may nudge points of a chain caught mid-sag back to their
    // spacing; the recorded chain is what the step left, so it stays.
    strand.controlPoints = controlPoints;
    // The next tool stroke may come in the next frame: the collider takes the
    // rebuilt mesh now instead of in the strand's own slot.
    if (engine::MeshCollider* collider = strand.baseMC.Get())
        if (const engine::MeshFilter* filter = strand.baseMF.Get()) collider->SetSharedMesh(filter->mesh);
}

std::size_t StrandState::Bytes(std::unordered_set<const void*>& counted) const {
    std::size_t bytes = sizeof(StrandState) + HeapBytes(controlPoints);
    if (colours && counted.insert(colours.get()).second) bytes += colours->Bytes();
    return bytes;
}

}  // namespace game
