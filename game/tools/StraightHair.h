// StraightHair: the straightener: strands under it turn straight (width 0.5); it plays
// its switch-off sound when let go.
#pragma once

#include "game/progression/ProgressionSystem.h"
#include "game/tools/StyleIron.h"

namespace game {

class StraightHair : public StyleIron {
public:
    const char* ToolName() const override { return "StraightHair"; }

protected:
    HairScript::HairStyle Style() const override { return HairScript::HairStyle::straight; }
    float Width() const override { return 0.5f; }
    float& ProgressField(ProgressionSystem& progression) const override { return progression.straightHairProgress; }
    bool EndsWithSound() const override { return true; }
    void Touched() override;
};

}  // namespace game
