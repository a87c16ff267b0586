// Renderer: base of everything drawn. Drawn while enabled and active, in order
// of sortingOrder (lower first); ties keep a stable order. Each kind of
// renderer says what it draws in CollectDraws.
#pragma once

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Component, public Drawable {
public:
    int sortingOrder = 0;
    MaterialRef material;
};

}  // namespace engine
