// HairPool: the ring of spare strand objects the cutting tools drop as falling cut
// pieces, so that no object is created while cutting. The scene's single instance
// (HairPool::Instance()). When it starts it makes poolSize inactive copies of
// refHair under itself; ActivateNext hands them out in turn, and once all are in
// use it hands out the oldest again. A piece switches itself off when it has
// fallen away (the strand's own rule).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Scene.h"
#include "engine/Template.h"
#include "game/core/Singleton.h"

namespace game {

class HairPool : public Singleton<HairPool> {
public:
    std::int32_t poolSize = 0;
    // The template of a cut piece.
    engine::TemplateRef refHair;
    std::vector<engine::Handle<engine::SceneObject>> hairPool;
    // The slot ActivateNext hands out next.
    std::int32_t poolIndex = 0;

    // Activates and returns the object at poolIndex and moves poolIndex on (back
    // to 0 after the last). nullptr (logged) only when the pool can hold nothing:
    // no template or a poolSize below 1.
    engine::SceneObject* ActivateNext();

    void Start() override;

private:
    // Tops the ring up to poolSize pieces (all of them when the pool starts).
    void Fill();
    // An inactive copy of refHair; nullptr (logged by the scene) without one.
    engine::SceneObject* MakePiece();
};

}  // namespace game
