// Mesh: triangles with per-vertex positions, texture coordinates and colours,
// in the local space of the object that draws it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector2>& UV() const { return uv_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<int>& Triangles() const { return triangles_; }

    void SetVertices(const std::vector<Vector3>& v) { vertices_ = v; ++version; }
    void SetUV(const std::vector<Vector2>& uv) { uv_ = uv; ++version; }
    void SetColors(const std::vector<Color>& c) { colors_ = c; ++version; }
    void SetTriangles(const std::vector<int>& t) { triangles_ = t; ++version; }
    void Clear() {
        vertices_.clear();
        uv_.clear();
        colors_.clear();
        triangles_.clear();
        ++version;
    }

    // Bumped by every change, so colliders and renderers know to rebuild.
    unsigned version = 0;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
