// Mesh: triangles with per-vertex positions, texture coordinates and colours,
// in the local space of the object that draws it.
// Rules a caller must know:
// - No triangle index ever points past the vertex array. SetTriangles refuses
//   indices outside the current vertices, and SetVertices refuses an array
//   shorter than the triangles use (each logs an error and keeps the old data).
//   So a mesh that shrinks sets its triangles first, one that grows its vertices first.
// - A refusal is returned, never silent: each setter is [[nodiscard]], and a caller
//   that was refused must not leave its mesh half updated (clear it, or keep the old
//   data whole).
// - Texture coordinates and colours are either empty or one per vertex: a new
//   vertex count resizes them (new entries (0, 0) and white); setting them with
//   another count is refused.
// - Setters copy into the mesh's own arrays and reuse their storage, so a mesh
//   rebuilt with the same or fewer vertices allocates nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Serial.h"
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
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // False (and nothing changed) when the triangles use a vertex past the new array.
    [[nodiscard]] bool SetVertices(const std::vector<Vector3>& v);
    // False (and nothing changed) when the count is neither 0 nor the vertex count.
    [[nodiscard]] bool SetUV(const std::vector<Vector2>& uv);
    [[nodiscard]] bool SetColors(const std::vector<Color>& c);
    // False (and nothing changed) when an index is negative or past the vertices,
    // or the count is not a multiple of three.
    [[nodiscard]] bool SetTriangles(const std::vector<int>& t);
    void Clear();

    // Bumped by every change, so colliders and renderers know to rebuild.
    unsigned version = 0;
    // With the version, tells a frame that shows this very mesh unchanged.
    Serial serial;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    int maxIndex_ = -1;  // highest vertex the triangles use
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
