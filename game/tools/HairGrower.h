// HairGrower: grows the strands in a small circle around the held pointer, with
// a sparkle that follows it. Head hair mode (growFacial false) grows head
// strands, 8 a second in front of the customer and 4 behind it, up to each
// strand's maxLength; beard mode grows beard and moustache strands 4 a second
// up to kBeardLength. A stubble, shaved or cut strand it touches is a normal
// strand again (a beard one also straight). Where the press started (on hair
// in front of or behind the customer) decides that it works at all. Head and
// beard work pay separately.
#pragma once

#include <vector>

#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class HairGrower : public SalonTool {
public:
    static constexpr float kRadius = 0.7f;
    static constexpr float kFrontSpeed = 8, kRearSpeed = 4, kBeardSpeed = 4;
    static constexpr float kBeardLength = 2;

    bool growFacial = false;
    engine::AudioClipRef sound, endSound;
    // The collider object of the last strand grown.
    engine::Handle<engine::SceneObject> detectedObject;
    // The sparkle emitter that follows the pointer.
    engine::Handle<engine::SceneObject> hairGrowEffect;
    bool hairHit = false, facialHairHit = false;
    bool bFrontOfCharacter = false, bBehindCharacter = false, bClicking = false;
    engine::Handle<engine::ParticleSystem> ps;
    float beardProgress = 0;
    float beardMaxProgress = 4;
    bool beardProgressExhausted = false;
    std::int32_t beardEarnableCoins = 0;
    bool hairRefreshMade = false, facialRefreshMade = false;

    HairGrower() { maxProgress = 4; }
    const char* ToolName() const override { return "HairGrower"; }

    void ResetProgress() override;
    void GrowHair(engine::Vector3 pointer);
    void GrowRearHair(engine::Vector3 pointer);
    // The shared hair atlas on the last grown strand's layers.
    void RefreshTextures();
    // The sparkle's emission.
    void SetSparkle(bool on);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void DecidePress(engine::Vector3 screen);
    void Revive(HairScript& strand, engine::MeshCollider& collider);
    void Grown(bool grew);
    void PlaceSparkle(engine::Vector3 pointer);

    // Something grew in this frame's passes.
    bool grew_ = false;
    std::vector<engine::RaycastHit> rayHits_;
    std::vector<engine::MeshCollider*> found_;
};

}  // namespace game
