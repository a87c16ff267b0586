// Weak handles read as none once their target is gone, whichever way it went.
#include <gtest/gtest.h>

#include "support/TestScene.h"

using engine::Component;
using engine::Handle;
using engine::SceneObject;
using testsupport::TestScene;

namespace {
struct Thing : Component {};
}  // namespace

TEST(Handle, ReadsAsNoneAfterItsObjectIsDestroyed) {
    TestScene t;
    SceneObject& o = t.scene.CreateObject("o");
    Thing& thing = o.AddComponent<Thing>();
    Handle<SceneObject> ho(o);
    Handle<Thing> ht(thing);
    // A handle to the derived type converts to one of its base, and must go empty along with it.
    Handle<Component> base = ht;
    EXPECT_EQ(ho.Get(), &o);
    EXPECT_EQ(base.Get(), &thing);
    t.scene.Destroy(o);
    // The handles are checked after the step that follows Destroy, not between the two.
    t.Step();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(ht);
    EXPECT_FALSE(base);
    EXPECT_EQ(ht.Get(), nullptr);
}

TEST(Handle, ReadsAsNoneAfterTheSceneGoes) {
    // Declared outside the block so that it outlives the scene: by the last check the object's
    // memory is gone, and the handle must answer without reading it.
    Handle<SceneObject> survivor;
    {
        TestScene t;
        survivor = &t.scene.CreateObject("o");
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

TEST(Handle, EmptyAndCopiedHandles) {
    TestScene t;
    Handle<SceneObject> none;
    EXPECT_FALSE(none);
    Handle<SceneObject> a(t.scene.CreateObject("a"));
    Handle<SceneObject> b = a;
    EXPECT_TRUE(a == b);
    // Reset empties this handle alone; the copy and the object are untouched.
    a.Reset();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}
