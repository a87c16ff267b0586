/*
 * Runs one combing stroke from press to release on top of StrokeTool. Each held frame smooths the
 * pointer's velocity, places the picture for the current mode, bends the strands and, until
 * bClicking is set, calls DecideStart; the two collection passes follow once a front or behind
 * flag is set. Release ends the stroke before those passes are considered, so they see the flags
 * as EndStroke left them.
 */
#include "game/tools/HairComb.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kAnimTimerMin = 7, kAnimTimerMax = 10;
// The comb's velocity follows the pointer twice as fast as the towel's.
constexpr float kVelocityGain = 2;
constexpr StrokeTool::Bend kCombBend{1.7f, 3.3f, 0};
constexpr StrokeTool::Bend kBrushBend{3, 1.7f, 0};

}  // namespace

void HairComb::Update() {
    const float dt = GetTime().deltaTime;
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->hairCombProgress = progress;
    if (!detectedHairs.empty()) MarkCustomerChanged();
    animTimer -= dt;
    const engine::Input& input = GetApp().input;
    if (ToolPointer::Pressed(input)) {
        // An empty list is ruled out first because the draw indexes into it; the upper bound is
        // exclusive, so three sounds give 0, 1 or 2. The clip is only set here, not started.
        if (engine::AudioSource* source = Source(); source && !source->IsPlaying() && !Sounds().empty())
            source->SetClip(
                Sounds()[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(Sounds().size())))]);
        BeginStroke();
    }
    if (Pointer::Held(input)) Held(dt);
    if (ToolPointer::Released(input)) {
        Silence();
        EndStroke();
    }
    if (bFrontOfCharacter || bBehindCharacter) {
        HairCombing();
        BehindHairComb();
    }
}

void HairComb::Held(float dt) {
    if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    SmoothVelocity(dt, kVelocityGain);
    engine::SceneObject* shown = (isRedComb ? redComb : comb).Get();
    engine::SceneObject* other = (isRedComb ? comb : redComb).Get();
    // Both pictures move first, since the lean below reads the shown picture's new position.
    for (engine::SceneObject* picture : {shown, other})
        if (picture) picture->transform.SetPosition(mousePosition);
    if (shown) {
        // The picture leans with the pointer's place on the screen.
        const engine::Vector3 screen = Pointer::Position(GetApp().input);
        const engine::Vector3 at = shown->transform.Position();
        // With the pointer at screen (400, 400) and the picture at the origin this gives 45
        // degrees.
        const float angle = std::atan2(screen.y - at.y, screen.x - at.x) * engine::Mathf::Rad2Deg;
        Orient(redComb.Get(), angle);
        Orient(comb.Get(), angle);
    }
    BendStrands(dt, isRedComb ? kCombBend : kBrushBend, [this](float speed) { StrokeSound(speed, Sounds()); });
    if (shown) shown->SetActive(true);
    if (other) {
        other->transform.SetPosition({});
        other->SetActive(false);
    }
    // DecideStart runs as an argument of the log call, so removing the log line would also remove
    // the decision.
    if (!bClicking) engine::Log::Info("HairComb: {} hits under the pointer", DecideStart());
}

void HairComb::Orient(engine::SceneObject* picture, float angle) const {
    if (!picture) return;
    picture->transform.SetEulerAngles({0, 0, angle});
    for (engine::Transform* child : picture->transform.Children()) child->SetEulerAngles({0, 0, angle});
}

void HairComb::HairCombing() {
    Collect(isRedComb ? kCombRadius : kBrushRadius, isRedComb ? kCombTime : kBrushTime, true);
    if (!hairhits.empty()) ProgressStep(GetTime().deltaTime);
}

void HairComb::BehindHairComb() {
    Collect(isRedComb ? kCombRadius : kBrushRadius, isRedComb ? kCombTime : kBrushTime, false);
}

void HairComb::EndStroke() {
    StrokeTool::EndStroke();
    // Cleared so the next stroke does not begin with the motion and position of this one.
    velocity = {};
    mousePosition = {};
    prevPosition = {};
    for (engine::SceneObject* picture : {comb.Get(), redComb.Get()})
        if (picture) picture->SetActive(false);
}

}  // namespace game
