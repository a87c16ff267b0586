// 2D physics: bodies under gravity and forces, trigger contacts handed over
// after the step, overlap queries.
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/TestScene.h"

using namespace engine;
using testsupport::TestScene;

namespace {

// Steps small 2D scenes by 0.02 seconds at a time and checks transforms, velocities, overlap
// queries and trigger callbacks. TriggerLog turns each callback into a line with the receiver
// first, such as "place enter item", and Count tells how often a line was written. The lines go to
// a vector the test owns and the component only refers to, so the tests declare it before the
// scene to make it outlive the component. Changes made between steps are checked after the next
// Step, when contacts have been worked out again.
struct TriggerLog : Component {
    explicit TriggerLog(std::vector<std::string>& log) : log(log) {}
    std::vector<std::string>& log;
    void OnTriggerEnter2D(Collider2D& o) override { log.push_back(GetObject().name + " enter " + o.GetObject().name); }
    void OnTriggerStay2D(Collider2D& o) override { log.push_back(GetObject().name + " stay " + o.GetObject().name); }
    void OnTriggerExit2D(Collider2D& o) override { log.push_back(GetObject().name + " exit " + o.GetObject().name); }
};

// Matches whole lines only and ignores their order, so tests do not depend on which side of a
// contact is told first.
int Count(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

}  // namespace

TEST(Physics2D, ABodyFallsWithItsGravityScaleAndTakesImpulsesAtOnce) {
    TestScene t;
    auto& o = t.scene.CreateObject("drop");
    o.transform.SetPosition({0, 10, 3});
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    rb.SetGravityScale(2);
    t.Step(50, 0.02f);  // one second
    EXPECT_NEAR(rb.Velocity().y, -2 * 9.81f, 0.2f);
    // One second at 19.62 falls 9.81, from 10 to 0.19. Adding up velocity in steps may differ from
    // that formula by about 19.62 * 0.01 = 0.2, hence the wider tolerance.
    EXPECT_NEAR(o.transform.Position().y, 10 - 0.5f * 2 * 9.81f, 0.3f);
    EXPECT_FLOAT_EQ(o.transform.Position().z, 3) << "physics leaves depth alone";

    // Clears the speed of the fall so that the impulse alone decides the values below, which are
    // read without a step in between.
    rb.SetVelocity({0, 0});
    rb.AddForce({3, 10}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.Velocity().x, 3, 1e-4);
    EXPECT_NEAR(rb.Velocity().y, 10, 1e-4);

    float before = o.transform.EulerAngles().z;
    rb.AddTorque(50);
    t.Step(1, 0.02f);
    // Angles wrap at 360, so a plain difference could mislead: from 359 to 1 is a turn of 2, not
    // of -358.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(before, o.transform.EulerAngles().z)), 0.01f);
}

TEST(Physics2D, ABodyWithoutAColliderStillFallsAndSpins) {
    TestScene t;
    auto& o = t.scene.CreateObject("clipping");
    o.transform.SetPosition({0, 10, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.AddForce({0, 5}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.Velocity().y, 5, 1e-4) << "a mass of 1";
    rb.AddTorque(30);
    t.Step(50, 0.02f);
    // Up at 5, then one second of gravity: about -4.81.
    EXPECT_NEAR(rb.Velocity().y, 5 - 9.81f, 0.2f);
    // There is no shape to take inertia from, so the test asks only that the torque turns the
    // body, not how fast.
    EXPECT_NE(rb.AngularVelocity(), 0);
}

TEST(Physics2D, AMovedKinematicBodyFollowsItsTransform) {
    TestScene t;
    auto& o = t.scene.CreateObject("dragged");
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    o.AddComponent<CircleCollider2D>();
    // Steps once at the origin, so the move below has to carry along a body that has already been
    // simulated.
    t.Step(1, 0.02f);
    o.transform.SetPosition({4, 2, 0});
    t.Step(1, 0.02f);
    // The step must take the new position from the transform and not write the old one back over
    // it.
    EXPECT_NEAR(o.transform.Position().x, 4, 1e-4);
    ASSERT_NE(Physics2D::Of(t.scene).OverlapPoint({4, 2}), nullptr);
    EXPECT_EQ(Physics2D::Of(t.scene).OverlapPoint({0, 0}), nullptr);
}

TEST(Physics2D, TriggerContactsEnterStayAndExitOnBothSides) {
    std::vector<std::string> log;
    TestScene t;
    auto& place = t.scene.CreateObject("place");
    place.AddComponent<BoxCollider2D>().isTrigger = true;
    place.AddComponent<TriggerLog>(log);

    auto& item = t.scene.CreateObject("item");
    item.transform.SetPosition({5, 0, 0});
    auto& rb = item.AddComponent<Rigidbody2D>();
    // Kinematic, so gravity leaves the item alone and only the positions set here bring it into
    // contact.
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    item.AddComponent<CircleCollider2D>().isTrigger = true;
    item.AddComponent<TriggerLog>(log);

    t.Step(1, 0.02f);
    EXPECT_TRUE(log.empty());
    item.transform.SetPosition({0.2f, 0, 0});
    t.Step(1, 0.02f);
    EXPECT_EQ(Count(log, "place enter item"), 1);
    EXPECT_EQ(Count(log, "item enter place"), 1);
    t.Step(2, 0.02f);
    // The step that reports enter reports no stay, so the two steps after it give exactly two.
    EXPECT_EQ(Count(log, "place stay item"), 2);
    EXPECT_EQ(Count(log, "place enter item"), 1);
    item.transform.SetPosition({5, 0, 0});
    t.Step(1, 0.02f);
    EXPECT_EQ(Count(log, "place exit item"), 1);
    EXPECT_EQ(Count(log, "item exit place"), 1);

    // Starts the counts afresh; the exit already logged above would otherwise make the last count
    // 2.
    log.clear();
    item.transform.SetPosition({0, 0, 0});
    t.Step(1, 0.02f);
    // The shapes still overlap here, so the exit can only come from the collider being switched
    // off.
    place.GetComponent<BoxCollider2D>()->SetEnabled(false);
    t.Step(1, 0.02f);
    EXPECT_EQ(Count(log, "item exit place"), 1) << "a collider switched off ends its contacts";
}

TEST(Physics2D, CollidersWithoutAnyBodyNeverTrigger) {
    std::vector<std::string> log;
    TestScene t;
    auto& a = t.scene.CreateObject("a");
    a.AddComponent<BoxCollider2D>().isTrigger = true;
    a.AddComponent<TriggerLog>(log);
    auto& b = t.scene.CreateObject("b");
    b.AddComponent<BoxCollider2D>();
    // Both boxes sit at the same place and one is a trigger, so the missing Rigidbody2D is what
    // keeps the log empty.
    t.Step(3, 0.02f);
    EXPECT_TRUE(log.empty());
}

TEST(Physics2D, AHandlerMayDestroyTheOtherSide) {
    TestScene t;
    // Destroys the other object from inside the callback, while the contacts of that step are
    // still being handed out.
    struct Eater : Component {
        void OnTriggerEnter2D(Collider2D& o) override { GetScene().Destroy(o.GetObject()); }
    };
    auto& mouth = t.scene.CreateObject("mouth");
    mouth.AddComponent<CircleCollider2D>().isTrigger = true;
    mouth.AddComponent<Eater>();
    auto& food = t.scene.CreateObject("food");
    // Without gravity the food stays where it overlaps the mouth.
    food.AddComponent<Rigidbody2D>().SetGravityScale(0);
    food.AddComponent<CircleCollider2D>();
    // Tests false once its object is gone, where a plain reference would dangle.
    Handle<SceneObject> foodHandle(food);
    t.Step(3, 0.02f);
    EXPECT_FALSE(foodHandle);
}

TEST(Physics2D, ACollidersOnAChildMovesWithTheParentsBody) {
    TestScene t;
    auto& parent = t.scene.CreateObject("parent");
    auto& rb = parent.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    auto& child = t.scene.CreateObject("child", &parent.transform);
    child.transform.SetLocalPosition({2, 0, 0});
    // Half a unit wide around (2, 0), the box covers x 1.75 to 2.25, well away from the parent's
    // own position.
    child.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    t.Step(1, 0.02f);
    auto& physics = Physics2D::Of(t.scene);
    ASSERT_FALSE(physics.OverlapPointAll({2, 0}).empty());
    rb.SetVelocity({0, 10});
    // Ten steps of 0.02 at speed 10 move the parent by 2, and the child's box with it, so the old
    // place must be empty.
    t.Step(10, 0.02f);
    EXPECT_NEAR(child.transform.Position().y, 2, 0.05f);
    EXPECT_FALSE(physics.OverlapCircleAll({2, 2}, 0.1f).empty());
    EXPECT_FALSE(physics.OverlapBoxAll({2, 2}, {0.2f, 0.2f}, 45).empty());
    EXPECT_TRUE(physics.OverlapCircleAll({2, 0}, 0.1f).empty());
}

TEST(Physics2D, ShapesWithoutAreaAreIgnoredWithAWarning) {
    TestScene t;
    auto& o = t.scene.CreateObject("flat");
    o.AddComponent<BoxCollider2D>().size = {0, 1};
    auto& poly = t.scene.CreateObject("line").AddComponent<PolygonCollider2D>();
    // The points lie on one line, so the outline has no area even though its bounds do.
    poly.points = {{0, 0}, {1, 1}, {2, 2}};
    auto& concave = t.scene.CreateObject("concave").AddComponent<PolygonCollider2D>();
    // The third point dents the right side inwards to (1, 0.5), which makes the outline concave.
    concave.points = {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}};
    concave.GetObject().transform.SetPosition({10, 0, 0});
    t.Step(1, 0.02f);
    EXPECT_TRUE(t.log.Contains(Log::Level::Warning, "box collider on 'flat' has no area"));
    EXPECT_TRUE(t.log.Contains(Log::Level::Warning, "polygon collider on 'line' has no area"));
    EXPECT_TRUE(t.log.Contains(Log::Level::Warning, "'concave' is not a convex outline"));
    // In the shape's own coordinates the point is (1, 1.8), within bounds that run from 0 to 2
    // both ways.
    EXPECT_NE(Physics2D::Of(t.scene).OverlapPoint({11, 1.8f}), nullptr) << "a concave outline falls back to its bounds";
}
