// FrameSignature: what a frame's draw lists show, in a form cheap to keep and to
// compare, so the window can leave a frame that looks like the one on screen
// undrawn. A 64-bit digest covers each camera (size, colour, target) and each
// item: its order, tint, clip, the list's own vertices, and a mesh's or
// texture's serial and version, which their owners bump on every change.
// Places (the cameras' and items' matrices, the list's vertex positions) are
// kept beside it and compared with a tolerance of a quarter of a screen pixel
// against the frame on screen: a customer breathing by a hundredth of a pixel
// a frame is drawn again once the motion adds up to something the eye could
// see, not 60 times a second.
// A camera's target texture counts by its camera's list, not its version
// (drawing bumps it every frame), so add cameras with targets first, as they
// draw. Two different frames share a digest only by a hash collision.
// Beside it each camera and item gets a mark: the same digest with its places
// exact and its textures' versions, so that a renderer keeping its last
// picture can tell which items are drawn exactly as they were.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

class Camera;

class FrameSignature {
public:
    // The screen's size is part of the picture: a resized window draws again.
    FrameSignature(int screenWidth, int screenHeight);

    void Add(const Camera& camera, const DrawList& list);
    // Whether this frame would look like `shown`: the same digest and every
    // place within a quarter pixel of the shown one.
    bool LooksLike(const FrameSignature& shown) const;

    std::uint64_t Digest() const { return hash_.value; }

    // What one camera added draws, exactly: equal marks draw the same pixels
    // (up to a hash collision). Cameras count in the order they were added.
    struct CameraMarks {
        std::uint64_t camera;
        std::span<const std::uint64_t> items;  // one per item of its list, in drawing order
    };
    CameraMarks Marks(std::size_t camera) const;

private:
    struct Place {
        Matrix4x4 matrix;
        float pixelsPerUnit;
    };
    struct Point {
        Vector3 position;
        float tolerance;  // in the item's own units
    };

    // FNV-1a over the bytes of values.
    struct Hash {
        std::uint64_t value;
        template <typename T>
        void Mix(const T& value);
        void MixBytes(const void* data, std::size_t size);
        void MixMatrix(const Matrix4x4& m);
    };
    struct CameraMark {
        std::uint64_t mark;
        std::size_t firstItem;
    };

    void MixTexture(Hash& hash, const TextureRef& texture) const;

    Hash hash_;
    std::vector<Place> places_;
    std::vector<Point> points_;
    std::vector<std::uint64_t> targets_;  // serials of the target textures added so far
    std::vector<CameraMark> cameras_;
    std::vector<std::uint64_t> itemMarks_;
};

}  // namespace engine
