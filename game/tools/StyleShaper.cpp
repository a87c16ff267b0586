/*
 * Gives the strands on a ray a new style and width and rebuilds them. ShapePass casts the ray and
 * hands each strand to Shape, which leaves its outcome in refreshMade and detectedObject.
 * RefreshTextures works from detectedObject, so that has to be set first.
 */
#include "game/tools/StyleShaper.h"

#include "engine/Application.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kAnimTimerMin = 7, kAnimTimerMax = 10;
// A touch makes a resting strand sag for this long.
constexpr float kTouchSag = 0.1f;

}  // namespace

int StyleShaper::ShapePass(engine::Vector3 screen) {
    const int count = ToolPointer::HitsAt(GetScene(), screen, hits_);
    for (const engine::RaycastHit& hit : hits_) {
        if (!hit.collider) {
            Silence();
            continue;
        }
        if (HairScript* strand = StrandReach::StrandOf(hit.collider)) Shape(*strand, hit);
    }
    // Hits come nearest first and each strand overwrites refreshMade, so the farthest one decides:
    // a shaped strand with stubble behind it earns no progress in this pass.
    if (count > 0 && refreshMade) ProgressStep(GetTime().deltaTime);
    return count;
}

void StyleShaper::Shape(HairScript& strand, const engine::RaycastHit& hit) {
    // Only a timer at exactly zero counts as a new touch, so a strand that is still sagging does
    // not have its sag restarted.
    if (strand.gravityTimer == 0) {
        Touched();
        strand.gravityTimer = kTouchSag;
        strand.Refresh(false, false);
    }
    if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    if (strand.isShaved || strand.isStubble) {
        refreshMade = false;
    } else {
        BeforeShape(strand);
        strand.width = Width();
        strand.hairStyle = Style();
        // The order decides whether the rebuild sees isCut already cleared or still at its old
        // value.
        if (ClearsCutFirst()) {
            strand.isCut = false;
            strand.Refresh(false, false);
        } else {
            strand.Refresh(false, false);
            strand.isCut = false;
        }
        detectedObject = hit.collider->GetObject();
        RefreshTextures();
        refreshMade = true;
    }
    MarkCustomerChanged();
}

void StyleShaper::RefreshTextures() {
    HairScript* strand = StrandReach::StrandOf(detectedObject.Get());
    const GameManager* manager = GameManager::Instance();
    if (!strand || !manager) return;
    for (const HairScript::LayerParts& layer : strand->Layers())
        if (engine::MeshRenderer* renderer = layer.meshRenderer.Get()) renderer->material = manager->hairAtlasMaterial;
}

}  // namespace game
