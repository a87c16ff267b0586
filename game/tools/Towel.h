// Towel: rubs the hair. While the pointer is held its picture follows it; strands
// within 2.5 of the pointer join the rub for half a second (each touch renews
// it) and bend gently with it, spreading apart a little. Only the pass over the
// strands in front of the customer pays progress.
#pragma once

#include "game/tools/StrokeTool.h"

namespace game {

class Towel : public StrokeTool {
public:
    static constexpr float kRadius = 2.5f;
    static constexpr float kCombTime = 0.5f;

    // Looped while rubbing.
    engine::AudioClipRef sound;
    // The picture that follows the pointer.
    engine::Handle<engine::SceneObject> towel;

    Towel() { maxProgress = 2; }
    const char* ToolName() const override { return "Towel"; }

    // The collection passes over the strands in front of and behind the customer.
    void TowelFront();
    void TowelBehind();

    void Update() override;

protected:
    void EndStroke() override;

private:
    void Held(float dt);
    // Drops the strands whose combed time has run out.
    void Prune();
};

}  // namespace game
