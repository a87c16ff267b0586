/*
 * Adds one draw item for the mesh of the MeshFilter beside it, or none when the filter, mesh or
 * triangles are missing.
 */
#include "engine/MeshRenderer.h"

#include "engine/MeshFilter.h"
#include "engine/Scene.h"

namespace engine {

void MeshRenderer::CollectDraws(DrawList& list, const Camera&) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->Triangles().empty()) return;
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.transform = GetTransform().LocalToWorldMatrix();
    // The item holds a raw pointer, so the mesh must outlive its use.
    item.mesh = filter->mesh.get();
    if (material) {
        item.texture = material->MainTexture();
        item.tint = material->color;
    }
    list.Add(std::move(item));
}

}  // namespace engine
