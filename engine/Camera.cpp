/*
 * Converts points between pixels, the camera's viewport and the world for an orthographic view.
 * Screen and world meet in the viewport: ScreenToWorldPoint and WorldToScreenPoint each chain two
 * smaller conversions. The transform, rect and target or screen size are read afresh on each call,
 * so results follow a resize or a moved camera at once.
 */
#include "engine/Camera.h"

#include "engine/Application.h"
#include "engine/Scene.h"

namespace engine {

// A tagged object without a live camera is passed over; if several qualify, the order of
// FindAllWithTag decides.
Camera* Camera::Main(const Scene& scene) {
    for (SceneObject* o : scene.FindAllWithTag(kMainCameraTag))
        if (auto* c = o->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

int Camera::PixelWidth() const {
    float full = targetTexture ? float(targetTexture->Width()) : float(GetScene().GetApp().screenWidth);
    // Adding 0.5 rounds to the nearest pixel: 1280 * 0.3335 = 426.88 becomes 427.
    return static_cast<int>(full * rect.width + 0.5f);
}

int Camera::PixelHeight() const {
    float full = targetTexture ? float(targetTexture->Height()) : float(GetScene().GetApp().screenHeight);
    return static_cast<int>(full * rect.height + 0.5f);
}

float Camera::Aspect() const {
    int h = PixelHeight();
    return h > 0 ? float(PixelWidth()) / float(h) : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    // Stretches 0..1 to minus half..plus half of the view. With orthographicSize 5 at 1280 by 720,
    // halfW is about 8.89, so viewport x 0.75 lies about 4.44 units right of the camera.
    Vector3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    // A view without width or height gives the middle, 0.5, instead of dividing by zero. Nothing
    // is clamped: points outside the view fall outside 0..1.
    return {halfW > 0 ? local.x / (2 * halfW) + 0.5f : 0.5f, halfH > 0 ? local.y / (2 * halfH) + 0.5f : 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float fullW = targetTexture ? float(targetTexture->Width()) : float(GetScene().GetApp().screenWidth);
    float fullH = targetTexture ? float(targetTexture->Height()) : float(GetScene().GetApp().screenHeight);
    float w = float(PixelWidth()), h = float(PixelHeight());
    // The rect's corner is subtracted in pixels first: with rect.x and rect.width 0.5 on a 1280
    // wide screen, pixel 960 gives (960 - 640) / 640 = 0.5.
    return {w > 0 ? (s.x - rect.x * fullW) / w : 0, h > 0 ? (s.y - rect.y * fullH) / h : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    float fullW = targetTexture ? float(targetTexture->Width()) : float(GetScene().GetApp().screenWidth);
    float fullH = targetTexture ? float(targetTexture->Height()) : float(GetScene().GetApp().screenHeight);
    return {rect.x * fullW + v.x * float(PixelWidth()), rect.y * fullH + v.y * float(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The caller's z is replaced, since z is the distance along forward and the ray has to start
    // on the near plane.
    screen.z = nearClipPlane;
    return {ScreenToWorldPoint(screen), GetTransform().Forward()};
}

}  // namespace engine
