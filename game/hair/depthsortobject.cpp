#include "game/hair/depthsortobject.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteMask.h"

namespace game {

void depthsortobject::Refresh() {
    const engine::SceneObject* point = depthPoint.Get();
    if (!point) {
        engine::Log::Info("{}: No depthpoint!", GetObject().name);
        return;
    }
    const engine::Vector3 at = point->transform.Position();
    // Most props stand still: sort again only when the point moved or the band changed.
    // The first computation always runs, so a prop at the origin still gets its order.
    if (!computed_ || (at - prevPos).SqrMagnitude() >= 1e-10f || alwaysOnTop != prevAlways) {
        const int band = alwaysOnTop ? 20000 : 10000;
        sortingOrder = band + static_cast<std::int32_t>((at.y - elevation) * -100.0f) + orderOffset;
        std::vector<engine::Renderer*> renderers;
        GetObject().GetComponents(renderers);
        for (engine::Renderer* r : renderers) r->sortingOrder = sortingOrder;
        prevPos = at;
        prevAlways = alwaysOnTop;
        computed_ = true;
    }
    if (auto* mask = GetComponent<engine::SpriteMask>()) {
        mask->backSortingOrder = sortingOrder - 2;
        mask->frontSortingOrder = sortingOrder + 2;
    }
}

}  // namespace game
