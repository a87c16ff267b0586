#include "game/hair/HairPool.h"

#include "engine/Log.h"

namespace game {

void HairPool::Start() { Fill(); }

void HairPool::Fill() {
    if (!refHair || poolSize < 1) return;
    hairPool.reserve(static_cast<std::size_t>(poolSize));
    while (static_cast<std::int32_t>(hairPool.size()) < poolSize) hairPool.emplace_back(MakePiece());
}

engine::SceneObject* HairPool::MakePiece() {
    engine::SceneObject* piece = GetScene().Instantiate(refHair, GetTransform().Position(), {}, &GetTransform());
    if (piece) piece->SetActive(false);
    return piece;
}

engine::SceneObject* HairPool::ActivateNext() {
    if (!refHair || poolSize < 1) {
        engine::Log::Warning("HairPool: no cut pieces to hand out (template {}, size {})", refHair ? "set" : "missing",
                             poolSize);
        return nullptr;
    }
    // Asked for before the pool started: fill it now rather than hand out nothing.
    Fill();
    if (poolIndex < 0 || poolIndex >= poolSize) poolIndex = 0;
    engine::Handle<engine::SceneObject>& slot = hairPool[static_cast<std::size_t>(poolIndex)];
    // A piece destroyed by someone else is replaced, so the ring never hands out a dead object.
    if (!slot || slot->IsDestroyPending()) {
        engine::Log::Warning("HairPool: cut piece {} was destroyed; making a new one", poolIndex);
        slot = MakePiece();
    }
    engine::SceneObject* piece = slot.Get();
    if (!piece) return nullptr;
    piece->SetActive(true);
    poolIndex = poolIndex + 1 < poolSize ? poolIndex + 1 : 0;
    return piece;
}

}  // namespace game
