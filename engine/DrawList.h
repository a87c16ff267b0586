// DrawList: what one camera draws in a frame. Renderers and UI graphics add
// items; the list sorts them (world items by sortingOrder, then screen-space UI
// on top in its own order; ties keep the order they were added in) and a render
// backend draws them. Mesh items point at the mesh, so building the list copies
// no vertices; sprites and UI add small quads to the list's own vertex store.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;

enum class DrawSpace : std::uint8_t {
    World,   // positions go through the item's matrix into the world, then the camera
    Screen,  // positions go through the item's matrix into screen pixels (origin bottom left)
};

struct DrawVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int sortingOrder = 0;
    std::uint32_t sequence = 0;  // set by DrawList::Add
    Matrix4x4 transform;
    TextureRef texture;  // none: untextured (white)
    Color tint = Color::White();
    // Either a mesh (vertex colours multiply the tint) ...
    const Mesh* mesh = nullptr;
    // ... or a range of the list's own vertices and indices.
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    // Screen-space clip rectangle in pixels (scroll views); width 0 means none.
    Rect clip;
};

class DrawList {
public:
    void Clear();
    // Stamps the item with its sequence number.
    void Add(DrawItem item);
    // Adds a quad of the list's own geometry: four corners (in the item's space,
    // counter-clockwise from bottom left) with their texture coordinates.
    void AddQuad(DrawItem item, const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color);
    // World items first, by sortingOrder; then screen items by sortingOrder; ties by sequence.
    void Sort();

    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

// Implemented by everything that draws (renderers, UI graphics).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void CollectDraws(DrawList& list, const Camera& camera) const = 0;
};

}  // namespace engine
