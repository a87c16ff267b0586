// MeshCombiner: an authoring aid that merges the meshes of an object's children
// into one mesh on the object's own filter (nothing in the running game calls it).
// The children's meshes are placed as they stand relative to the object.
#pragma once

#include "engine/Scene.h"

namespace game {

class MeshCombiner : public engine::Component {
public:
    void CombineMeshes();
};

}  // namespace game
