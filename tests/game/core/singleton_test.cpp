// Scene-wide single instances: one registers, duplicates remove themselves.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "support/TestScene.h"

using testsupport::TestScene;

namespace {
// Uses a minimal component to check how a single instance registers. The first one added is
// registered at once; a later one leaves it in place and is destroyed with its object in the next
// step. The registration clears when its instance or the whole scene is destroyed.
struct Hub : game::Singleton<Hub> {
    int id = 0;
};
}  // namespace

TEST(Singleton, ASecondInstanceDestroysItselfAndLeavesTheFirstRegistered) {
    TestScene t;
    engine::SceneObject& first = t.scene.CreateObject("first");
    Hub& a = first.AddComponent<Hub>();
    EXPECT_EQ(Hub::Instance(), &a);
    engine::SceneObject& second = t.scene.CreateObject("second");
    // The handle can tell that its object is gone, whereas the reference would dangle after the
    // step.
    engine::Handle<engine::SceneObject> secondHandle(second);
    second.AddComponent<Hub>();
    EXPECT_EQ(Hub::Instance(), &a);
    t.Step();
    EXPECT_FALSE(secondHandle) << "the duplicate takes its object with it";
    EXPECT_EQ(Hub::Instance(), &a) << "destroying the duplicate leaves the registration alone";
}

TEST(Singleton, DestroyingTheRegisteredInstanceClearsIt) {
    TestScene t;
    engine::SceneObject& o = t.scene.CreateObject("hub");
    o.AddComponent<Hub>();
    ASSERT_NE(Hub::Instance(), nullptr);
    t.scene.Destroy(o);
    t.Step();
    EXPECT_EQ(Hub::Instance(), nullptr);
    engine::SceneObject& later = t.scene.CreateObject("later");
    Hub& b = later.AddComponent<Hub>();
    EXPECT_EQ(Hub::Instance(), &b) << "a new instance may register once the old one is gone";
}

TEST(Singleton, NotKeptAcrossScenes) {
    {
        TestScene t;
        t.scene.CreateObject("hub").AddComponent<Hub>();
        ASSERT_NE(Hub::Instance(), nullptr);
    }
    // The scene ended with its hub still in it. A pointer left behind would make the next scene's
    // hub remove itself as a duplicate.
    EXPECT_EQ(Hub::Instance(), nullptr);
}
