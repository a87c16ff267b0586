/*
 * Builds the salon once, then seats customers through the game manager and steps the scene after
 * each.
 */
#include "content/customers/CustomerChair.h"

#include "content/salon/SalonScene.h"

namespace content {

CustomerChair::CustomerChair(engine::Scene& scene) : scene_(scene) {
    engine::SceneObject& salon = BuildSalon(scene);
    manager_ = salon.GetComponent<game::GameManager>();
    library_ = &salon.GetComponent<SalonContent>()->library;
}

game::CharacterScript* CustomerChair::Seat(int number, int frames, float seconds) {
    engine::SceneObject* before = manager_->character.Get();
    manager_->InstantiateCharacter(number);
    engine::SceneObject* customer = manager_->character.Get();
    // An unchanged customer, or still none, is how a failed seating shows here.
    if (customer == before) return nullptr;
    for (int i = 0; i < frames; ++i) scene_.Step(seconds);
    return customer ? customer->GetComponent<game::CharacterScript>() : nullptr;
}

}  // namespace content
