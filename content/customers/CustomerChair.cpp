#include "content/customers/CustomerChair.h"

#include "content/customers/CustomerTemplates.h"
#include "content/salon/SalonScene.h"
#include "engine/Application.h"

namespace content {

CustomerChair::CustomerChair(engine::Scene& scene)
    : scene_(scene), library_(std::make_unique<CustomerLibrary>(scene.GetApp().GetResources())) {
    manager_ = BuildSalon(scene).GetComponent<game::GameManager>();
    RegisterCustomerTemplates(scene.GetApp().GetResources(), *library_, *manager_);
}

game::CharacterScript* CustomerChair::Seat(int number, int frames, float seconds) {
    engine::SceneObject* before = manager_->character.Get();
    manager_->InstantiateCharacter(number);
    engine::SceneObject* customer = manager_->character.Get();
    if (customer == before) return nullptr;
    for (int i = 0; i < frames; ++i) scene_.Step(seconds);
    return customer ? customer->GetComponent<game::CharacterScript>() : nullptr;
}

}  // namespace content
