// Graphic: base of what a canvas draws (images, texts): a colour and whether it
// takes the pointer (raycastTarget; an invisible graphic still takes it). A
// graphic shows while it is enabled, its object is active and it sits under an
// enabled canvas. The object needs a RectTransform; one is added when the graphic
// wakes if the object has none (add it yourself to lay out a hidden object).
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Laid over color by a Button's state (pressed, disabled ...); white leaves it as is.
    Color stateTint = Color::White();

    // Adds this graphic's geometry in screen space; the canvas calls it in drawing order.
    virtual void AddDraws(DrawList& list, const Canvas::GraphicVisit& visit) const = 0;

    void Awake() override;

protected:
    // A screen-space item at the canvas's order, clipped as the visit says.
    static DrawItem ScreenItem(const Canvas::GraphicVisit& visit);
    Color DrawColor() const { return color * stateTint; }
};

}  // namespace engine::ui
