// Camera: an orthographic camera looking along its forward axis (+z). Screen
// points are in pixels with the origin at the bottom left (y up), viewport
// points run 0..1 across the camera's rect; z is the distance along forward.
// Renders to the application's screen, or into targetTexture when it is set.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vector3.h"

namespace engine {

class Scene;

enum class CameraClearFlags {
    SolidColor,  // the camera's rect is filled with backgroundColor first
    Nothing,     // draws over what earlier cameras left (overlay cameras)
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float orthographicSize = 5;  // half the view height in scene units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // part of the screen drawn into, 0..1
    int depth = 0;          // cameras draw in order of depth
    TextureRef targetTexture;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Bit n set: objects on layer n are drawn.
    unsigned cullingMask = ~0u;

    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // The enabled camera on the active object tagged "MainCamera", or nullptr.
    static Camera* Main(const Scene& scene);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point, along forward.
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
