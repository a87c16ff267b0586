// RectTransform: the UI rectangle of an object, laid out inside its parent's
// rectangle. Anchors (0..1 of the parent's rectangle) give a reference area;
// sizeDelta is the size beyond that area; anchoredPosition places the pivot
// relative to the anchors' reference point (the pivot-weighted point between
// them). The object's transform adds its local scale around the pivot; its
// position and rotation are not used by the UI. A root canvas's rectangle is the
// screen. Layout is computed when asked, so it always reflects the current values.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Stretches to the parent's rectangle, inset by nothing.
    void StretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }

    // This rectangle's layout from its parent's layout.
    RectLayout LayoutIn(const RectLayout& parent) const;
    // The layout of the parent rectangle: the nearest ancestor with a rectangle,
    // the screen (through the canvas scale) for a root canvas, else the screen.
    RectLayout ParentLayout() const;
    RectLayout Layout() const;

    Rect LocalRect() const { return Layout().rect; }
    Rect ScreenRect() const { return Layout().ScreenRect(); }
};

// The rectangle on the nearest ancestor of `object` (not the object itself), or nullptr.
RectTransform* ParentRectTransform(const SceneObject& object);

}  // namespace engine::ui
