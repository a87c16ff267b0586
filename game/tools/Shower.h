// Shower: the shower head the player drags over the customer. Picked up from
// the tool bar, it runs water while the pointer is held: the head follows the
// pointer (never below maxDrag), water and steam flow, and after `delay` the
// water pushes the strands below the head downward, wets them, and rinses the
// foam and cream off them; the customer shakes its head now and then. Let go,
// the water stops, the head flies back to its rest place at 1.5 units a frame
// and, once there, the shower puts itself away. It keeps the strands of the
// seated customer only (FindHair / ReleaseHair).
#pragma once

#include <vector>

#include "engine/MeshCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class Shower : public SalonTool {
public:
    static constexpr float kFirstDelay = 1, kPressDelay = 0.7f;
    static constexpr float kLoopDelay = 0.4f;
    static constexpr float kReturnStep = 1.5f;

    engine::AudioClipRef sound, startSound, endSound;
    // UI buttons that do not work while the water runs.
    std::vector<engine::Handle<engine::SceneObject>> toDisableWhenActive;
    // The water (emitter, force field, wind zone) and the steam.
    engine::Handle<engine::SceneObject> shower, steam;
    engine::Handle<engine::SceneObject> showerHead;
    // The strands the water pushes.
    std::vector<engine::Handle<HairScript>> hair;
    engine::Handle<engine::ParticleSystem> psShower, psSteam;
    bool moduleEnabled = false;
    // The water runs; the tool bar does not scroll meanwhile.
    bool isPlaying = false;
    // Marks the head's rest place.
    engine::Handle<engine::SceneObject> showerOriginalPos;
    bool showerReturn = false;
    float maxDrag = -2;
    float delay = kFirstDelay;
    // The wet strands under the spray.
    std::vector<engine::Handle<HairScript>> detectedHairScript;
    engine::Vector3 mousePosition;
    bool soundPlaying = false;
    std::int32_t frame = 0;
    bool toolsDisabled = false;
    engine::Handle<HairScript> hairGo;

    Shower() { maxProgress = 2; }
    const char* ToolName() const override { return "Shower"; }

    void FindHair() override;
    void ReleaseHair() override;
    // Water off, the buttons back, the head on its way home.
    void StopShower();
    // Everything off and the head back at once: the tool bar puts the shower away.
    void PutAway();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayShower();
    void SetButtons(bool interactable);
    void SetWater(float forceZ, float wind);
    void SetHeadOrder(int order);
    bool HeadAtRest() const;

    std::vector<engine::MeshCollider*> hits_;
    // A press has come since the shower was picked up: only then does it put itself away.
    bool used_ = false;
};

}  // namespace game
