#include "engine/render/FrameSignature.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Camera.h"
#include "engine/Texture.h"

namespace engine {

namespace {
// FNV-1a: byte-wise, but the lists of a frame are small beside drawing them.
constexpr std::uint64_t kOffset = 1469598103934665603ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// How far a place may be from the shown one: a quarter pixel for a translation;
// for the turning and scaling part, a step that moves a corner four units away
// (half the screen's height) by less than that.
constexpr float kPixelStep = 0.25f;
constexpr float kLinearStep = 1.0f / 4096;
}  // namespace

FrameSignature::FrameSignature(int screenWidth, int screenHeight) : hash_(kOffset) {
    Mix(screenWidth);
    Mix(screenHeight);
}

void FrameSignature::MixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
}

template <typename T>
void FrameSignature::Mix(const T& value) {
    // Only types without padding, whose every byte is part of the value.
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    MixBytes(&value, sizeof value);
}

void FrameSignature::MixTexture(const TextureRef& texture) {
    if (!texture) {
        Mix(std::uint64_t{0});
        return;
    }
    const std::uint64_t serial = texture->serial.Value();
    Mix(serial);
    if (std::ranges::find(targets_, serial) == targets_.end()) Mix(texture->version);
}

bool FrameSignature::LooksLike(const FrameSignature& shown) const {
    if (hash_ != shown.hash_ || places_.size() != shown.places_.size() || points_.size() != shown.points_.size())
        return false;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3 d = points_[i].position - shown.points_[i].position;
        const float tolerance = points_[i].tolerance;
        if (!(std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)) return false;
    }
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& now = places_[i];
        const Place& then = shown.places_[i];
        const float translationStep = kPixelStep / (now.pixelsPerUnit > 0 ? now.pixelsPerUnit : 1);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const float step = column == 3 && row < 3 ? translationStep : kLinearStep;
                // Written so that a NaN on either side never looks alike.
                if (!(std::fabs(now.matrix.m[row][column] - then.matrix.m[row][column]) <= step)) return false;
            }
    }
    return true;
}

void FrameSignature::Add(const Camera& camera, const DrawList& list) {
    const float worldPixels = float(camera.PixelHeight()) / (2 * camera.orthographicSize);
    places_.push_back({camera.GetTransform().WorldToLocalMatrix(), worldPixels});
    Mix(worldPixels);
    for (float f : {camera.orthographicSize, camera.nearClipPlane, camera.farClipPlane, camera.rect.x, camera.rect.y,
                    camera.rect.width, camera.rect.height})
        Mix(f);
    for (float f :
         {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, camera.backgroundColor.a})
        Mix(f);
    Mix(static_cast<int>(camera.clearFlags));
    if (camera.targetTexture) targets_.push_back(camera.targetTexture->serial.Value());
    MixTexture(camera.targetTexture);

    Mix(list.Items().size());
    for (const DrawItem& item : list.Items()) {
        Mix(static_cast<int>(item.space));
        Mix(item.sortingOrder);
        places_.push_back({item.transform, item.space == DrawSpace::World ? worldPixels : 1});
        MixTexture(item.texture);
        for (float f : {item.tint.r, item.tint.g, item.tint.b, item.tint.a, item.clip.x, item.clip.y, item.clip.width,
                        item.clip.height})
            Mix(f);
        if (item.mesh) {
            Mix(item.mesh->serial.Value());
            Mix(item.mesh->version);
        }
        for (std::uint32_t n : {item.firstVertex, item.vertexCount, item.firstIndex, item.indexCount}) Mix(n);
    }
    for (const DrawVertex& v : list.Vertices())
        for (float f : {v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y}) Mix(f);
    std::size_t firstPoint = points_.size();
    points_.resize(firstPoint + list.Vertices().size());
    for (std::size_t i = 0; i < list.Vertices().size(); ++i)
        points_[firstPoint + i].position = list.Vertices()[i].position;
    for (const DrawItem& item : list.Items()) {
        // A unit of the item's space spans at most this many pixels on the screen.
        float spread = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) spread += std::fabs(item.transform.m[row][column]);
        spread *= item.space == DrawSpace::World ? worldPixels : 1;
        const float tolerance = spread > 0 ? kPixelStep / spread : 0;
        const std::size_t end = std::min<std::size_t>(item.firstVertex + item.vertexCount, list.Vertices().size());
        for (std::size_t v = item.firstVertex; v < end; ++v) points_[firstPoint + v].tolerance = tolerance;
    }
    MixBytes(list.Indices().data(), list.Indices().size() * sizeof(int));
}

}  // namespace engine
