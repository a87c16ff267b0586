// Strands with broken values or missing parts still rebuild, and never into an
// undefined vertex.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "HairWorld.h"
#include "engine/MeshRenderer.h"

using game::HairScript;
using hairtest::AllFinite;
using hairtest::HairWorld;

namespace {

// Spoils one value or removes one part of a working strand, asks for a rebuild with Refresh and
// steps the scene so that it happens. Meshes must stay finite, and a missing part must not stop
// the work that does not need it. The damage is mostly done after loading, so it reaches the
// rebuild directly.
struct BadCase {
    const char* name;
    engine::Vector3 root;
    std::function<void(HairScript&)> spoil;
};

class StrandBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(StrandBadInput, RebuildsWithoutUndefinedVertices) {
    const BadCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand(c.root, [](HairScript& h) { h.length = 3; });
    c.spoil(s);
    s.Refresh(false, false);
    w.t.Step(3);
    for (const auto* filter : {&s.baseMF, &s.shadowMF, &s.HighLightMF, &s.solidMF})
        EXPECT_TRUE(AllFinite(*(*filter)->mesh));
    // This also rejects an undefined length, since no comparison with NaN is true; the strand must
    // have replaced it.
    EXPECT_GE(s.length, 0);
    EXPECT_TRUE(std::isfinite(s.GetCutSize({0.1f, 0.2f, 0})));
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Error, "Mesh"));
}

INSTANTIATE_TEST_SUITE_P(
    Strand, StrandBadInput,
    testing::Values(
        BadCase{"negativeLength", {0, 1, 0}, [](HairScript& s) { s.length = -4; }},
        BadCase{
            "undefinedLength", {0, 1, 0}, [](HairScript& s) { s.length = std::numeric_limits<float>::quiet_NaN(); }},
        BadCase{"hugeLength", {0, 1, 0}, [](HairScript& s) { s.length = 1e30f; }},
        BadCase{"zeroWidth", {0, 1, 0}, [](HairScript& s) { s.width = 0; }},
        BadCase{"coincidentPoints",
                {0, 1, 0},
                [](HairScript& s) {
                    // Points on one spot leave segments of zero length, which have no direction
                    // from which to derive the strand's sides.
                    s.controlPoints.assign(10, engine::Vector3{0.5f, 0.5f, 0});
                }},
        BadCase{"allPointsAtTheRoot", {0, 1, 0}, [](HairScript& s) { s.controlPoints.assign(10, engine::Vector3{}); }},
        BadCase{"rootAtTheHeadCentre", {0, 0, 0}, [](HairScript& s) { s.length = 5; }},
        BadCase{"noActivePoint", {0, 1, 0}, [](HairScript& s) { s.isShaved = true; }},
        BadCase{"tooManyActivePoints", {0, 1, 0}, [](HairScript& s) { s.nControlPointsActivated = 50; }},
        BadCase{"noCustomerWidth",
                {-2, 1, 0},
                [](HairScript& s) {
                    // UpdatePoso runs while the customer's width is still usable; the rebuild that
                    // follows then meets a width of 0.
                    s.UpdatePoso();
                    s.charScript->posMax = 0;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Strand, CutSizeThroughTwoPointsOnTheCutIsTheirMiddle) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 3; });
    s.controlPoints[0] = s.controlPoints[1] = {0, 1, 0};
    const engine::Vector3 onBoth = s.GetTransform().TransformPoint({0, 1, 0});
    // Both points are at distance 0 from the cut, so the distances give no ratio for placing it
    // between them. The expected size is one and a half segments, less 0.1.
    EXPECT_NEAR(s.GetCutSize(onBoth), 1.5f * s.SegmentLength() - 0.1f, 1e-5f);
}

TEST(Strand, WithoutASolidLayerTheOtherThreeAreBuilt) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [&](HairScript& h) {
        w.t.scene.Destroy(*h.solid);
        // The handle is cleared along with the object, so the strand sees a layer that is absent.
        h.solid.Reset();
    });
    s.length = 3;
    s.Refresh(false, false);
    w.t.Step(3);
    // 16 pairs of side vertices and 2 more make 34, the same for the base and the highlight.
    EXPECT_EQ(s.baseMF->mesh->VertexCount(), 2 * 16 + 2);
    EXPECT_EQ(s.HighLightMF->mesh->VertexCount(), 2 * 16 + 2);
}

TEST(Strand, WithoutABaseMeshFilterTheRestOfTheRebuildRuns) {
    HairWorld w;
    HairScript& s = w.LoadedStrand(
        {0, 1, 0}, [&](HairScript& h) { w.t.scene.Destroy(*h.hairBase->GetComponent<engine::MeshFilter>()); });
    // The strand starts without its base filter before the new values are set, so these reach it
    // through Refresh.
    w.t.Step();
    s.length = 5;
    s.isBehindCharacter = true;
    s.Refresh(false, false);
    w.t.Step(3);
    EXPECT_EQ(s.nControlPointsActivated, 5);
    // The flag arriving at the layer sort, like the 5 active points for length 5, shows that the
    // rebuild went on past the missing mesh.
    EXPECT_TRUE(s.baseLS->isBehindCharacter);
    EXPECT_TRUE(s.refreshedLastFrame || !s.refreshCollider);
    EXPECT_EQ(s.shadowMF->mesh->VertexCount(), 26) << "no mesh is built without the base one";
}

}  // namespace
