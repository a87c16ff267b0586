/*
 * Shows a tool's picture at the pointer's world point while the tool is enabled and the pointer
 * held, and hides it otherwise.
 */
#include "game/tools/ToolPicture.h"

#include "engine/Application.h"
#include "game/core/Pointer.h"
#include "game/tools/SalonTool.h"
#include "game/tools/ToolPointer.h"

namespace game {

void ToolPicture::LateUpdate() {
    engine::SceneObject* shown = picture.Get();
    if (!shown) return;
    const engine::Input& input = GetApp().input;
    const SalonTool* inHand = tool.Get();
    // An empty tool handle counts as not in hand, so the picture is hidden, not left standing.
    const bool follow = inHand && inHand->IsEnabled() && Pointer::Held(input);
    shown->SetActive(follow);
    if (!follow) return;
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), Pointer::Position(input));
    shown->transform.SetPosition({world.x, world.y, kPictureZ});
}

}  // namespace game
