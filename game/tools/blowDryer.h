// blowDryer: the hair dryer. A press clicks; from the next held frame it
// switches on and blows: every strand it keeps is pushed away from the pointer
// (less the further away, with a slight tremble), head hair and beards sway,
// and the air effect at the pointer (wind zone, force field, a swirl of air)
// drives the particles. The running loop starts 0.3 s into the press and a
// long press ends with the switch-off sound. It keeps the strands of the
// seated customer only (FindHair when the hair is built, ReleaseHair on leaving).
#pragma once

#include <vector>

#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class blowDryer : public SalonTool {
public:
    static constexpr float kLoopVolume = 0.75f;

    engine::AudioClipRef sound, startSound, endSound, loopSound, tapSound;
    // The air at the pointer: a wind zone, a particle force field and its swirl.
    engine::Handle<engine::SceneObject> blowdryer;
    std::vector<engine::Handle<HairScript>> hair;
    bool isBlowing = false;
    bool soundPlaying = false;
    // The current press is still a tap.
    bool isTapped = false;
    float tapTimer = 0;
    bool startSoundPlayed = false;
    bool tapPlayed = false;

    blowDryer() { maxProgress = 2; }
    const char* ToolName() const override { return "blowDryer"; }

    void FindHair() override;
    void ReleaseHair() override { hair.clear(); }
    // One frame of blowing at the pointer's world point.
    void LookAtClick(engine::Vector3 pointer);
    void FacialHairEffect();
    // Wind and force field of the air effect at rest.
    void AirOff();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
