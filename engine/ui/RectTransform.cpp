/*
 * Resolves a rectangle by walking up the parents: Layout asks ParentLayout, which calls Layout on
 * the nearest ancestor with a rectangle, until a root canvas or the bare screen ends the
 * recursion. LayoutIn then applies one level at a time on the way back down. Nothing is cached, so
 * the cost of a call grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* ParentRectTransform(const SceneObject& object) {
    for (const Transform* t = object.transform.Parent(); t; t = t->Parent())
        if (auto* rt = t->GetObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const Rect& p = parent.rect;
    Vector2 anchorLow{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 anchorHigh{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vector2 span = anchorHigh - anchorLow;
    Vector2 size = span + sizeDelta;
    // With parent x 0..200, anchors 0.25 and 0.75, sizeDelta 20 and pivot 0.5, span is 100, size
    // 120 and the pivot lands at 100.
    Vector2 pivotAt{anchorLow.x + span.x * pivot.x + anchoredPosition.x,
                    anchorLow.y + span.y * pivot.y + anchoredPosition.y};
    Vector3 local = GetTransform().LocalScale();
    RectLayout out;
    out.origin = parent.ToScreen(pivotAt);
    out.scale = {parent.scale.x * local.x, parent.scale.y * local.y};
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return out;
}

RectLayout RectTransform::ParentLayout() const {
    if (auto* parent = ParentRectTransform(GetObject())) return parent->Layout();
    const Application& app = GetApp();
    RectLayout screen;
    screen.rect = {0, 0, float(app.screenWidth), float(app.screenHeight)};
    return screen;
}

RectLayout RectTransform::Layout() const {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->ScreenLayout();
    return LayoutIn(ParentLayout());
}

}  // namespace engine::ui
