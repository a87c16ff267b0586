// Canvas: the root of a tree of UI objects drawn over the scene in screen space
// (an overlay: not drawn into render targets). Its rectangle is the screen,
// divided by the scale factor (from a CanvasScaler on the same object, else the
// scaleFactor field), so children are laid out in canvas units.
// Drawing order: canvases by sortingOrder (higher on top); inside a canvas,
// parents before children and siblings in order, so later siblings draw on top.
// A canvas below another canvas is nested: it is laid out like any child, hides
// its subtree while disabled and, with overrideSorting, draws it at its own
// sortingOrder. Only root canvases are drawn and hit by the pointer; they draw
// their nested canvases. The scene's EventSystem is created with the first canvas.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

class Graphic;

class Canvas final : public Component, public Drawable {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    float scaleFactor = 1;         // used without a CanvasScaler

    bool IsRoot() const;
    // This canvas if it is a root, else the root above it.
    Canvas* RootCanvas() const;
    float ScaleFactor() const;
    // The screen as this canvas's rectangle (root canvases).
    RectLayout ScreenLayout() const;

    // One graphic that shows, with where and how it is drawn.
    struct GraphicVisit {
        const Graphic& graphic;
        const RectLayout& layout;
        Rect clip;             // screen pixels; width 0: not clipped
        bool clipped = false;  // clip applies (it may be empty: nothing shows)
        int sortingOrder = 0;
        int index = 0;  // position in this root canvas's drawing order
    };
    // Every active and enabled graphic under this root canvas, in drawing order.
    void ForEachGraphic(const std::function<void(const GraphicVisit&)>& visit) const;

    void CollectDraws(DrawList& list, const Camera& camera) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
