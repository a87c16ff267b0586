// MeshRenderer: draws the MeshFilter's mesh on the same object with its material.
#pragma once

#include "engine/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    void CollectDraws(DrawList& list, const Camera& camera) const override;
};

}  // namespace engine
