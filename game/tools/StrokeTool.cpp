/*
 * Turns a held pointer into strokes: a smoothed velocity, a working list of strands and a comb
 * mark on each strand swept. BeginStroke seeds the position history that SmoothVelocity advances,
 * and Collect centres its sphere on the mousePosition those two leave behind, so it has to run
 * after them. EndStroke clears the flags and lists the passes build up.
 */
#include "game/tools/StrokeTool.h"

#include <algorithm>

#include "engine/Application.h"
#include "game/core/Pointer.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

void StrokeTool::OnDisable() {
    SalonTool::OnDisable();
    EndStroke();
}

engine::Vector3 StrokeTool::PointerWorld() const {
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), Pointer::Position(GetApp().input));
    return {world.x, world.y, kPointerZ};
}

void StrokeTool::BeginStroke() {
    mousePosition = PointerWorld();
    prevPosition = mousePosition;
}

void StrokeTool::SmoothVelocity(float dt, float gain) {
    mousePosition = PointerWorld();
    // Moves the velocity a share dt * gain of the way to this frame's raw speed: dt 0.02 and gain
    // 10 give a fifth. The guard avoids a division by a zero dt.
    if (dt > 0) velocity += ((mousePosition - prevPosition) / dt - velocity) * (dt * gain);
    velocity.z = 0;
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = {};
    // A length of 12 is over the limit of 10 and becomes 1, not 10; the direction is kept.
    if (velocity.Magnitude() > kMaxVelocity) velocity = velocity.Normalized();
    prevPosition = mousePosition;
}

int StrokeTool::DecideStart() {
    std::vector<engine::RaycastHit> hits;
    const int count = ToolPointer::HitsAt(GetScene(), Pointer::Position(GetApp().input), hits);
    for (const engine::RaycastHit& hit : hits) {
        const HairScript* strand = hit.collider ? StrandReach::StrandOf(hit.collider) : nullptr;
        if (!strand) continue;
        bClicking = true;
        if (!strand->isBehindCharacter)
            bFrontOfCharacter = true;
        else
            bBehindCharacter = true;
    }
    return count;
}

void StrokeTool::Collect(float radius, float combTime, bool frontOnly) {
    const engine::Vector3 centre{mousePosition.x, mousePosition.y, 0};
    const int frame = GetTime().frameCount;
    // A full pass may reuse hairhits only if the front pass ran in this same frame with the same
    // centre and radius.
    const bool afterFront =
        !frontOnly && frontPassFrame_ == frame && frontPassCentre_ == centre && frontPassRadius_ == radius;
    if (!afterFront) StrandReach::Sphere(GetScene(), centre, radius, hairhits);
    if (frontOnly) {
        frontPassFrame_ = frame;
        frontPassCentre_ = centre;
        frontPassRadius_ = radius;
    }
    bClicking = true;
    for (const engine::MeshCollider* collider : hairhits) {
        HairScript* strand = StrandReach::StrandOf(collider);
        if (!strand || strand->isStubble || strand->isShaved) continue;
        if (frontOnly && strand->isBehindCharacter) continue;
        if (afterFront && !strand->isBehindCharacter) continue;
        engine::SceneObject& object = strand->GetObject();
        hitHair = object;
        // The list lasts for the whole press, so a strand met again in a later frame is marked
        // afresh but not added twice.
        const bool listed = std::any_of(detectedHairs.begin(), detectedHairs.end(),
                                        [&](const auto& handle) { return handle.Get() == &object; });
        if (!listed) detectedHairs.emplace_back(&object);
        strand->CombDetect(combTime);
    }
}

void StrokeTool::EndStroke() {
    vel = 0;
    bClicking = false;
    bBehindCharacter = false;
    bFrontOfCharacter = false;
    detectedHairs.clear();
    hairhits.clear();
}

void StrokeTool::StrokeSound(float speed, const std::vector<engine::AudioClipRef>& clips) {
    if (std::abs(speed) > kSoundSpeed) {
        PlayIfQuiet(clips, true);
        return;
    }
    if (engine::AudioSource* source = Source()) {
        // Ending the loop lets the current clip play out; the clip is dropped once the source is
        // quiet.
        source->loop = false;
        if (!source->IsPlaying()) source->SetClip(nullptr);
    }
}

}  // namespace game
