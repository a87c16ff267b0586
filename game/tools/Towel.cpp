/*
 * Turns a held pointer into a rub over the strands. A frame runs in a fixed order: the progress so
 * far goes to the progression system, press, hold and release are handled, and then both
 * collection passes run if either side flag is set. The passes share detectedHairs, which Prune
 * trims and the next frame reads to mark the customer as changed.
 */
#include "game/tools/Towel.h"

#include <algorithm>

#include "engine/Application.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kAnimTimerMin = 1, kAnimTimerMax = 5;
constexpr float kVelocityGain = 1;
constexpr StrokeTool::Bend kTowelBend{5, 0.7f, 0.5f};

}  // namespace

void Towel::Update() {
    const float dt = GetTime().deltaTime;
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->towelProgress = progress;
    if (!detectedHairs.empty()) MarkCustomerChanged();
    animTimer -= dt;
    const engine::Input& input = GetApp().input;
    if (ToolPointer::Pressed(input)) BeginStroke();
    if (Pointer::Held(input)) Held(dt);
    if (ToolPointer::Released(input)) {
        Silence();
        EndStroke();
    }
    if (bFrontOfCharacter || bBehindCharacter) {
        TowelFront();
        TowelBehind();
    }
}

void Towel::Held(float dt) {
    if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    SmoothVelocity(dt, kVelocityGain);
    engine::SceneObject* picture = towel.Get();
    // Moved before it is switched on below, so the picture does not appear for a moment where the
    // last rub ended.
    if (picture) picture->transform.SetPosition(mousePosition);
    const std::vector<engine::AudioClipRef> sounds{sound};
    BendStrands(dt, kTowelBend, [&](float speed) { StrokeSound(speed, sounds); });
    if (picture && !picture->ActiveSelf()) picture->SetActive(true);
    if (!bClicking) DecideStart();
}

void Towel::TowelFront() {
    if (engine::SceneObject* picture = towel.Get()) picture->transform.SetPosition(mousePosition);
    Collect(kRadius, kCombTime, true);
    if (!hairhits.empty()) ProgressStep(GetTime().deltaTime);
    Prune();
}

void Towel::TowelBehind() {
    Collect(kRadius, kCombTime, false);
    Prune();
}

// Both passes end here, so a handle that no longer yields a strand leaves the list together with
// the strands that are no longer combed.
void Towel::Prune() {
    std::erase_if(detectedHairs, [](const engine::Handle<engine::SceneObject>& handle) {
        const HairScript* strand = StrandReach::StrandOf(handle.Get());
        return !strand || !strand->IsCombed();
    });
}

void Towel::EndStroke() {
    StrokeTool::EndStroke();
    if (engine::SceneObject* picture = towel.Get()) picture->SetActive(false);
}

}  // namespace game
