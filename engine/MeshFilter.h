// MeshFilter: holds the mesh its object's MeshRenderer draws.
#pragma once

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshRef mesh;
};

}  // namespace engine
