// WavyHair: the wave iron: strands under it turn wavy (width 1). Held over the UI it
// does nothing.
#pragma once

#include "game/progression/ProgressionSystem.h"
#include "game/tools/StyleIron.h"

namespace game {

class WavyHair : public StyleIron {
public:
    const char* ToolName() const override { return "WavyHair"; }

protected:
    HairScript::HairStyle Style() const override { return HairScript::HairStyle::wavy; }
    float Width() const override { return 1; }
    float& ProgressField(ProgressionSystem& progression) const override { return progression.wavyHairProgress; }
    bool PausesOverUI() const override { return true; }
};

}  // namespace game
