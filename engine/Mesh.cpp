/*
 * Keeps a mesh's vertices, optional per-vertex channels and triangle indices consistent with each
 * other. Each setter checks its whole input first; on a mismatch it logs an error and returns
 * false with the mesh unchanged. Vertices are set first, since the other lists are checked against
 * their count. Every successful change, and Clear, raises `version`, so a reader can notice it.
 */
#include "engine/Mesh.h"

#include "engine/Log.h"

namespace engine {

bool Mesh::SetVertices(const std::vector<Vector3>& v) {
    // With a highest used index of 3, four vertices pass and three are refused. At -1, meaning no
    // triangles, even an empty list passes.
    if (static_cast<int>(v.size()) <= maxIndex_) {
        Log::Error("Mesh {}: {} vertices are fewer than the triangles use ({}); set the triangles first", name,
                   v.size(), maxIndex_ + 1);
        return false;
    }
    vertices_ = v;
    // Keep every channel at one entry per vertex, so readers never index past one.
    if (!uv_.empty()) uv_.resize(v.size(), Vector2{});
    if (!colors_.empty()) colors_.resize(v.size(), Color::White());
    ++version;
    return true;
}

bool Mesh::SetUV(const std::vector<Vector2>& uv) {
    // An empty list is allowed and removes the channel.
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Log::Error("Mesh {}: {} texture coordinates for {} vertices", name, uv.size(), vertices_.size());
        return false;
    }
    uv_ = uv;
    ++version;
    return true;
}

bool Mesh::SetColors(const std::vector<Color>& c) {
    if (!c.empty() && c.size() != vertices_.size()) {
        Log::Error("Mesh {}: {} colours for {} vertices", name, c.size(), vertices_.size());
        return false;
    }
    colors_ = c;
    ++version;
    return true;
}

bool Mesh::SetTriangles(const std::vector<int>& t) {
    if (t.size() % 3 != 0) {
        Log::Error("Mesh {}: {} triangle indices are not whole triangles", name, t.size());
        return false;
    }
    // Kept in a local so that a refused list leaves maxIndex_ alone. An empty list stores -1,
    // which lifts the limit on SetVertices.
    int highest = -1;
    const int count = VertexCount();
    for (int index : t) {
        if (index < 0 || index >= count) {
            Log::Error("Mesh {}: triangle index {} is outside the {} vertices", name, index, count);
            return false;
        }
        if (index > highest) highest = index;
    }
    triangles_ = t;
    maxIndex_ = highest;
    ++version;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    // Without this, the next SetVertices would still be measured against the removed triangles.
    maxIndex_ = -1;
    ++version;
}

}  // namespace engine
