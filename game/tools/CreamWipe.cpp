/*
 * Clears shaving cream under a working razor: each late frame finds the razor on its own object,
 * then the customer's cream emitter through the GameManager, and expires the particles around the
 * pointer. A missing link in that chain ends the frame without effect.
 */
#include "game/tools/CreamWipe.h"

#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/tools/Razor.h"
#include "game/tools/ToolPointer.h"

namespace game {

void CreamWipe::LateUpdate() {
    const Razor* razor = GetComponent<Razor>();
    const engine::Input& input = GetApp().input;
    if (!razor || !razor->IsEnabled() || !Pointer::Held(input)) return;
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->IsPointerOverUI() || !manager->character) return;
    const auto* customer = manager->character->GetComponent<CharacterScript>();
    engine::SceneObject* cream = customer ? customer->shavingCream.Get() : nullptr;
    auto* emitter = cream ? cream->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!emitter) return;
    // Reach counts both ways from this point: at x = 1 the box spans 0.55 to 1.45.
    engine::Vector3 at = ToolPointer::WorldPosition(GetScene(), Pointer::Position(input));
    // Depth does not matter: the blade passes over whatever lies on the face.
    emitter->Expire({at.x, at.y, 0}, {kReach, kReach, engine::Physics::kInfinity}, kBurst);
}

}  // namespace game
