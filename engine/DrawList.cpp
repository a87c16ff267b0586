/*
 * Gathers draw items beside one shared vertex and index store, where quad items find their
 * geometry by offset. Sorting reorders the items alone, so those offsets stay valid.
 */
#include "engine/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Add(DrawItem item) {
    item.sequence = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(item));
}

void DrawList::AddQuad(DrawItem item, const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color) {
    item.mesh = nullptr;
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.vertexCount = 4;
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    item.indexCount = 6;
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
    // Indices count from the start of the shared store, not of the quad: with firstVertex 4 they
    // are 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(item.firstVertex) + i);
    Add(std::move(item));
}

void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // std::sort is not stable, so the sequence has to settle ties.
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
