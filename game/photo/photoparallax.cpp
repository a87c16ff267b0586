/*
 * Turns the card's distance from its rest position into x positions for two layers, skipping a
 * layer that is missing.
 */
#include "game/photo/photoparallax.h"

#include "engine/ui/RectTransform.h"

namespace game {

namespace {

void SetX(const engine::Handle<engine::SceneObject>& object, float x) {
    if (auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr) rect->anchoredPosition.x = x;
}

}  // namespace

void photoparallax::Update() {
    const auto* card = GetObject().GetComponent<engine::ui::RectTransform>();
    if (!card) return;
    const auto* parent = engine::ui::ParentRectTransform(GetObject());
    const float p = card->anchoredPosition.x + (parent ? parent->anchoredPosition.x : 0) - kRestX;
    // A card 100 units right of rest puts the face at -15 + 40 = 25 and the backdrop at -30 + 33.6
    // = 3.6.
    SetX(faceObject, p * -0.15f + 40);
    SetX(backdropObject, p * -0.3f + 33.6f);
}

}  // namespace game
