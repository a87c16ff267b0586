// CurlHair: the curling iron: strands under it turn curly (width 0.9). Its first press
// after it first starts plays its press sound.
#pragma once

#include "game/progression/ProgressionSystem.h"
#include "game/tools/StyleIron.h"

namespace game {

class CurlHair : public StyleIron {
public:
    CurlHair() { hairHit = true; }
    const char* ToolName() const override { return "CurlHair"; }

protected:
    HairScript::HairStyle Style() const override { return HairScript::HairStyle::curly; }
    float Width() const override { return 0.9f; }
    float& ProgressField(ProgressionSystem& progression) const override { return progression.curlyHairProgress; }
};

}  // namespace game
