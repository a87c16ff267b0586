/*
 * Turns a strand's local height and kind into a sorting order and hands it to the renderer found
 * in Awake. LateUpdate reads the height and the strand's flags anew on each call, so the order
 * follows a moving strand; without a parent the last order stands.
 */
#include "game/hair/LayerSort.h"

#include "game/hair/HairScript.h"

namespace game {

void LayerSort::Awake() { myRenderer = GetComponent<engine::Renderer>(); }

std::int32_t LayerSort::ComputeOrder(float y, bool isStubble, bool isFacialHair) {
    const float off = static_cast<float>(offset);
    // The back test comes first, so stubble behind the character also lands in the back band,
    // where height counts.
    if (isBehindCharacter) {
        sortingOrderBase = kBackBand;
        return static_cast<std::int32_t>(-1000.0f * y + static_cast<float>(kBackBand) + off);
    }
    if (isStubble) {
        sortingOrderBase = kStubbleBand;
        return kStubbleBand + offset;
    }
    sortingOrderBase = isFacialHair ? kFacialBand : kScalpBand;
    // A scalp strand at y 0.5 with offset 2 gets 7500 - 500 + 2 = 7002 facing up and 8002 hanging.
    const float band = static_cast<float>(sortingOrderBase);
    // Strands that point up cover those rooted above them; hanging ones cover those below.
    return static_cast<std::int32_t>(isUpFacing ? band - 1000.0f * y + off : band + 1000.0f * y + off);
}

const HairScript* LayerSort::Strand() {
    const engine::SceneObject* parent = parentObject.Get();
    // The component lookup is repeated only when the parent object changes.
    if (parent != strandOf_) {
        strandOf_ = parent;
        strand_ = parent ? parent->GetComponent<HairScript>() : nullptr;
    }
    return strand_.Get();
}

void LayerSort::LateUpdate() {
    const engine::SceneObject* parent = parentObject.Get();
    if (!parent) return;
    const HairScript* strand = Strand();
    calculatedSort =
        ComputeOrder(parent->transform.LocalPosition().y, strand && strand->isStubble, strand && strand->isFacialHair);
    if (engine::Renderer* r = myRenderer.Get()) r->sortingOrder = calculatedSort;
}

}  // namespace game
