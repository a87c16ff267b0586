// LayerSort: the draw order of one strand layer, given to the layer's renderer
// after all frame updates. Back hair sorts around -5000, stubble at 110, facial
// hair around 5000 and scalp hair around 7500, moved by 1000 per unit of the
// strand's root height (down for strands that face up, up for hanging ones);
// `offset` orders the four layers of one strand (set on the strand template).
#pragma once

#include <cstdint>

#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace game {

class HairScript;

class LayerSort : public engine::Component {
public:
    // Bands of the sorting orders.
    static constexpr int kBackBand = -5000;
    static constexpr int kStubbleBand = 110;
    static constexpr int kFacialBand = 5000;
    static constexpr int kScalpBand = 7500;

    std::int32_t sortingOrderBase = kFacialBand;
    std::int32_t offset = 0;
    // The strand object (carrying HairScript).
    engine::Handle<engine::SceneObject> parentObject;
    bool isBehindCharacter = false;  // copied from the strand at every rebuild
    bool isUpFacing = false;         // set by the strand every frame
    // The order last given to the renderer.
    std::int32_t calculatedSort = 0;
    engine::Handle<engine::Renderer> myRenderer;

    void Awake() override;
    void LateUpdate() override;

    // The order for a strand rooted at local height y; the band goes to sortingOrderBase.
    std::int32_t ComputeOrder(float y, bool isStubble, bool isFacialHair);

private:
    const HairScript* Strand();

    engine::Handle<HairScript> strand_;
    const engine::SceneObject* strandOf_ = nullptr;
};

}  // namespace game
