/*
 * Replaces the marker in a label on enable; once replaced, later enables find nothing to change.
 */
#include "game/services/GameName.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/GameInterface.h"

namespace game {

void GameName::OnEnable() {
    if (auto* label = GetComponent<engine::ui::Text>()) label->text = GameInterface::WithProductName(label->text);
}

}  // namespace game
