/*
 * Lays the rectangle out anew on each call, so the centre follows current anchors, scale and
 * parents.
 */
#include "engine/ui/ScreenCenter.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Vector2> ScreenCenterOf(const SceneObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().Center();
}

}  // namespace engine::ui
