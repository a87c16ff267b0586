// IsToolSelected: sits on the game manager's object and says, once per frame,
// whether a salon tool is in hand (a SalonTool on the `game` object is enabled)
// or an accessory picker menu is open.
// The pointer test of the game manager and the accessories read isToolSelected.
// It also mirrors the seated customer's accessory slots, and whenever the answer
// changes it moves the customer's accessories to the ray-ignoring layer (tool in
// hand) or back, so that the tools' rays pass through them. The answer is the one
// computed in the previous frame when the layers switch: a frame late by design.
#pragma once

#include "engine/Scene.h"

namespace game {

class IsToolSelected : public engine::Component {
public:
    bool isToolSelected = false;
    // The value of isToolSelected at the last layer switch.
    bool changeBool = false;
    // GameManager.game, taken at start.
    engine::Handle<engine::SceneObject> game;
    // The seated customer's slots, copied every frame; none without a customer.
    engine::Handle<engine::SceneObject> hairSlot, neckSlot, glassesSlot, clothingSlot, maskSlot, leftSlot, rightSlot;

    void ChangeAccessoryLayer();

    void Start() override;
    void Update() override;
};

}  // namespace game
