// ColorHair: the colour brush. While the pointer is held it sprays a cloud in
// the chosen colour (col) and gives every strand within 0.6 of the pointer that
// colour as its target, front strands blending fastest; stubble and shaved
// strands are reached within 0.7 and blend at full speed. What a strand does
// with the colour (all layers, or only the highlights while
// GameManager.colorOnlyHighlight) is the strand's business. A stroke that starts
// on the UI waits for its next frame. A colour outside the tables is refused.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/MeshCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/hair/HairColoringTool.h"

namespace game {

class ColorHair : public HairColoringTool {
public:
    static constexpr float kInnerReach = 0.6f, kOuterReach = 0.7f;
    static constexpr float kFrontSpeed = 8, kLeastSpeed = 3;
    static constexpr float kSpeedPerSort = 0.02f;

    // The painting sound.
    engine::AudioClipRef paintHair2;
    // The selected colour index (HairScript::HairColor).
    std::int32_t col = 0;
    engine::Handle<engine::ParticleSystem> ps;
    bool moduleEnabled = false;
    // The last strand examined in the inner reach was painted.
    bool refreshMade = false;

    const char* ToolName() const override { return "ColorHair"; }
    // The colour buttons: a colour of the tables, else the choice stays as it was.
    void SelectColor(int index);
    // The blend speed of a strand sorted at `own` when the front-most strand to
    // be painted sorts at `front`.
    static float ColoringSpeed(int front, int own);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Paint(int color);
    void PaintingSound();
    void StopCloud();

    std::vector<engine::MeshCollider*> found_;
};

}  // namespace game
