// Customer 1 drawn by the game's renderer, headless: the face is there, in the
// customer's skin tone where the head bone says the head is, with eyes on it.
#include <gtest/gtest.h>

#include "content/customers/CustomerLibrary.h"
#include "engine/Camera.h"
#include "engine/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/character/CharacterScript.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/TestScene.h"

using engine::Color32;

namespace {

int Distance(Color32 a, engine::Color b) {
    return std::abs(int(a.r) - int(b.r * 255)) + std::abs(int(a.g) - int(b.g * 255)) +
           std::abs(int(a.b) - int(b.b * 255));
}

}  // namespace

TEST(CustomerRender, CustomerOneShowsAFaceInHerSkinTone) {
    constexpr int kSize = 200;
    testsupport::TestScene t;
    content::CustomerLibrary library(t.app.GetResources());
    auto data = library.Skeleton(1);
    ASSERT_NE(data, nullptr);
    const content::CustomerProfile& profile = *library.Profile(1);

    auto backend = engine::SdlRenderBackend::Headless(kSize, kSize);
    ASSERT_TRUE(backend);
    auto& render = t.scene.AddSystem<engine::RenderSystem>(*backend);
    auto& cam = t.scene.CreateObject("camera");
    cam.transform.SetPosition({0, 4, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 7;
    const engine::Color wall{0.2f, 0.6f, 0.2f, 1};  // a green no customer wears on the face
    camera.backgroundColor = wall;
    camera.targetTexture = std::make_shared<engine::Texture>("target", kSize, kSize);

    auto tmpl = engine::MakeTemplate("customer 1", [&](engine::SceneObject& o) {
        auto& anim = o.AddComponent<platform::skeleton::SkeletonAnimation>();
        anim.skeletonData = data;
        anim.startAnimation = "default";
    });
    auto& customer = t.scene.Instantiate(*tmpl);
    auto* anim = customer.GetComponent<platform::skeleton::SkeletonAnimation>();
    anim->GetSkeleton()->SetSkin(game::CharacterScript::DressedSkin(*data, 0));
    anim->GetSkeleton()->SetSlotsToSetupPose();
    render.RenderCamera(camera);
    const engine::Texture& image = *camera.targetTexture;

    // The head's centre: up the head bone from its origin, in scene space, then on screen.
    auto* head = anim->GetSkeleton()->FindBone("head");
    engine::Vector2 centre = head->LocalToWorld(profile.scalpCentre);
    engine::Vector3 screen = camera.WorldToScreenPoint(anim->GetTransform().TransformPoint({centre.x, centre.y, 0}));
    int cx = int(screen.x), cy = int(screen.y);
    float pixelsPerUnit = kSize / (2 * camera.orthographicSize);
    int half = int(profile.scalpRadiusY * pixelsPerUnit);

    // Between the eyes and on the crown (above the brows) the skin tone shows.
    for (auto [x, y] : {std::pair{cx, cy}, std::pair{cx, cy + half * 7 / 10}})
        EXPECT_LT(Distance(image.GetPixel(x, y), profile.skinTone), 40) << x << "," << y;
    // Across the face nothing is the wall, and the eyes put dark pixels on it.
    int wallPixels = 0, dark = 0;
    for (int y = cy - half / 2; y <= cy + half / 2; ++y)
        for (int x = cx - half / 2; x <= cx + half / 2; ++x) {
            Color32 p = image.GetPixel(x, y);
            wallPixels += Distance(p, wall) < 30;
            dark += p.r + p.g + p.b < 150;
        }
    EXPECT_EQ(wallPixels, 0);
    EXPECT_GT(dark, 10);
    // Beside the chair the wall shows.
    EXPECT_LT(Distance(image.GetPixel(2, kSize - 2), wall), 10);
}
