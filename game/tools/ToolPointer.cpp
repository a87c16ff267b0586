/*
 * Reads press and release from touch or mouse and turns screen points into world points, ray hits
 * and strands. Touch takes precedence: the mouse is asked only while there are no touches, and
 * only the first touch counts. The HitsAt without a camera parameter looks up the main camera and
 * passes on to the other.
 */
#include "game/tools/ToolPointer.h"

#include "engine/Camera.h"
#include "engine/MeshCollider.h"
#include "game/hair/HairScript.h"

namespace game::ToolPointer {

bool Pressed(const engine::Input& input) {
    if (input.TouchCount() > 0) return input.GetTouch(0).phase == engine::TouchPhase::Began;
    return input.GetMouseButtonDown(0);
}

bool Released(const engine::Input& input) {
    if (input.TouchCount() > 0) {
        const engine::TouchPhase phase = input.GetTouch(0).phase;
        // A cancelled touch counts as a release too, so a press the system breaks off still ends.
        return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    return input.GetMouseButtonUp(0);
}

engine::Vector3 WorldPosition(const engine::Scene& scene, engine::Vector3 screen) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

int HitsAt(const engine::Scene& scene, engine::Vector3 screen, std::vector<engine::RaycastHit>& hits, int layerMask) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) {
        // Emptied so that the caller does not read the hits of an earlier cast.
        hits.clear();
        return 0;
    }
    return HitsAt(scene, *camera, screen, hits, layerMask);
}

int HitsAt(const engine::Scene& scene, const engine::Camera& camera, engine::Vector3 screen,
           std::vector<engine::RaycastHit>& hits, int layerMask) {
    return engine::Physics::RaycastAll(scene, camera.ScreenPointToRay(screen), hits, engine::Physics::kInfinity,
                                       layerMask);
}

// Does not look at the strand's state, so a falling clipping can be returned here, unlike from
// StrandReach::StrandOf.
HairScript* StrandOf(const engine::RaycastHit& hit) {
    return hit.collider ? hit.collider->GetObject().GetComponentInParent<HairScript>() : nullptr;
}

}  // namespace game::ToolPointer
