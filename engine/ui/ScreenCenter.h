// ScreenCenterOf: where the headless script aims at a UI control named by its
// object path: the centre of the object's UI rectangle in screen pixels (origin
// bottom left). None for an object without a UI rectangle (a world object is
// aimed at through the camera instead).
#pragma once

#include <optional>

#include "engine/Vector2.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

std::optional<Vector2> ScreenCenterOf(const SceneObject& object);

}  // namespace engine::ui
