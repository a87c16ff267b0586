#include "game/tools/FallingClipping.h"

#include "engine/Log.h"
#include "engine/MeshCollider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/hair/HairPool.h"
#include "game/hair/HairScript.h"

namespace game::FallingClipping {

namespace {

// A strand left with less than this share of its texture would show only its
// root end: it keeps a little more.
constexpr float kLeastKeptShare = 0.5f;
constexpr float kKeptShareInstead = 0.6f;
// The throw, in whole units as the salon's clippings always had it: impulse x
// in [-5, 4], y in [10, 24], torque in [-45, 179].
constexpr int kPushXMin = -5, kPushXMax = 5;
constexpr int kPushYMin = 10, kPushYMax = 25;
constexpr int kSpinMin = -45, kSpinMax = 180;
constexpr float kFallGravityScale = 9.82f;

}  // namespace

HairScript* Make(HairScript& strand, engine::Vector3 cutPoint, float length, engine::Handle<engine::SceneObject>& go) {
    HairPool* pool = HairPool::Instance();
    engine::SceneObject* piece = pool ? pool->ActivateNext() : nullptr;
    auto* clipping = piece ? piece->GetComponent<HairScript>() : nullptr;
    if (!clipping) {
        engine::Log::Warning("Cutting: no spare strand for a clipping; the cut tip just vanishes");
        return nullptr;
    }
    go = piece;
    piece->transform.SetPosition(cutPoint);
    piece->transform.SetRotation(strand.GetTransform().Rotation());
    clipping->isFromPrefab = true;
    clipping->CopyFrom(strand);
    clipping->isClone = true;
    clipping->length = length;
    if (const GameManager* manager = GameManager::Instance()) clipping->game = manager->game;
    return clipping;
}

void Split(HairScript& strand, HairScript* clipping, float length, float lengthBefore) {
    // A strand that had no length gives nothing away: keep the whole span.
    float kept = lengthBefore > 0 ? 1 - length / lengthBefore : 1;
    if (!(kept >= kLeastKeptShare)) kept = kKeptShareInstead;
    if (clipping) clipping->remainingSize = 1 - kept;
    strand.remainingSize = 1;
}

void Drop(HairScript& clipping, engine::Random& random) {
    if (engine::SceneObject* base = clipping.hairBase.Get())
        if (auto* collider = base->GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
    if (auto* collider = clipping.GetComponentInChildren<engine::MeshCollider>()) collider->SetEnabled(false);
    engine::SceneObject& piece = clipping.GetObject();
    auto* body = piece.GetComponent<engine::Rigidbody2D>();
    if (!body) body = &piece.AddComponent<engine::Rigidbody2D>();
    body->SetVelocity({0, 0});
    body->AddForce({static_cast<float>(random.Range(kPushXMin, kPushXMax)),
                    static_cast<float>(random.Range(kPushYMin, kPushYMax))},
                   engine::ForceMode2D::Impulse);
    body->SetGravityScale(kFallGravityScale);
    body->AddTorque(static_cast<float>(random.Range(kSpinMin, kSpinMax)), engine::ForceMode2D::Force);
}

}  // namespace game::FallingClipping
