// The strand's ribbon: samples along the chain, smoothed, turned into vertex pairs,
// textured from the atlas and uploaded to the four layer meshes.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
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
// Samples per unit of length, on top of a fixed kBaseSamples, so long hair bends smoothly.
constexpr float kSamplesPerLength = 2;
constexpr int kBaseSamples = 10;
// Each sample is averaged with this many neighbours on either side.
constexpr int kSmoothReach = 3;
// The root pair starts the texture at 0 and the first pair this little way in, so
// the short first segment takes only a sliver of the texture.
constexpr float kFirstPairTexture = 0.05f;
// Moustache hair hangs a little lower than its roots, over the lip.
constexpr float kMoustacheDrop = 0.15f;

// A ponytail's width, as a share of the strand's, at a share of its length:
// gathered tight in its band at the root, fullest a little below, then thinning
// towards the tip (where the atlas tapers it further).
float PonytailWidth(float along) {
    constexpr float kAtBand = 0.4f, kFullest = 1.6f, kAtTip = 0.9f, kFullestAt = 0.3f;
    if (along < kFullestAt) return engine::Mathf::SmoothStep(kAtBand, kFullest, along / kFullestAt);
    return engine::Mathf::SmoothStep(kFullest, kAtTip, (along - kFullestAt) / (1 - kFullestAt));
}

}  // namespace

void HairScript::BuildMeshes(float inset, bool uploadColors) {
    const float u = inset;
    int n = 1;
    if (!isStubble)
        n = std::min(kMaxSamples,
                     static_cast<int>(kSamplesPerLength * std::min(length, float(kMaxSamples))) + kBaseSamples);
    // Stubble replaces whatever the base layer drew; dropping the triangles never fails.
    if (engine::Mesh* mesh = baseMF->mesh.get(); isStubble && mesh && !SALON_CHECK(mesh->SetTriangles({})))
        mesh->Clear();

    // Samples along the strand, evenly from root to tip.
    samples_.resize(n);
    smoothed_.resize(n);
    sampleLengths_.resize(n);
    for (int j = 0; j < n; ++j) {
        float p = n > 1 ? length * static_cast<float>(j) / static_cast<float>(n - 1) : 0;
        sampleLengths_[j] = p;
        GetValuesAtLength(p, samples_[j].position, samples_[j].direction, samples_[j].normal);
    }
    // Smoothing with the neighbours (never the root sample), unrenormalised.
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

    // Vertex pairs across the ribbon: the root pair from the raw root sample, the
    // first pair as wide as the first segment (wf), the rest as wide as wfb; all
    // set back by the root inset along their direction. Stubble is a small square.
    const int vertexCount = 2 * n + 2;
    vertices_.resize(vertexCount);
    // A ponytail narrows and widens along its length.
    const bool ponytail = hairStyle == HairStyle::rubberBand && !isStubble;
    const Sample& root = samples_[0];
    if (isStubble) {
        vertices_[0] = {-wf / 3, -wf / 3, 0};
        vertices_[1] = {-wf / 3, wf / 3, 0};
        vertices_[2] = {wf / 3, -wf / 3, 0};
        vertices_[3] = {wf / 3, wf / 3, 0};
    } else {
        const float half = wf / 2 * (ponytail ? PonytailWidth(0) : 1);
        vertices_[0] = root.direction * -u - root.normal * half;
        vertices_[1] = root.direction * -u + root.normal * half;
        const Sample& first = smoothed_[0];
        vertices_[2] = first.normal * -half + first.direction * (wf / 2 - u);
        vertices_[3] = first.normal * half + first.direction * (wf / 2 - u);
    }
    for (int j = 1; j < n; ++j) {
        const Sample& s = smoothed_[j];
        Vector3 centre = s.position - s.direction * u;
        const float half = wfb / 2 * (ponytail ? PonytailWidth(static_cast<float>(j) / static_cast<float>(n - 1)) : 1);
        vertices_[2 * j + 2] = centre - s.normal * half;
        vertices_[2 * j + 3] = centre + s.normal * half;
    }
    // Two triangles per quad.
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
    // Raw coordinates: s along, t across (swapped when mirrored).
    rawUV_.resize(vertexCount);
    const float t0 = mirrored ? 1.0f : 0.0f, t1 = mirrored ? 0.0f : 1.0f;
    for (int pair = 0; pair <= n; ++pair) {
        float s = pair == 0 ? 0 : (pair == 1 ? (isStubble ? 1.0f : kFirstPairTexture) : float(pair - 1) / float(n - 1));
        rawUV_[2 * pair] = {s, t0};
        rawUV_[2 * pair + 1] = {s, t1};
    }
    if (isBajusz && !isStubble)
        for (Vector3& v : vertices_) v.y -= kMoustacheDrop;
    // A layer mesh someone else changed since our last upload takes the whole
    // ribbon again, colours too.
    std::array<bool, kHairLayerCount> asUploaded{};
    bool anyChangedByOthers = false;
    for (HairLayer layer : kHairLayers) {
        const engine::MeshFilter* filter = Layer(layer).filter.Get();
        const bool same = filter && AsUploaded(layer, *filter);
        asUploaded[static_cast<std::size_t>(layer)] = same;
        anyChangedByOthers = anyChangedByOthers || (filter && !same);
    }
    // Colours, only when they can have changed: the base layer from the samples'
    // lengths, shadow and highlight spread evenly over the strand.
    if (uploadColors || anyChangedByOthers) {
        meshBaseColors_.resize(vertexCount);
        meshShadowColors_.resize(vertexCount);
        meshHighlightColors_.resize(vertexCount);
        auto setPair = [](std::vector<Color>& colors, int pair, Color c) {
            colors[2 * pair] = colors[2 * pair + 1] = c;
        };
        setPair(meshBaseColors_, 0, GetColorAtLength(0, GameManager::ColorType::BASE, false));
        for (int j = 0; j < n; ++j)
            setPair(meshBaseColors_, j + 1, GetColorAtLength(sampleLengths_[j], GameManager::ColorType::BASE, false));
        for (int pair = 0; pair <= n; ++pair) {
            float p = n < 2 ? 0 : length * static_cast<float>(pair) / static_cast<float>(n - 1);
            setPair(meshShadowColors_, pair, GetColorAtLength(p, GameManager::ColorType::SHADOW, false));
            setPair(meshHighlightColors_, pair, GetColorAtLength(p, GameManager::ColorType::HIGHLIGHT, false));
        }
    }

    // Every layer takes the same ribbon; they differ in their atlas rows and colours.
    // Texture coordinates and triangles follow from these alone: while they stay,
    // a mesh nobody else changed since our last upload already holds them.
    const RibbonLayout layout{n, mirrored, isClone, isStubble, hairStyle, remainingSize};
    const bool sameLayout = layout == uploadedLayout_;
    for (HairLayer layer : kHairLayers) {
        engine::MeshFilter* filter = Layer(layer).filter.Get();
        if (!filter) {  // a strand may have no solid layer
            uploaded_[static_cast<std::size_t>(layer)] = {};
            continue;
        }
        Upload(layer, *filter, uploadColors || !asUploaded[static_cast<std::size_t>(layer)],
               sameLayout && asUploaded[static_cast<std::size_t>(layer)]);
    }
    uploadedLayout_ = layout;
    uvInfo = HairAtlas::Map(rawUV_.back(), hairStyle, HairLayer::Highlight, isClone, remainingSize);

    SetVisibility();
}

const std::vector<Color>& HairScript::MeshColors(HairLayer layer) const {
    switch (layer) {
        case HairLayer::Base:
            return meshBaseColors_;
        case HairLayer::Highlight:
            return meshHighlightColors_;
        case HairLayer::Shadow:
        case HairLayer::Solid:
            break;
    }
    return meshShadowColors_;  // the solid layer wears the shadow's colours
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

bool HairScript::AsUploaded(HairLayer layer, const engine::MeshFilter& filter) const {
    const Uploaded& uploaded = uploaded_[static_cast<std::size_t>(layer)];
    // The same mesh object: the weak reference still shares its owner (no lock needed).
    const bool same = !uploaded.mesh.owner_before(filter.mesh) && !filter.mesh.owner_before(uploaded.mesh);
    return filter.mesh && same && uploaded.version == filter.mesh->version;
}

void HairScript::Upload(HairLayer layer, engine::MeshFilter& filter, bool uploadColors, bool keepLayout) {
    if (!filter.mesh) filter.mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *filter.mesh;
    bool taken;
    if (keepLayout) {
        taken = mesh.SetVertices(vertices_);  // as many as before
    } else {
        MapLayerUV(layer);
        // Never let an index point past the vertices: a shrinking mesh takes its
        // triangles first, a growing one its vertices first.
        if (static_cast<int>(vertices_.size()) < mesh.VertexCount())
            taken = mesh.SetTriangles(triangles_) && mesh.SetVertices(vertices_) && mesh.SetUV(layerUV_);
        else
            taken = mesh.SetVertices(vertices_) && mesh.SetUV(layerUV_) && mesh.SetTriangles(triangles_);
    }
    if (taken && uploadColors) taken = mesh.SetColors(MeshColors(layer));
    // The ribbon is built whole and uploaded in a safe order, so a refusal is a
    // fault of the build. A half-updated layer would draw old triangles over new
    // vertices: clear it instead; the next rebuild fills it afresh.
    Uploaded& uploaded = uploaded_[static_cast<std::size_t>(layer)];
    if (SALON_CHECK(taken)) {
        uploaded = {filter.mesh, mesh.version};
        return;
    }
    engine::Log::Error("HairScript {}: layer mesh \"{}\" refused the rebuilt ribbon; the layer is cleared",
                       GetObject().name, mesh.name);
    mesh.Clear();
    uploaded = {};
}

void HairScript::SetVisibility() {
    // Stubble shows on its base layer only, and scalp stubble never along the hairline.
    const bool stubbleShows = row != 0 || (isFacialHair && !isBajusz);
    for (HairLayer layer : kHairLayers) {
        const bool on = !isShaved && (!isStubble || (layer == HairLayer::Base && stubbleShows));
        if (engine::Renderer* renderer = Layer(layer).renderer.Get()) renderer->SetEnabled(on);
    }
    // A shaved strand moves to the scene layer the razor's ray skips; stubble stays put.
    if (!isStubble || isShaved)
        if (hairBase) hairBase->layer = isShaved ? engine::Layers::Shaved : engine::Layers::Default;
}

}  // namespace game
