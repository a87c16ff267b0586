/*
 * Gives the object a rectangle on waking and builds the empty screen-space item, with sorting
 * order and optional clip, that subclasses fill.
 */
#include "engine/ui/Graphic.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

DrawItem Graphic::ScreenItem(const Canvas::GraphicVisit& visit) {
    DrawItem item;
    item.space = DrawSpace::Screen;
    item.sortingOrder = visit.sortingOrder;
    if (visit.clipped) item.clip = visit.clip;
    return item;
}

}  // namespace engine::ui
