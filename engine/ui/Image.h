// Image: a sprite (or a plain rectangle without one) stretched over the object's
// rectangle, tinted by colour. A filled image shows only a part of itself:
// fillAmount (kept within 0..1) of its width, height or turn, starting at
// fillOrigin. The pointer hits the whole rectangle whatever the fill.
#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void AddDraws(DrawList& list, const Canvas::GraphicVisit& visit) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
