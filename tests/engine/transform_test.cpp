// Local and world poses, parenting with and without keeping the world pose,
// sibling order, lookups by path and tag, and space conversions.
#include <gtest/gtest.h>

#include "engine/Mathf.h"
#include "support/Near.h"
#include "support/TestScene.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using testsupport::ExpectNear;
using testsupport::TestScene;

// Scale is applied first, then rotation, then position. The child's local (1, 0, 0) doubles to (2,
// 0, 0), a quarter turn about z makes it (0, 2, 0), and the parent's position moves it to (10, 2,
// 0).
TEST(Transform, WorldPoseComposesDownTheChain) {
    TestScene t;
    SceneObject& parent = t.scene.CreateObject("p");
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalEulerAngles({0, 0, 90});
    parent.transform.SetLocalScale({2, 2, 1});
    SceneObject& child = t.scene.CreateObject("c", &parent.transform);
    child.transform.SetLocalPosition({1, 0, 0});
    ExpectNear(child.transform.Position(), {10, 2, 0});
    ExpectNear(child.transform.EulerAngles(), {0, 0, 90});
    ExpectNear(child.transform.LossyScale(), {2, 2, 1});

    // The child has no turn or scale of its own, so (0, 1, 0) doubles to (0, 2, 0), turns to (-2,
    // 0, 0) and lands at (10, 2, 0) + (-2, 0, 0) = (8, 2, 0).
    ExpectNear(child.transform.TransformPoint({0, 1, 0}), {8, 2, 0});
    ExpectNear(child.transform.InverseTransformPoint({8, 2, 0}), {0, 1, 0});
    // A direction is only turned and keeps its length. A vector is scaled as well, which is why
    // the same input gives (0, 2, 0) further down; neither is moved by the position.
    ExpectNear(child.transform.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(child.transform.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    ExpectNear(child.transform.TransformVector({1, 0, 0}), {0, 2, 0});

    parent.transform.SetLocalPosition({0, 0, 0});
    ExpectNear(child.transform.Position(), {0, 2, 0});  // a moved parent moves the cached child
}

TEST(Transform, ParentingKeepsTheWorldPoseOrTheLocalPose) {
    TestScene t;
    SceneObject& parent = t.scene.CreateObject("p");
    parent.transform.SetPosition({5, 5, 0});
    parent.transform.SetEulerAngles({0, 0, 30});
    SceneObject& a = t.scene.CreateObject("a");
    a.transform.SetPosition({1, 2, 3});
    a.transform.SetEulerAngles({0, 0, 45});
    // With true the local pose is worked out anew so that the object stays put in the world: 45
    // degrees under a parent at 30 leaves 15 locally.
    a.transform.SetParent(&parent.transform, true);
    ExpectNear(a.transform.Position(), {1, 2, 3});
    EXPECT_NEAR(a.transform.EulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(a.transform.LocalEulerAngles().z, 15, 1e-3);

    SceneObject& b = t.scene.CreateObject("b");
    b.transform.SetPosition({1, 0, 0});
    // With false the local numbers stay as they are and are now read in the parent's frame, so the
    // object moves in the world.
    b.transform.SetParent(&parent.transform, false);
    ExpectNear(b.transform.LocalPosition(), {1, 0, 0});
    ExpectNear(b.transform.Position(), parent.transform.TransformPoint({1, 0, 0}));

    // Leaving a parent follows the same rule: the world position it had under the parent becomes
    // its own.
    b.transform.SetParent(nullptr, true);
    ExpectNear(b.transform.Position(), parent.transform.TransformPoint({1, 0, 0}));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back wrapped by whole turns: -90 + 360 = 270 and 370 - 360 = 10. The last row
    // turns about all three axes at once, so it also depends on the order in which they are
    // applied.
    const Case cases[] = {{{0, 0, -90}, {0, 0, 270}},
                          {{0, 0, 370}, {0, 0, 10}},
                          {{30, 0, 0}, {30, 0, 0}},
                          {{0, 45, 0}, {0, 45, 0}},
                          {{10, 20, 30}, {10, 20, 30}}};
    // The trip through a quaternion and back costs some precision, hence the explicit tolerance.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 1e-3f);
}

TEST(Transform, ChildrenKeepTheirOrder) {
    TestScene t;
    SceneObject& p = t.scene.CreateObject("p");
    SceneObject& a = t.scene.CreateObject("a", &p.transform);
    SceneObject& b = t.scene.CreateObject("b", &p.transform);
    SceneObject& c = t.scene.CreateObject("c", &p.transform);
    EXPECT_EQ(c.transform.GetSiblingIndex(), 2);
    // The others move back one place and keep their order: c, a, b.
    c.transform.SetAsFirstSibling();
    EXPECT_EQ(p.transform.GetChild(0), &c.transform);
    EXPECT_EQ(p.transform.GetChild(1), &a.transform);
    // An index past the end is cut to the last place, which leaves c, b, a.
    a.transform.SetSiblingIndex(99);
    EXPECT_EQ(a.transform.GetSiblingIndex(), 2);
    EXPECT_EQ(b.transform.GetSiblingIndex(), 1);
    // Asking for a child that is not there gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(p.transform.GetChild(3), nullptr);
}

TEST(Transform, AnObjectCannotBecomeItsOwnDescendant) {
    TestScene t;
    SceneObject& p = t.scene.CreateObject("p");
    SceneObject& c = t.scene.CreateObject("c", &p.transform);
    // This would close a loop that any walk up or down the tree could never leave. The call
    // changes nothing, and both parent links stay as they were.
    p.transform.SetParent(&c.transform);
    EXPECT_EQ(p.transform.Parent(), nullptr);
    EXPECT_EQ(c.transform.Parent(), &p.transform);
}

TEST(Transform, FindByPathAndByTag) {
    TestScene t;
    SceneObject& canvas = t.scene.CreateObject("Canvas");
    SceneObject& menu = t.scene.CreateObject("Menu", &canvas.transform);
    SceneObject& play = t.scene.CreateObject("Play", &menu.transform);
    play.tag = "Button";
    SceneObject& other = t.scene.CreateObject("Other");
    other.tag = "Button";
    EXPECT_EQ(t.scene.Find("Canvas/Menu/Play"), &play);
    // A leading slash is accepted and means the same as starting at a root.
    EXPECT_EQ(t.scene.Find("/Canvas/Menu"), &menu);
    EXPECT_EQ(t.scene.Find("Canvas/Nope"), nullptr);
    // Searching from a transform starts at its children, so the path leaves out Canvas itself.
    EXPECT_EQ(canvas.transform.Find("Menu/Play"), &play.transform);
    // Two objects carry the tag; the one under the root made first is returned.
    EXPECT_EQ(t.scene.FindWithTag("Button"), &play);
    EXPECT_EQ(t.scene.FindAllWithTag("Button").size(), 2u);
    // Only the menu is switched off, yet Play below it disappears from lookups too, which leaves
    // Other as the single match.
    menu.SetActive(false);
    EXPECT_EQ(t.scene.Find("Canvas/Menu/Play"), nullptr) << "lookups see active objects only";
    EXPECT_EQ(t.scene.FindAllWithTag("Button").size(), 1u);
}

TEST(Transform, ComponentLookupsInParentsAndChildren) {
    struct A : engine::Component {};
    struct B : engine::Component {};
    TestScene t;
    SceneObject& root = t.scene.CreateObject("root");
    A& a = root.AddComponent<A>();
    SceneObject& mid = t.scene.CreateObject("mid", &root.transform);
    SceneObject& leaf = t.scene.CreateObject("leaf", &mid.transform);
    B& b = leaf.AddComponent<B>();
    // The search climbs past mid, which has no A, up to the root.
    EXPECT_EQ(leaf.GetComponentInParent<A>(), &a);
    EXPECT_EQ(root.GetComponentInChildren<B>(), &b);
    // A plain lookup covers the object itself and nothing below it, although leaf has a B.
    EXPECT_EQ(mid.GetComponent<B>(), nullptr);
    leaf.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
    // The argument lets the search include inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<B>(true), &b);
}
