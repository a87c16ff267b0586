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
#pragma once

#include <cstdint>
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

    std::uint64_t Digest() const { return hash_; }

private:
    struct Place {
        Matrix4x4 matrix;
        float pixelsPerUnit;
    };
    struct Point {
        Vector3 position;
        float tolerance;  // in the item's own units
    };

    template <typename T>
    void Mix(const T& value);
    void MixBytes(const void* data, std::size_t size);
    void MixTexture(const TextureRef& texture);

    std::uint64_t hash_;
    std::vector<Place> places_;
    std::vector<Point> points_;
    std::vector<std::uint64_t> targets_;  // serials of the target textures added so far
};

}  // namespace engine
