// The primary pointer as the customer and its companions read it: the first
// finger while any touches the screen, else the mouse with its primary button.
#pragma once

#include "engine/Input.h"
#include "engine/Vector3.h"

namespace game::Pointer {

// A finger is down or the primary mouse button is held.
inline bool Held(const engine::Input& input) { return input.TouchCount() > 0 || input.GetMouseButton(0); }

// Screen position of the primary pointer (z 0).
inline engine::Vector3 Position(const engine::Input& input) {
    if (input.TouchCount() > 0) return engine::Vector3(input.GetTouch(0).position);
    return input.MousePosition();
}

}  // namespace game::Pointer
