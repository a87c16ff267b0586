// HairComb: the comb (isRedComb) and the brush, one tool in two modes. While the
// pointer is held its picture follows it; strands near the pointer join the
// stroke (comb 0.1, brush 1 around it) and are marked combed, and every strand
// of the stroke bends toward the way the pointer crosses it. Only the pass over
// the strands in front of the customer pays progress.
#pragma once

#include <vector>

#include "game/tools/StrokeTool.h"

namespace game {

class HairComb : public StrokeTool {
public:
    static constexpr float kCombRadius = 0.1f, kBrushRadius = 1;
    static constexpr float kCombTime = 0.75f, kBrushTime = 0.5f;

    // Stroke sounds of the comb and of the brush (one drawn at random).
    std::vector<engine::AudioClipRef> combSound, brushSound;
    engine::AudioClipRef combPickUpSound, brushPickUpSound;
    // The pictures: redComb in comb mode, comb in brush mode.
    engine::Handle<engine::SceneObject> comb, redComb;
    bool isRedComb = true;

    HairComb() { maxProgress = 2; }
    const char* ToolName() const override { return "HairComb"; }

    // The collection passes over the strands in front of and behind the customer.
    void HairCombing();
    void BehindHairComb();

    void Update() override;

protected:
    void EndStroke() override;

private:
    void Held(float dt);
    void Orient(engine::SceneObject* picture, float angle) const;
    const std::vector<engine::AudioClipRef>& Sounds() const { return isRedComb ? combSound : brushSound; }
};

}  // namespace game
