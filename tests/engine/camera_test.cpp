// The orthographic camera's conversions between screen, viewport and world.
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "support/TestScene.h"

using engine::Camera;
using engine::Vector3;

TEST(Camera, ConvertsBetweenScreenViewportAndWorld) {
    testsupport::TestScene t;
    t.app.screenWidth = 1280;
    t.app.screenHeight = 720;
    auto& o = t.scene.CreateObject("Main Camera");
    o.tag = Camera::kMainCameraTag;
    o.transform.SetPosition({2, 1, -10});
    auto& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    ASSERT_EQ(Camera::Main(t.scene), &cam);

    struct Case {
        Vector3 screen, world;
    };
    // Screen y grows upward from the bottom left corner. The view is 5 units high either side of
    // the camera and 5 * 1280 / 720, about 8.89, to the left and right, so the bottom edge is at 1
    // - 5 = -4. A screen z of 10 is the distance from the camera at z -10, which gives world z 0.
    const Case cases[] = {
        {{640, 360, 10}, {2, 1, 0}},
        {{0, 0, 10}, {2 - 5 * 1280.0f / 720, -4, 0}},
        {{1280, 720, 10}, {2 + 5 * 1280.0f / 720, 6, 0}},
    };
    for (const auto& c : cases) {
        Vector3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    }
    Vector3 v = cam.WorldToViewportPoint({2, 1, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5);
    EXPECT_NEAR(v.y, 0.5f, 1e-5);
    auto ray = cam.ScreenPointToRay({640, 360, 0});
    // The ray starts 0.3 in front of the camera at z -10, although the screen point's own z is 0.
    EXPECT_NEAR(ray.origin.z, -9.7f, 1e-4);
    EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));

    o.SetActive(false);
    EXPECT_EQ(Camera::Main(t.scene), nullptr);
}

TEST(Camera, ATargetTextureSetsThePixelSize) {
    testsupport::TestScene t;
    auto& cam = t.scene.CreateObject("photo").AddComponent<Camera>();
    cam.targetTexture = std::make_shared<engine::Texture>("photo", 512, 256);
    // The texture's size replaces the screen's: 512 / 256 gives the aspect of 2.
    EXPECT_EQ(cam.PixelWidth(), 512);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
}
