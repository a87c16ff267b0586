/*
 * Gathers the meshes below an object into one set of vertex, UV, colour and triangle lists and
 * gives the result to the object's own filter. The object's transform is neutral while the lists
 * are built and gets its pose back at the end, whether or not the mesh was accepted. The source
 * filters and their meshes are only read.
 */
#include "game/hair/MeshCombiner.h"

#include <vector>

#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/MeshFilter.h"

namespace game {

void MeshCombiner::CombineMeshes() {
    engine::Transform& tf = GetTransform();
    const engine::Quaternion rotation = tf.Rotation();
    const engine::Vector3 position = tf.Position();
    // Combine in the object's own frame.
    tf.SetRotation(engine::Quaternion::Identity());
    // With position and rotation neutral, the children's world matrices no longer contain where
    // the object stands or how it is turned.
    tf.SetPosition({0, 0, 0});

    std::vector<engine::MeshFilter*> filters;
    GetObject().GetComponentsInChildren(filters, true);
    engine::Log::Info("{}is combining{}meshes", GetObject().name, filters.size());

    engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;
    bool anyColors = false, anyUV = false;
    // A first pass finds out whether UVs or colours occur at all, so that each of these lists ends
    // up either empty or exactly as long as the vertex list; meshes lacking them are padded with
    // zero UVs or white.
    for (const engine::MeshFilter* f : filters)
        if (f != own && f->mesh) {
            anyColors = anyColors || !f->mesh->Colors().empty();
            anyUV = anyUV || !f->mesh->UV().empty();
        }
    for (const engine::MeshFilter* f : filters) {
        if (f == own || !f->mesh) continue;  // the object's own entry stays empty
        const engine::Mesh& mesh = *f->mesh;
        const engine::Matrix4x4& toWorld = f->GetTransform().LocalToWorldMatrix();
        // Indices count from the start of their own mesh: after a first mesh of 4 vertices, the
        // second one's triangle 0, 1, 2 becomes 4, 5, 6.
        const int base = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
            vertices.push_back(toWorld.MultiplyPoint(mesh.Vertices()[i]));
            if (anyUV) uv.push_back(i < mesh.UV().size() ? mesh.UV()[i] : engine::Vector2{});
            if (anyColors) colors.push_back(i < mesh.Colors().size() ? mesh.Colors()[i] : engine::Color::White());
        }
        for (int index : mesh.Triangles()) triangles.push_back(base + index);
    }

    if (own) {
        auto combined = std::make_shared<engine::Mesh>();
        combined->name = GetObject().name;
        // Every child's mesh is whole, so their union is too: a refusal is a fault
        // of the merge, and the object keeps its old mesh rather than half a new one.
        const bool whole = combined->SetVertices(vertices) && combined->SetUV(uv) && combined->SetColors(colors) &&
                           combined->SetTriangles(triangles);
        if (SALON_CHECK(whole))
            own->mesh = std::move(combined);
        else
            engine::Log::Error("{}: the combined mesh was refused; the old mesh is kept", GetObject().name);
    } else {
        engine::Log::Warning("{}: no mesh filter to combine into", GetObject().name);
    }

    tf.SetRotation(rotation);
    tf.SetPosition(position);
}

}  // namespace game
