// Particle emitters: how many particles come out, when emission stops, and how
// force fields, wind and gravity push them; replayable with a fixed seed.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/QualitySettings.h"
#include "engine/render/ForceField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindZone.h"
#include "support/TestScene.h"

using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Particles start at rest and live ten seconds, longer than the tests that keep this lifetime run,
// so a count changes only by emission and a velocity only by the forces a test adds. The returned
// reference points into the scene, so the TestScene must outlive it.
ParticleSystem& Emitter(testsupport::TestScene& t, const char* name = "emitter") {
    auto& ps = t.scene.CreateObject(name).AddComponent<ParticleSystem>();
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.simulationSpace = engine::SimulationSpace::World;
    return ps;
}

TEST(ParticleSystem, EmitsItsRateWhilePlayingAndEmissionIsOn) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.rateOverTime = 30;
    t.Step(60);  // one second
    EXPECT_EQ(ps.ParticleCount(), 30);
    ps.emissionEnabled = false;  // the tools' switch: nothing new, still playing
    t.Step(60);
    EXPECT_EQ(ps.ParticleCount(), 30);
    EXPECT_TRUE(ps.IsPlaying());
    // Switched back on first, so that the zero rate alone has to hold the count at 30.
    ps.emissionEnabled = true;
    ps.rateOverTime = 0;  // "emission rate over time to 0"
    t.Step(30);
    EXPECT_EQ(ps.ParticleCount(), 30);
}

TEST(ParticleSystem, TheLowQualityLevelPoursHalfAsManyButEmitsWhatIsAskedFor) {
    struct Case {
        int level, poured;
    } cases[] = {{engine::QualitySettings::kLowest, 15}, {engine::QualitySettings::kHighest, 30}};
    // Each level gets a scene of its own, with the level set before the emitter is added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        testsupport::TestScene t;
        engine::QualitySettings::Of(t.scene).SetQualityLevel(c.level, true);
        auto& ps = Emitter(t);
        ps.rateOverTime = 30;
        t.Step(60);
        EXPECT_EQ(ps.ParticleCount(), c.poured);
        // Foam and cream are emitted at once and are the game's state: never cut.
        ps.Emit(40);
        EXPECT_EQ(ps.ParticleCount(), c.poured + 40);
    }
}

TEST(ParticleSystem, StopKeepsFlyingParticlesUntilTheyDieThenStopsPlaying) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.startLifetime = 0.5f;
    ps.rateOverTime = 20;
    t.Step(30);
    // Half a second at 20 per second gives 10, and none has yet outlived its 0.5 second lifetime.
    ASSERT_EQ(ps.ParticleCount(), 10);
    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    // One step more than the lifetime's 30, so that even a particle born in the last step before
    // Stop is gone.
    t.Step(31);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    t.Step(6);
    EXPECT_EQ(ps.ParticleCount(), 2);
    // With true the live particles go at once: the checks below pass without another step.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, ANonLoopingSystemEmitsForItsDurationOnly) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.looping = false;
    ps.duration = 0.5f;
    ps.rateOverTime = 10;
    // Two seconds, four times the duration: only the first half second emits, 10 * 0.5 = 5, and
    // the long lifetime keeps those five to be counted.
    t.Step(120);
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_FALSE(ps.IsEmitting());
}

TEST(ParticleSystem, EmitAtAPointAppliesTheShapeAndWorksWithoutPlaying) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.playOnAwake = false;
    // Leaves the system stopped and empty, so that what follows comes from Emit alone.
    ps.Stop(true);
    ps.shape = engine::ParticleShape::Circle;
    ps.shapeRadius = 0.5f;
    ps.Emit({3, 4, 5}, 50);
    ASSERT_EQ(ps.ParticleCount(), 50);
    EXPECT_TRUE(ps.IsPlaying());
    bool spread = false;
    for (const auto& p : ps.Particles()) {
        EXPECT_LE((p.position - Vector3{3, 4, 5}).Magnitude(), 0.5f + 1e-4f);
        // One particle well away from the centre is enough to show that they were not all placed
        // on the point itself.
        spread = spread || (p.position - Vector3{3, 4, 5}).Magnitude() > 0.1f;
    }
    EXPECT_TRUE(spread);
    // With 50 alive there is room for only 10 of the next 20.
    ps.maxParticles = 60;
    ps.Emit(20);
    EXPECT_EQ(ps.ParticleCount(), 60);
}

TEST(ParticleSystem, ForceFieldsPushOnlyInsideTheirRangeAlongTheirTurnedDirection) {
    testsupport::TestScene t;
    auto& inside = Emitter(t, "inside");
    auto& outside = Emitter(t, "outside");
    for (auto* ps : {&inside, &outside}) {
        ps->rateOverTime = 0;
        ps->Emit(1);
    }
    outside.GetTransform().SetPosition({10, 0, 0});
    // The first particle was born at the origin, within the field's reach. It is cleared and
    // replaced by one at x = 10, far beyond the range of 2.
    outside.Stop(true);
    outside.Emit({10, 0, 0}, 1);
    auto& fieldObject = t.scene.CreateObject("shower");
    auto& field = fieldObject.AddComponent<engine::ForceField>();
    field.endRange = 2;
    field.directionZ = 1;
    fieldObject.transform.SetEulerAngles({90, 0, 0});  // local forward turned to point down the screen
    t.Step(60);
    // A copy, since the velocity is compared again after the field is switched off.
    Vector3 v = inside.Particles()[0].velocity;
    EXPECT_NEAR(v.y, -1, 0.02f);  // one second of 1 per second
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
    EXPECT_EQ(outside.Particles()[0].velocity, (Vector3{0, 0, 0}));
    field.directionZ = 0;  // switched off by the tool
    // Speed already gained is kept. The particle fell about 0.5 in the first second and falls
    // about 1 more here, so it is still inside the range of 2 and only the zero direction explains
    // the steady speed.
    t.Step(60);
    EXPECT_NEAR(inside.Particles()[0].velocity.y, v.y, 1e-3f);
}

TEST(ParticleSystem, WindAndGravityAccelerateTheParticles) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.rateOverTime = 0;
    ps.gravityModifier = 1;
    ps.Emit(1);
    auto& wind = t.scene.CreateObject("blowdryer").AddComponent<engine::WindZone>();
    wind.mode = engine::WindZoneMode::Spherical;
    wind.radius = 10;
    wind.windMain = 50;
    wind.GetTransform().SetPosition({-5, 0, 0});  // halfway out: half strength, blowing to +x
    // A single step of 0.1 second: half of 50 gives 25 * 0.1 = 2.5 along x, and gravity gives
    // -9.81 * 0.1 = -0.981 along y.
    t.Step(1, 0.1f);
    Vector3 v = ps.Particles()[0].velocity;
    EXPECT_NEAR(v.x, 2.5f, 0.05f);
    EXPECT_NEAR(v.y, -0.981f, 0.01f);
    wind.windMain = 0;
    t.Step(1, 0.1f);
    EXPECT_NEAR(ps.Particles()[0].velocity.x, v.x, 1e-4f);
}

TEST(ParticleSystem, AFixedSeedReplaysTheSameParticles) {
    // Each call builds a new scene from the same seed and flattens its particles into x, y and
    // size, in their stored order, so a change of order also counts as a difference.
    auto run = [] {
        testsupport::TestScene t(77);
        auto& ps = Emitter(t);
        ps.shape = engine::ParticleShape::Box;
        ps.shapeBox = {2, 1};
        ps.startSpeed = {1, 3};
        ps.startSize = {0.1f, 0.4f};
        ps.rateOverTime = 50;
        t.Step(20);
        std::vector<float> out;
        for (const auto& p : ps.Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return out;
    };
    auto a = run();
    // Two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(a.empty());
    // Exact equality, with no tolerance: a replay must give the very same floats.
    EXPECT_EQ(a, run());
}

TEST(ParticleSystem, DrawsOneSpritePerParticleAtItsSortingOrder) {
    testsupport::TestScene t;
    auto& ps = Emitter(t);
    ps.rateOverTime = 0;
    ps.sortingOrder = 13000;
    // All three lie on the same point and must still give three separate items.
    ps.Emit({1, 2, 0}, 3);
    auto& camera = t.scene.CreateObject("camera").AddComponent<engine::Camera>();
    engine::DrawList list;
    ps.CollectDraws(list, camera);
    // Stops the test here on a wrong count, before the first item is read.
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].sortingOrder, 13000);
    EXPECT_TRUE(list.Items()[0].texture);
}

}  // namespace
