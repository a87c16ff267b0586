// ToolPointer: what the salon tools add to game/core/Pointer.h (held and
// position): the frames the pointer goes down and up, its world point, and the
// rule for the strands under it. The strands under a screen
// point are found by a ray from the main camera through it, unlimited in length,
// against the given layers (every layer but "Ignore Raycast" unless a tool says
// otherwise); a hit's strand is the HairScript on the hit collider's object or its
// nearest ancestor. Hits hold raw pointers: use them in the step they were cast.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class HairScript;

namespace ToolPointer {

// The pointer went down / up in this frame.
bool Pressed(const engine::Input& input);
bool Released(const engine::Input& input);
// The pointer's point in the world as the main camera sees it (z on the camera's
// plane); the screen point itself when there is no main camera.
engine::Vector3 WorldPosition(const engine::Scene& scene, engine::Vector3 screen);

// Fills `hits` with every collider on the ray through the screen point, nearest
// first; none without a main camera. Returns how many.
int HitsAt(const engine::Scene& scene, engine::Vector3 screen, std::vector<engine::RaycastHit>& hits,
           int layerMask = engine::Physics::kDefaultRaycastLayers);
// The same through a camera the caller has found (many rays in one step).
int HitsAt(const engine::Scene& scene, const engine::Camera& camera, engine::Vector3 screen,
           std::vector<engine::RaycastHit>& hits, int layerMask = engine::Physics::kDefaultRaycastLayers);
// The strand a hit belongs to, or nullptr.
HairScript* StrandOf(const engine::RaycastHit& hit);

}  // namespace ToolPointer
}  // namespace game
