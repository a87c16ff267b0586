/*
 * Condenses the frame's cameras and draw lists into data that answers two questions. LooksLike
 * tells whether two frames would look the same: what must match exactly goes into one running
 * hash, while matrices and vertex positions are kept aside and compared within a fraction of a
 * pixel. Marks gives exact hashes per camera and per item, positions included, for finding which
 * items differ. Add feeds both, once per camera in drawing order, and that order is part of the
 * result.
 */
#include "engine/render/FrameSignature.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Camera.h"
#include "engine/Check.h"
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

FrameSignature::FrameSignature(int screenWidth, int screenHeight) : hash_{kOffset} {
    hash_.Mix(screenWidth);
    hash_.Mix(screenHeight);
}

void FrameSignature::Hash::MixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * kPrime;
}

template <typename T>
void FrameSignature::Hash::Mix(const T& v) {
    // Only types without padding, whose every byte is part of the value.
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    // Padding bytes have no defined value and would make equal values hash apart. Floats go in by
    // their bits, so 0 and -0 count as different.
    MixBytes(&v, sizeof v);
}

void FrameSignature::Hash::MixMatrix(const Matrix4x4& m) {
    for (const auto& row : m.m)
        for (float f : row) Mix(f);
}

void FrameSignature::MixTexture(Hash& hash, const TextureRef& texture) const {
    if (!texture) {
        hash.Mix(std::uint64_t{0});
        return;
    }
    const std::uint64_t serial = texture->serial.Value();
    hash.Mix(serial);
    // A texture drawn by a camera already added is known by its serial alone, since that camera's
    // own items are in the hash; a new version by itself must not make the frame look different.
    // This needs the drawing camera to be added before the ones that show its texture.
    if (std::ranges::find(targets_, serial) == targets_.end()) hash.Mix(texture->version);
}

FrameSignature::CameraMarks FrameSignature::Marks(std::size_t camera) const {
    if (!SALON_CHECK(camera < cameras_.size())) return {0, {}};
    const std::size_t first = cameras_[camera].firstItem;
    // A camera's marks end where the next camera's begin, or at the end of the list for the last
    // one. The returned span points into itemMarks_, so a later Add may leave it dangling.
    const std::size_t end = camera + 1 < cameras_.size() ? cameras_[camera + 1].firstItem : itemMarks_.size();
    return {cameras_[camera].mark, std::span(itemMarks_).subspan(first, end - first)};
}

bool FrameSignature::LooksLike(const FrameSignature& shown) const {
    // The sizes are compared along with the hash so that both loops below can index the two frames
    // together.
    if (hash_.value != shown.hash_.value || places_.size() != shown.places_.size() ||
        points_.size() != shown.points_.size())
        return false;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3 d = points_[i].position - shown.points_[i].position;
        // The tolerance is this frame's, in the item's own units. At 0 the positions must be
        // equal, and a NaN difference fails the test.
        const float tolerance = points_[i].tolerance;
        if (!(std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)) return false;
    }
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& now = places_[i];
        const Place& then = shown.places_[i];
        // At 108 pixels per unit, a quarter pixel is about 0.0023 units.
        const float translationStep = kPixelStep / (now.pixelsPerUnit > 0 ? now.pixelsPerUnit : 1);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                // Column 3 of the first three rows holds the translation; the other entries turn
                // and scale, and get the finer fixed step.
                const float step = column == 3 && row < 3 ? translationStep : kLinearStep;
                // Written so that a NaN on either side never looks alike.
                if (!(std::fabs(now.matrix.m[row][column] - then.matrix.m[row][column]) <= step)) return false;
            }
    }
    return true;
}

void FrameSignature::Add(const Camera& camera, const DrawList& list) {
    // A 1080 pixel high camera with orthographicSize 5 shows 10 units, so 108 pixels per unit.
    const float worldPixels = float(camera.PixelHeight()) / (2 * camera.orthographicSize);
    const Matrix4x4 view = camera.GetTransform().WorldToLocalMatrix();
    // The view stays out of the hash, where the smallest camera movement would count as a change;
    // LooksLike compares it with a tolerance instead.
    places_.push_back({view, worldPixels});
    Hash look{kOffset};
    look.Mix(worldPixels);
    for (float f : {camera.orthographicSize, camera.nearClipPlane, camera.farClipPlane, camera.rect.x, camera.rect.y,
                    camera.rect.width, camera.rect.height})
        look.Mix(f);
    for (float f :
         {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, camera.backgroundColor.a})
        look.Mix(f);
    look.Mix(static_cast<int>(camera.clearFlags));
    // Registered before the MixTexture call below, so that the camera's own target is also mixed
    // without its version.
    if (camera.targetTexture) targets_.push_back(camera.targetTexture->serial.Value());
    MixTexture(look, camera.targetTexture);
    hash_.Mix(look.value);
    hash_.Mix(list.Items().size());
    Hash cameraMark = look;
    cameraMark.MixMatrix(view);
    // The item count so far is where this camera's marks will start, so this must come before the
    // loop that appends them.
    cameras_.push_back({cameraMark.value, itemMarks_.size()});

    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (const DrawItem& item : list.Items()) {
        Hash itemLook{kOffset};
        itemLook.Mix(static_cast<int>(item.space));
        itemLook.Mix(item.sortingOrder);
        // Outside world space a unit is taken as one pixel, which makes the allowed shift a
        // quarter unit.
        places_.push_back({item.transform, item.space == DrawSpace::World ? worldPixels : 1});
        MixTexture(itemLook, item.texture);
        for (float f : {item.tint.r, item.tint.g, item.tint.b, item.tint.a, item.clip.x, item.clip.y, item.clip.width,
                        item.clip.height})
            itemLook.Mix(f);
        if (item.mesh) {
            itemLook.Mix(item.mesh->serial.Value());
            itemLook.Mix(item.mesh->version);
        }
        for (std::uint32_t n : {item.firstVertex, item.vertexCount, item.firstIndex, item.indexCount}) itemLook.Mix(n);
        // Both ends are clamped to the list, so an item whose range runs past it hashes only the
        // vertices that exist.
        const std::size_t firstVertex = std::min<std::size_t>(item.firstVertex, vertices.size());
        const std::size_t endVertex = std::min<std::size_t>(firstVertex + item.vertexCount, vertices.size());
        // Colour and uv must match exactly. Positions are left to points_, where a small movement
        // is tolerated.
        for (std::size_t v = firstVertex; v < endVertex; ++v)
            for (float f : {vertices[v].color.r, vertices[v].color.g, vertices[v].color.b, vertices[v].color.a,
                            vertices[v].uv.x, vertices[v].uv.y})
                itemLook.Mix(f);
        const std::size_t firstIndex = std::min<std::size_t>(item.firstIndex, indices.size());
        const std::size_t endIndex = std::min<std::size_t>(firstIndex + item.indexCount, indices.size());
        itemLook.MixBytes(indices.data() + firstIndex, (endIndex - firstIndex) * sizeof(int));
        hash_.Mix(itemLook.value);

        // Exactly where it lies, and which pixels its textures hold now.
        Hash mark = itemLook;
        mark.MixMatrix(item.transform);
        // The version goes in even for camera targets, unlike in MixTexture: the mark has to
        // change when the pixels under an unmoved item do.
        if (item.texture) mark.Mix(item.texture->version);
        for (std::size_t v = firstVertex; v < endVertex; ++v)
            for (float f : {vertices[v].position.x, vertices[v].position.y, vertices[v].position.z}) mark.Mix(f);
        itemMarks_.push_back(mark.value);
    }

    // Items number their vertices from the start of their own list, so this list's points begin
    // after those of earlier cameras.
    std::size_t firstPoint = points_.size();
    points_.resize(firstPoint + vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) points_[firstPoint + i].position = vertices[i].position;
    // How far a step along each world axis goes on the screen, in pixels.
    const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
    const Vector3 axes[3] = {camera.WorldToScreenPoint({1, 0, 0}) - origin,
                             camera.WorldToScreenPoint({0, 1, 0}) - origin,
                             camera.WorldToScreenPoint({0, 0, 1}) - origin};
    for (const DrawItem& item : list.Items()) {
        // A step of a unit in the item's space moves it at most this many
        // pixels across or up the screen.
        float spread = 0;
        for (int screenAxis = 0; screenAxis < 2; ++screenAxis) {
            float sum = 0;
            for (int column = 0; column < 3; ++column) {
                float along = 0;  // the screen axis's share of a step along this column's axis
                if (item.space == DrawSpace::World)
                    for (int k = 0; k < 3; ++k)
                        along += (screenAxis == 0 ? axes[k].x : axes[k].y) * item.transform.m[k][column];
                else
                    along = item.transform.m[screenAxis][column];
                // Absolute values are summed because x, y and z may all be off at once, with their
                // shifts adding up. At 108 pixels per unit, an item turned 45 degrees about z gets
                // 76 + 76, about 153.
                sum += std::fabs(along);
            }
            spread = std::max(spread, sum);
        }
        // A spread of 153 allows about 0.0016 units per coordinate. With no spread there is
        // nothing to divide by, and positions must match exactly.
        const float tolerance = spread > 0 ? kPixelStep / spread : 0;
        const std::size_t end = std::min<std::size_t>(item.firstVertex + item.vertexCount, vertices.size());
        for (std::size_t v = item.firstVertex; v < end; ++v) points_[firstPoint + v].tolerance = tolerance;
    }
}

}  // namespace engine
