// The strand's ribbon: how many vertices it has, where the stubble square lies,
// where each layer reads the atlas, mirroring, visibility and the upload order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HairWorld.h"
#include "game/hair/HairAtlas.h"

using game::HairLayer;
using game::HairScript;
using hairtest::HairWorld;
using hairtest::MeshOf;
using Style = HairScript::HairStyle;

namespace {

// A length or stubble state with the size of mesh it should give. The index count follows from the
// vertices: they come in pairs, each gap between two pairs is a quad, and a quad takes six
// indices.
struct CountCase {
    const char* name;
    float length;
    bool stubble;
    int vertices;
    int indices;
    int activePoints;
};

class StrandVertexCount : public testing::TestWithParam<CountCase> {};

TEST_P(StrandVertexCount, FollowsTheLength) {
    const CountCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [&](HairScript& h) {
        h.length = c.length;
        h.isStubble = c.stubble;
    });
    // All four layers are checked, as they share one ribbon and differ only in what they draw on
    // it.
    for (const auto* filter : {&s.baseMF, &s.shadowMF, &s.HighLightMF, &s.solidMF}) {
        EXPECT_EQ(MeshOf(*filter).VertexCount(), c.vertices);
        EXPECT_EQ(static_cast<int>(MeshOf(*filter).Triangles().size()), c.indices);
    }
    EXPECT_EQ(s.nControlPointsActivated, c.activePoints);
}

// For length 1, 26 vertices make 13 pairs, 12 quads and 72 indices. Past ten control points the
// ribbon still grows, to 102 vertices at length 20, while the points stay at 10. Stubble is one
// quad and uses no points.
INSTANTIATE_TEST_SUITE_P(
    Strand, StrandVertexCount,
    testing::Values(CountCase{"fresh", 1, false, 26, 72, 1}, CountCase{"none", 0, false, 22, 60, 1},
                    CountCase{"short", 1.49f, false, 26, 72, 1}, CountCase{"two", 2.4f, false, 30, 84, 2},
                    CountCase{"long", 9.5f, false, 60, 174, 10}, CountCase{"past", 20, false, 102, 300, 10},
                    CountCase{"stubble", 4, true, 4, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Strand, StubbleIsASquareAroundTheRoot) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.isStubble = true; });
    const auto& v = MeshOf(s.baseMF).Vertices();
    ASSERT_EQ(v.size(), 4u);
    // Half the side of the square, which is therefore two thirds of wf wide. A width of zero would
    // let all corners match at the root, so it is ruled out next.
    const float h = s.wf / 3;
    EXPECT_GT(s.wf, 0);
    EXPECT_EQ(v[0], (engine::Vector3{-h, -h, 0}));
    EXPECT_EQ(v[1], (engine::Vector3{-h, h, 0}));
    EXPECT_EQ(v[2], (engine::Vector3{h, -h, 0}));
    EXPECT_EQ(v[3], (engine::Vector3{h, h, 0}));
    // The stubble layer shows the whole stubble texture.
    const auto& uv = MeshOf(s.baseMF).UV();
    EXPECT_EQ(uv[0], (engine::Vector2{0, 0}));
    EXPECT_EQ(uv[3], (engine::Vector2{1, 1}));
    EXPECT_EQ(s.baseRenderer->material, w.manager->stubbleMaterial);
}

// One lookup: a coordinate within a single layer, with x running from root to tip and y from the
// top of its row to the bottom, and the place in the atlas where it should land.
struct AtlasCase {
    const char* name;
    Style style;
    HairLayer layer;
    bool clone;
    float remaining;
    engine::Vector2 raw;
    engine::Vector2 expected;
};

class StrandAtlas : public testing::TestWithParam<AtlasCase> {};

TEST_P(StrandAtlas, MapsTheLayerToItsRow) {
    const AtlasCase& c = GetParam();
    // Map needs only its arguments, so the layout can be tested without building a strand.
    engine::Vector2 uv = game::HairAtlas::Map(c.raw, c.style, c.layer, c.clone, c.remaining);
    EXPECT_NEAR(uv.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(uv.y, c.expected.y, 1e-6f);
}

// Each style takes a quarter of the height, split into base, highlight, shadow and solid rows of
// 1/16, and half of the width; braided2 uses the right half. Some rows are moved by a few
// thousandths, and differently for cut pieces. A cut piece shows only the tip end of the column:
// with 0.25 remaining, x runs from 0.25 to 0.5, so 0.5 maps to 0.375. In the right half the same
// piece runs from 0.75 to 1.
INSTANTIATE_TEST_SUITE_P(
    Strand, StrandAtlas,
    testing::Values(
        AtlasCase{"straightBaseTip", Style::straight, HairLayer::Base, false, 1, {1, 1}, {0.5f, 0.9375f}},
        AtlasCase{"straightShadow", Style::straight, HairLayer::Shadow, false, 1, {0, 0}, {0, 0.875f}},
        AtlasCase{"straightSolid", Style::straight, HairLayer::Solid, false, 1, {0, 0}, {0, 0.8125f}},
        AtlasCase{"straightHighlight", Style::straight, HairLayer::Highlight, false, 1, {0, 1}, {0, 0.886f}},
        AtlasCase{"straightHighlightCut", Style::straight, HairLayer::Highlight, true, 0.5f, {1, 1}, {0.5f, 0.872f}},
        AtlasCase{"curlyBase", Style::curly, HairLayer::Base, false, 1, {0, 0}, {0, 0.75f}},
        AtlasCase{"curlyBaseCut", Style::curly, HairLayer::Base, true, 0.5f, {0, 0}, {0, 0.752f}},
        AtlasCase{"curlyShadow", Style::curly, HairLayer::Shadow, false, 1, {0, 0}, {0, 0.627f}},
        AtlasCase{"curlyShadowCut", Style::curly, HairLayer::Shadow, true, 0.5f, {0, 0}, {0, 0.625f}},
        AtlasCase{"curlyHighlight", Style::curly, HairLayer::Highlight, false, 1, {0, 0}, {0, 0.6875f}},
        AtlasCase{"wavyHighlight", Style::wavy, HairLayer::Highlight, false, 1, {0, 0}, {0, 0.4375f}},
        AtlasCase{"braidedSolidBottom", Style::braided, HairLayer::Solid, false, 1, {0, 1}, {0, 0}},
        AtlasCase{"braided2Base", Style::braided2, HairLayer::Base, false, 1, {1, 0}, {1, 1}},
        AtlasCase{"braided2CutRoot", Style::braided2, HairLayer::Base, true, 0.25f, {0, 0}, {0.75f, 1}},
        AtlasCase{"braided2CutTip", Style::braided2, HairLayer::Base, true, 0.25f, {1, 0}, {1, 1}},
        AtlasCase{"straightCutHalf", Style::straight, HairLayer::Base, true, 0.25f, {0.5f, 0}, {0.375f, 1}},
        AtlasCase{
            "ponytailWearsStraightRows", Style::rubberBand, HairLayer::Shadow, false, 1, {1, 1}, {0.5f, 0.8125f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each layer object's mesh reads that layer's rows of the atlas: the root pair of
// a straight strand sits at the top of the layer's row, the tip of the base row
// at its far right.
struct LayerCase {
    const char* name;
    HairLayer layer;
    // Pointers to members let one test compare what Layer returns with the separately named
    // fields, so that a layer wired to the wrong object or filter is caught.
    engine::Handle<engine::SceneObject> HairScript::*object;
    engine::Handle<engine::MeshFilter> HairScript::*filter;
    float rootV;
};

class StrandLayers : public testing::TestWithParam<LayerCase> {};

TEST_P(StrandLayers, EachLayerObjectDrawsItsOwnAtlasRow) {
    const LayerCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        // With mirroring on, the first vertex of each pair would read the bottom of the row, and
        // the check on the root's v would fail.
        h.mirrored = false;
        h.length = 2.4f;
    });
    EXPECT_EQ(s.Layer(c.layer).object.Get(), (s.*c.object).Get());
    ASSERT_EQ(s.Layer(c.layer).filter.Get(), (s.*c.filter).Get());
    // The filter must sit on the layer's own object; otherwise the right mesh would be drawn with
    // another layer's renderer.
    EXPECT_EQ((s.*c.filter)->GetObject().name, (s.*c.object)->name);
    const auto& uv = MeshOf(s.*c.filter).UV();
    ASSERT_FALSE(uv.empty());
    EXPECT_NEAR(uv.front().y, c.rootV, 1e-6f);
    EXPECT_NEAR(uv.back().x, 0.5f, 1e-6f) << "the tip reaches the end of the column";
}

// The root values step down by 1/16 from one row to the next: 1, 0.875 and 0.8125 for base, shadow
// and solid. The highlight starts slightly inside its row, at 0.936 instead of 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Strand, StrandLayers,
    testing::Values(LayerCase{"base", HairLayer::Base, &HairScript::hairBase, &HairScript::baseMF, 1},
                    LayerCase{"highlight", HairLayer::Highlight, &HairScript::hairHighlight, &HairScript::HighLightMF,
                              0.936f},
                    LayerCase{"shadow", HairLayer::Shadow, &HairScript::hairShadow, &HairScript::shadowMF, 0.875f},
                    LayerCase{"solid", HairLayer::Solid, &HairScript::solid, &HairScript::solidMF, 0.8125f}),
    [](const auto& info) { return std::string(info.param.name); });

// A ponytail is straight hair gathered in a band: the straight rows of the
// atlas, on a ribbon pinched at the root, fullest near the top, thinner at the tip.
TEST(Strand, PonytailIsStraightHairGatheredAtItsRoot) {
    HairWorld w;
    // The return type is written out because a deduced one would drop the reference and return a
    // copy of the strand.
    auto make = [&](Style style) -> HairScript& {
        return w.LoadedStrand({0, 1, 0}, [style](HairScript& h) {
            h.hairStyle = style;
            h.mirrored = false;
            // The same width for both styles, so that the differences measured below come from the
            // style alone.
            h.width = 1;
            h.length = 7.5f;
        });
    };
    HairScript& straight = make(Style::straight);
    HairScript& ponytail = make(Style::rubberBand);
    // Exact equality also means that both ribbons have the same number of vertices, so a pair
    // index means the same place along either strand.
    for (HairLayer layer : game::kHairLayers)
        EXPECT_EQ(MeshOf(ponytail.Layer(layer).filter).UV(), MeshOf(straight.Layer(layer).filter).UV());
    const auto& v = MeshOf(ponytail.baseMF).Vertices();
    // The two vertices of a pair lie on opposite edges of the ribbon, so the distance between them
    // is its width there. Pair 0 is at the root and the last one at the tip.
    const auto width = [&v](std::size_t pair) { return engine::Vector3::Distance(v[2 * pair], v[2 * pair + 1]); };
    const std::size_t pairs = v.size() / 2;
    const float plain = engine::Vector3::Distance(MeshOf(straight.baseMF).Vertices()[pairs],
                                                  MeshOf(straight.baseMF).Vertices()[pairs + 1]);
    EXPECT_LT(width(0), 0.5f * plain) << "gathered in the band";
    EXPECT_GT(width(pairs / 3), 1.3f * plain) << "full below the band";
    EXPECT_LT(width(pairs - 1), width(pairs / 3)) << "thinner towards the tip";
}

// A strand rebuilt again and again, then changed, draws exactly as a strand made
// with the change from the start: a rebuild never keeps texture coordinates or
// triangles that no longer fit, nor what someone else wrote into its meshes.
struct RelayoutCase {
    // A named change, applied both to a strand that has been drawn before and to one still being
    // set up, so it must work in either state.
    const char* name;
    std::function<void(HairScript&)> change;
};

class StrandRelayout : public testing::TestWithParam<RelayoutCase> {};

TEST_P(StrandRelayout, DrawsAsAStrandMadeThatWay) {
    const RelayoutCase& c = GetParam();
    HairWorld w;
    // Shared by both strands; mirroring and brightness are fixed so that only the change under
    // test can separate the meshes.
    auto setup = [](HairScript& h) {
        h.length = 5;
        h.mirrored = false;
        h.brightnessOffset = 0;
    };
    HairScript& used = w.LoadedStrand({0, 1, 0}, setup);
    // Several rebuilds without any change, so that whatever a strand keeps between rebuilds is in
    // place before the change arrives.
    for (int i = 0; i < 3; ++i) used.Refresh(true, false);
    c.change(used);
    used.Refresh(true, false);
    // Here the change runs during setup, before the strand is first built with it. The used strand
    // must reach the same result from an existing mesh, including points grown from length 5 to 8.
    HairScript& fresh = w.LoadedStrand({0, 1, 0}, [&](HairScript& h) {
        setup(h);
        c.change(h);
    });
    // The fresh strand gets one more rebuild as well, as the used one did after its change. Both
    // pass true, so no jitter enters the exact comparisons.
    fresh.Refresh(true, false);
    for (HairLayer layer : game::kHairLayers) {
        SCOPED_TRACE(static_cast<int>(layer));
        const engine::Mesh& a = MeshOf(used.Layer(layer).filter);
        const engine::Mesh& b = MeshOf(fresh.Layer(layer).filter);
        EXPECT_EQ(a.Vertices(), b.Vertices());
        EXPECT_EQ(a.UV(), b.UV());
        EXPECT_EQ(a.Colors(), b.Colors());
        EXPECT_EQ(a.Triangles(), b.Triangles());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strand, StrandRelayout,
    testing::Values(RelayoutCase{"curled", [](HairScript& h) { h.hairStyle = Style::curly; }},
                    RelayoutCase{"braided2", [](HairScript& h) { h.hairStyle = Style::braided2; }},
                    RelayoutCase{"mirrored", [](HairScript& h) { h.mirrored = true; }},
                    RelayoutCase{"longer", [](HairScript& h) { h.length = 8; }},
                    RelayoutCase{"shorter", [](HairScript& h) { h.length = 2; }},
                    RelayoutCase{"stubble", [](HairScript& h) { h.isStubble = true; }},
                    RelayoutCase{"cutPiece",
                                 [](HairScript& h) {
                                     h.isClone = true;
                                     // Shortens the part of the texture that a cut piece shows, so
                                     // kept texture coordinates would be wrong even though the
                                     // number of vertices stays the same.
                                     h.remainingSize = 0.4f;
                                 }},
                    RelayoutCase{"meshClearedByAnother", [](HairScript& h) { h.HighLightMF->mesh->Clear(); }},
                    RelayoutCase{"uvRewrittenByAnother",
                                 [](HairScript& h) {
                                     // Replaces the coordinates with zeros without changing their
                                     // number. A rebuild that compared only vertex counts would
                                     // take them for its own and keep them.
                                     engine::Mesh& mesh = *h.shadowMF->mesh;
                                     // During the fresh strand's setup the mesh can still be
                                     // empty, and then there is nothing to overwrite.
                                     if (mesh.VertexCount() > 0) {
                                         // The result is checked because a refused write would
                                         // leave the old coordinates in place and the case would
                                         // prove nothing.
                                         EXPECT_TRUE(mesh.SetUV(std::vector<engine::Vector2>(
                                             static_cast<std::size_t>(mesh.VertexCount()), engine::Vector2{})));
                                     }
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Strand, MirroredStrandSwapsTheRowsInEveryPair) {
    HairWorld w;
    HairScript& plain = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.mirrored = false; });
    HairScript& mirrored = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.mirrored = true; });
    const auto& a = MeshOf(plain.baseMF).UV();
    const auto& b = MeshOf(mirrored.baseMF).UV();
    ASSERT_EQ(a.size(), b.size());
    // Vertices 2 * pair and 2 * pair + 1 share a place along the strand and read the top and
    // bottom of the base row, 1 and 0.9375. Mirroring exchanges the two, which flips the texture
    // across the ribbon without moving a vertex.
    for (std::size_t pair = 0; 2 * pair + 1 < a.size(); ++pair) {
        EXPECT_FLOAT_EQ(a[2 * pair].y, 1.0f) << "pair " << pair;
        EXPECT_FLOAT_EQ(a[2 * pair + 1].y, 0.9375f) << "pair " << pair;
        EXPECT_EQ(b[2 * pair], a[2 * pair + 1]) << "pair " << pair;
        EXPECT_EQ(b[2 * pair + 1], a[2 * pair]) << "pair " << pair;
    }
}

TEST(Strand, RibbonRunsAlongTheChainSetBackByTheInset) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 5; });
    const auto& v = MeshOf(s.baseMF).Vertices();
    // A straight strand pointing up: pairs straddle x = 0; the last pair sits at
    // the tip pulled back by smoothing (towards its three inner neighbours, 5/19
    // apart) and set back by the inset.
    const float inset = s.pivotRate * 1.25f;
    const float step = 5.0f / 19;
    // A weighted mean of the tip and its three neighbours with weights 1, 1/2, 1/4 and 1/6. With a
    // step of about 0.263 it comes to about 4.794 instead of 5. Changing the smoothing weights or
    // the spacing of the pairs changes this value.
    const float smoothedTip =
        (5 + (5 - step) * 0.5f + (5 - 2 * step) * 0.25f + (5 - 3 * step) / 6) / (1 + 0.5f + 0.25f + 1.0f / 6);
    const auto& tipLeft = v[v.size() - 2];
    const auto& tipRight = v[v.size() - 1];
    EXPECT_NEAR((tipLeft.x + tipRight.x) / 2, 0, 1e-4f);
    EXPECT_NEAR(tipLeft.y, smoothedTip - inset, 1e-4f);
    // Despite the names, the first vertex of the pair has the greater x: the second lies on the
    // side of the normal, which points to -x here.
    EXPECT_NEAR(tipRight.x - tipLeft.x, -s.wfb, 1e-4f) << "the normal of (0, 1) is (-1, 0)";
    // The root pair is not smoothed; only the inset moves it.
    EXPECT_NEAR(v[0].y, -inset, 1e-5f);
}

// A combination of states with what should be drawn. The base is listed apart because it alone can
// show stubble and because its object changes layer when shaved.
struct VisibilityCase {
    const char* name;
    bool shaved, stubble;
    int row;
    bool facial, moustache;
    bool baseShown, othersShown;
    int baseLayer;
};

class StrandVisibility : public testing::TestWithParam<VisibilityCase> {};

TEST_P(StrandVisibility, FollowsTheState) {
    const VisibilityCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    s.isShaved = c.shaved;
    s.isStubble = c.stubble;
    s.row = c.row;
    s.isFacialHair = c.facial;
    s.isBajusz = c.moustache;
    // The fields were changed after loading, so nothing on screen follows them until this rebuild
    // applies them.
    s.Refresh(true, false);
    EXPECT_EQ(s.baseRenderer->IsEnabled(), c.baseShown);
    for (const auto* r : {&s.shadowRenderer, &s.highLightRenderer, &s.solidRenderer})
        EXPECT_EQ((*r)->IsEnabled(), c.othersShown);
    EXPECT_EQ(s.hairBase->layer, c.baseLayer);
}

// Stubble is drawn by the base layer alone, and the first row of the scalp leaves it out. A beard
// shows it in the first row too, but a moustache, although facial hair, follows the scalp's rule.
// Shaving hides all four layers and also moves the base to the Shaved layer.
INSTANTIATE_TEST_SUITE_P(
    Strand, StrandVisibility,
    testing::Values(VisibilityCase{"drawn", false, false, 0, false, false, true, true, engine::Layers::Default},
                    VisibilityCase{"shaved", true, false, 2, false, false, false, false, engine::Layers::Shaved},
                    VisibilityCase{"scalpStubbleHairline", false, true, 0, false, false, false, false, 0},
                    VisibilityCase{"scalpStubbleInside", false, true, 1, false, false, true, false, 0},
                    VisibilityCase{"beardStubbleFirstRow", false, true, 0, true, false, true, false, 0},
                    VisibilityCase{"moustacheStubbleFirstRow", false, true, 0, true, true, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Strand, ShavingMovesTheBaseOutOfReachAndGrowingBringsItBack) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    s.isShaved = true;
    s.Refresh(false, false);
    EXPECT_EQ(s.hairBase->layer, engine::Layers::Shaved);
    EXPECT_EQ(s.nControlPointsActivated, 0);
    // Clearing the flag is enough to bring the strand back, because the length was not touched by
    // shaving; the rebuild must undo the layer, the renderer and the missing points together.
    s.isShaved = false;
    s.Refresh(false, false);
    EXPECT_EQ(s.hairBase->layer, engine::Layers::Default);
    EXPECT_TRUE(s.baseRenderer->IsEnabled());
}

TEST(Strand, ShrinkingAndGrowingNeverLeaveAnIndexPastTheVertices) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 9.5f; });
    // Starting from 9.5, the sequence shrinks, grows, drops to the four-vertex stubble square and
    // grows back into a ribbon. Every change of size risks triangles of the longer mesh meeting
    // the vertices of the shorter one.
    for (float length : {1.0f, 9.5f, 0.0f, 4.0f}) {
        s.length = length;
        s.isStubble = length == 0;
        s.Refresh(false, false);
        for (const auto* filter : {&s.baseMF, &s.shadowMF, &s.HighLightMF, &s.solidMF}) {
            const engine::Mesh& m = MeshOf(*filter);
            int highest = *std::max_element(m.Triangles().begin(), m.Triangles().end());
            EXPECT_LT(highest, m.VertexCount());
            // Coordinates and colours have to match the vertices one to one after each change, not
            // just at the end.
            EXPECT_EQ(m.UV().size(), m.Vertices().size());
            EXPECT_EQ(m.Colors().size(), m.Vertices().size());
        }
    }
    // The loop sees only the finished meshes. An upload refused on the way, as when vertices
    // shrink before the triangles do, would show up only in the log.
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Error, "Mesh")) << "no upload was refused";
}

TEST(Strand, MeshColoursFollowTheControlPointColours) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        // Length 2.4 gives two control points but only entry 0 gets a colour, so the last vertex
        // can have the right one only if the new point inherited it.
        h.length = 2.4f;
        h.colorsBase[0] = {1, 0, 0, 1};
        h.colorsShadow[0] = {0, 1, 0, 1};
        h.colorsHighlight[0] = {0, 0, 1, 1};
    });
    const auto& base = MeshOf(s.baseMF).Colors();
    EXPECT_EQ(base.front(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(MeshOf(s.shadowMF).Colors().front(), (engine::Color{0, 1, 0, 1}));
    // There is no colour array for the solid layer here: it must match the shadow's vertex colours
    // exactly, so a change to one has to reach both.
    EXPECT_EQ(MeshOf(s.solidMF).Colors(), MeshOf(s.shadowMF).Colors()) << "solid takes the shadow colours";
    EXPECT_EQ(MeshOf(s.HighLightMF).Colors().back(), (engine::Color{0, 0, 1, 1}))
        << "point 1 took point 0's colours when it was grown";
}

}  // namespace
