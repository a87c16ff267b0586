// The strand's ribbon: samples along the chain, smoothed, turned into vertex pairs,
// textured from the atlas and uploaded to the four layer meshes.
#include <algorithm>
#include <cstdlib>

#include "game/hair/HairAtlas.h"
#include "game/hair/HairScript.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A strand is never drawn longer than its chain plus the extension segment, so
// more samples than this only add cost (a wild saved length must not exhaust memory).
constexpr int kMaxSamples = 1024;
constexpr int kSmoothReach = 3;

}  // namespace

void HairScript::BuildMeshes(float inset, bool uploadColors) {
    const float u = inset;
    int n = 1;
    if (!isStubble) n = std::min(kMaxSamples, static_cast<int>(2 * std::min(length, float(kMaxSamples))) + 10);
    if (isStubble)
        if (engine::Mesh* mesh = baseMF->mesh.get()) mesh->SetTriangles({});

    // 2. Samples along the strand.
    samples_.resize(n);
    smoothed_.resize(n);
    sampleLengths_.resize(n);
    for (int j = 0; j < n; ++j) {
        float p = n > 1 ? length * static_cast<float>(j) / static_cast<float>(n - 1) : 0;
        sampleLengths_[j] = p;
        GetValuesAtLength(p, samples_[j].position, samples_[j].direction, samples_[j].normal);
    }
    // 3. Smoothing with the neighbours (never the root sample), unrenormalised.
    for (int j = 0; j < n; ++j) {
        Sample sum = samples_[j];
        float weight = 1;
        if (n > 1)
            for (int k = -kSmoothReach; k <= kSmoothReach; ++k) {
                int at = j + k;
                if (k == 0 || at <= 0 || at >= n) continue;
                float w = 0.5f / static_cast<float>(std::abs(k));
                sum.position += samples_[at].position * w;
                sum.direction += samples_[at].direction * w;
                sum.normal += samples_[at].normal * w;
                weight += w;
            }
        smoothed_[j] = {sum.position / weight, sum.direction / weight, sum.normal / weight};
    }

    // 1, 4, 5. Vertex pairs.
    const int vertexCount = 2 * n + 2;
    vertices_.resize(vertexCount);
    const Sample& root = samples_[0];
    if (isStubble) {
        vertices_[0] = {-wf / 3, -wf / 3, 0};
        vertices_[1] = {-wf / 3, wf / 3, 0};
        vertices_[2] = {wf / 3, -wf / 3, 0};
        vertices_[3] = {wf / 3, wf / 3, 0};
    } else {
        vertices_[0] = root.direction * -u - root.normal * (wf / 2);
        vertices_[1] = root.direction * -u + root.normal * (wf / 2);
        const Sample& first = smoothed_[0];
        vertices_[2] = first.normal * -(wf / 2) + first.direction * (wf / 2 - u);
        vertices_[3] = first.normal * (wf / 2) + first.direction * (wf / 2 - u);
    }
    for (int j = 1; j < n; ++j) {
        const Sample& s = smoothed_[j];
        Vector3 centre = s.position - s.direction * u;
        vertices_[2 * j + 2] = centre - s.normal * (wfb / 2);
        vertices_[2 * j + 3] = centre + s.normal * (wfb / 2);
    }
    // 6. Two triangles per quad.
    triangles_.resize(6 * n);
    for (int j = 0; j < n; ++j) {
        int* t = &triangles_[6 * j];
        t[0] = 2 * j;
        t[1] = 2 * j + 1;
        t[2] = 2 * j + 2;
        t[3] = 2 * j + 1;
        t[4] = 2 * j + 3;
        t[5] = 2 * j + 2;
    }
    // 7. Raw coordinates: s along, t across (swapped when mirrored).
    rawUV_.resize(vertexCount);
    const float t0 = mirrored ? 1.0f : 0.0f, t1 = mirrored ? 0.0f : 1.0f;
    for (int pair = 0; pair <= n; ++pair) {
        float s = pair == 0 ? 0 : (pair == 1 ? (isStubble ? 1.0f : 0.05f) : float(pair - 1) / float(n - 1));
        rawUV_[2 * pair] = {s, t0};
        rawUV_[2 * pair + 1] = {s, t1};
    }
    // 8.
    if (isBajusz && !isStubble)
        for (Vector3& v : vertices_) v.y -= 0.15f;
    // 9. Colours.
    if (uploadColors) {
        meshBaseColors_.resize(vertexCount);
        meshShadowColors_.resize(vertexCount);
        meshHighlightColors_.resize(vertexCount);
        auto setPair = [](std::vector<Color>& colors, int pair, Color c) { colors[2 * pair] = colors[2 * pair + 1] = c; };
        setPair(meshBaseColors_, 0, GetColorAtLength(0, GameManager::ColorType::BASE, false));
        for (int j = 0; j < n; ++j)
            setPair(meshBaseColors_, j + 1, GetColorAtLength(sampleLengths_[j], GameManager::ColorType::BASE, false));
        for (int pair = 0; pair <= n; ++pair) {
            float p = n < 2 ? 0 : length * static_cast<float>(pair) / static_cast<float>(n - 1);
            setPair(meshShadowColors_, pair, GetColorAtLength(p, GameManager::ColorType::SHADOW, false));
            setPair(meshHighlightColors_, pair, GetColorAtLength(p, GameManager::ColorType::HIGHLIGHT, false));
        }
    }

    // 10, 11. Per layer: atlas coordinates, then the upload.
    MapLayerUV(HairLayer::Base);
    Upload(baseMF.Get(), uploadColors ? &meshBaseColors_ : nullptr);
    MapLayerUV(HairLayer::Shadow);
    Upload(shadowMF.Get(), uploadColors ? &meshShadowColors_ : nullptr);
    if (solid) {
        MapLayerUV(HairLayer::Solid);
        Upload(solidMF.Get(), uploadColors ? &meshShadowColors_ : nullptr);
    }
    MapLayerUV(HairLayer::Highlight);
    Upload(HighLightMF.Get(), uploadColors ? &meshHighlightColors_ : nullptr);
    uvInfo = layerUV_.back();

    // 12.
    SetVisibility();
}

void HairScript::MapLayerUV(HairLayer layer) {
    layerUV_.resize(rawUV_.size());
    if (layer == HairLayer::Base && isStubble) {
        std::copy(rawUV_.begin(), rawUV_.end(), layerUV_.begin());  // the whole stubble texture
        return;
    }
    for (std::size_t i = 0; i < rawUV_.size(); ++i)
        layerUV_[i] = HairAtlas::Map(rawUV_[i], hairStyle, layer, isClone, remainingSize);
}

void HairScript::Upload(engine::MeshFilter* filter, const std::vector<Color>* colors) {
    if (!filter) return;
    if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *filter->mesh;
    // Never let an index point past the vertices: a shrinking mesh takes its
    // triangles first, a growing one its vertices first.
    if (static_cast<int>(vertices_.size()) < mesh.VertexCount()) {
        mesh.SetTriangles(triangles_);
        mesh.SetVertices(vertices_);
        mesh.SetUV(layerUV_);
    } else {
        mesh.SetVertices(vertices_);
        mesh.SetUV(layerUV_);
        mesh.SetTriangles(triangles_);
    }
    if (colors) mesh.SetColors(*colors);
}

void HairScript::SetVisibility() {
    auto show = [](const engine::Handle<engine::Renderer>& r, bool on) {
        if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(on);
    };
    if (isShaved) {
        for (auto* r : {&baseRenderer, &shadowRenderer, &highLightRenderer, &solidRenderer}) show(*r, false);
        if (hairBase) hairBase->layer = engine::Layers::Shaved;
    } else if (isStubble) {
        // Scalp stubble never shows along the hairline.
        show(baseRenderer, row != 0 || (isFacialHair && !isBajusz));
        for (auto* r : {&shadowRenderer, &highLightRenderer, &solidRenderer}) show(*r, false);
    } else {
        for (auto* r : {&baseRenderer, &shadowRenderer, &highLightRenderer, &solidRenderer}) show(*r, true);
        if (hairBase) hairBase->layer = engine::Layers::Default;
    }
}

}  // namespace game
