/*
 * Turns a sprite's pixel rectangle into one textured quad in local units, leaving its place in the
 * world to the item's matrix.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Scene.h"

namespace engine {

void SpriteRenderer::CollectDraws(DrawList& list, const Camera&) const {
    if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) return;
    const Sprite& s = *sprite;
    Vector2 size = s.Size();
    // The pivot lands on the local origin: 200x100 pixels at 100 per unit with pivot (0.5, 0.5)
    // span -1..1 by -0.5..0.5.
    float left = -s.pivot.x * size.x, bottom = -s.pivot.y * size.y;
    float right = left + size.x, top = bottom + size.y;
    // Only the corners swap, not the texture coordinates, so the picture mirrors about the pivot.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(bottom, top);
    float tw = float(s.texture->Width()), th = float(s.texture->Height());
    float u0 = s.rect.x / tw, v0 = s.rect.y / th;
    float u1 = (s.rect.x + s.rect.width) / tw, v1 = (s.rect.y + s.rect.height) / th;
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.transform = GetTransform().LocalToWorldMatrix();
    item.texture = s.texture;
    if (material) item.tint = material->color;
    const Vector3 corners[4] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(std::move(item), corners, uvs, color);
}

}  // namespace engine
