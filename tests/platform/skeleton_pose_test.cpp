// Bone world poses in the skeleton's space and in the scene, and the quads the
// skeleton component lists for the camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "platform/SampleSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/Near.h"
#include "support/TestScene.h"

using engine::Vector2;
using engine::Vector3;
using platform::skeleton::Skeleton;
using platform::skeleton::SkeletonAnimation;
using testsupport::ExpectNear;

TEST(SkeletonPose, ChildBonesFollowTheirParentsRotationAndScale) {
    Skeleton skeleton(testsupport::LoadSample());
    ExpectNear(skeleton.FindBone("head")->WorldPosition(), {0, 3.5f});
    ExpectNear(skeleton.FindBone("EYE CTRL")->WorldPosition(), {1.15f, 3.5f});
    EXPECT_NEAR(skeleton.FindBone("MOUTH")->WorldRotation(), -90, 1e-4f);
    // The arm is turned 90 degrees and stretched 2x along its own x axis.
    const auto* arm = skeleton.FindBone("arm");
    ExpectNear(arm->LocalToWorld({1, 0}), {1, 4});
    ExpectNear(arm->LocalToWorld({0, 1}), {0, 2});

    // A local change moves every bone below it, read straight away.
    skeleton.FindBone("head")->SetRotation(90);
    ExpectNear(skeleton.FindBone("EYE CTRL")->WorldPosition(), {0, 4.65f});
    EXPECT_NEAR(skeleton.FindBone("MOUTH")->WorldRotation(), 0, 1e-4f);
    skeleton.FindBone("chest")->SetLocalPosition({1, 2});
    ExpectNear(skeleton.FindBone("EYE CTRL")->WorldPosition(), {1, 4.65f});
    skeleton.SetBonesToSetupPose();
    ExpectNear(skeleton.FindBone("EYE CTRL")->WorldPosition(), {1.15f, 3.5f});
}

TEST(SkeletonPose, SceneSpaceFollowsTheObjectsRotationAndScale) {
    testsupport::TestScene t;
    auto& object = t.scene.CreateObject("customer");
    object.transform.SetPosition({10, 5, 1});
    object.transform.SetEulerAngles({0, 0, 90});
    object.transform.SetLocalScale({2, 3, 1});
    auto& anim = object.AddComponent<SkeletonAnimation>();
    anim.skeletonData = testsupport::LoadSample();
    anim.Initialize();

    const auto& eye = *anim.GetSkeleton()->FindBone("EYE CTRL");
    // (1.15, 3.5) scaled to (2.3, 10.5), turned a quarter to (-10.5, 2.3), moved by (10, 5, 1).
    ExpectNear(anim.BoneWorldPosition(eye), {-0.5f, 7.3f, 1});
    ExpectNear(anim.BoneWorldRotation(eye) * Vector3::Right(), {0, 1, 0});

    // Under uneven scale a turned bone's x axis is drawn along (2 cos, 3 sin):
    // the scene rotation points there, not at the bone's own 45 degrees.
    anim.GetSkeleton()->FindBone("head")->SetRotation(45);
    const auto& w = eye.World();
    Vector3 drawn = object.transform.TransformVector({w.a, w.c, 0}).Normalized();
    ExpectNear(anim.BoneWorldRotation(eye) * Vector3::Right(), drawn);
    ExpectNear(anim.BoneWorldPosition(eye), object.transform.TransformPoint({w.tx, w.ty, 0}));
}

TEST(SkeletonPose, DrawsAttachmentsAsQuadsInSlotOrderAtTheBaseSortingOrder) {
    testsupport::TestScene t;
    auto& cam = t.scene.CreateObject("cam").AddComponent<engine::Camera>();
    auto& object = t.scene.CreateObject("customer");
    object.transform.SetPosition({3, 0, 0});
    auto& anim = object.AddComponent<SkeletonAnimation>();
    anim.skeletonData = testsupport::LoadSample();
    anim.startSkin = "test";
    anim.sortingOrder = 300;
    anim.Initialize();

    engine::DrawList list;
    anim.CollectDraws(list, cam);
    // body, arm, face and mouth (from "default"), eyes; the hat slot is empty.
    ASSERT_EQ(list.Items().size(), 5u);
    std::vector<engine::Vector2> firstUv;
    for (const auto& item : list.Items()) {
        EXPECT_EQ(item.sortingOrder, 300);
        EXPECT_EQ(item.texture->name, "atlas");
        EXPECT_EQ(item.transform.MultiplyPoint({0, 0, 0}), (Vector3{3, 0, 0}));
        firstUv.push_back(list.Vertices()[item.firstVertex].uv);
    }
    // Bottom-left texture coordinates name the region: body, arm, face, eyes open, mouth.
    const std::vector<Vector2> expected = {
        {0, 100 / 256.f}, {150 / 256.f, 0}, {0, 0}, {100 / 256.f, 20 / 256.f}, {100 / 256.f, 0}};
    ASSERT_EQ(firstUv.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(firstUv[i], expected[i]);

    const auto& v = list.Vertices();
    // The face: 100 px at 100 px per unit around the head at (0, 3.5).
    const auto& face = list.Items()[2];
    ExpectNear(v[face.firstVertex].position, {-0.5f, 3, 0});
    ExpectNear(v[face.firstVertex + 2].position, {0.5f, 4, 0});
    // The arm region is turned 90 degrees inside a bone that is turned and stretched.
    const auto& arm = list.Items()[1];
    ExpectNear(v[arm.firstVertex].position, {1.1f, 2, 0});
    ExpectNear(v[arm.firstVertex + 2].position, {0.9f, 0.4f, 0});
    // Slot colour times attachment colour: grey body, half-transparent red mouth.
    EXPECT_NEAR(v[list.Items()[0].firstVertex].color.r, 128 / 255.f, 1e-4f);
    const engine::Color mouth = v[list.Items()[4].firstVertex].color;
    EXPECT_NEAR(mouth.g, 0, 1e-6f);
    EXPECT_NEAR(mouth.a, 128 / 255.f, 1e-4f);
}

TEST(SkeletonPose, ComponentWithoutDataStaysEmptyAndDrawsNothing) {
    testsupport::TestScene t;
    auto& cam = t.scene.CreateObject("cam").AddComponent<engine::Camera>();
    auto& anim = t.scene.CreateObject("nobody").AddComponent<SkeletonAnimation>();
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "nobody has no skeleton data"));
    EXPECT_EQ(anim.GetSkeleton(), nullptr);
    EXPECT_EQ(anim.GetState(), nullptr);
    t.Step(3);
    engine::DrawList list;
    anim.CollectDraws(list, cam);
    EXPECT_TRUE(list.Items().empty());
}
