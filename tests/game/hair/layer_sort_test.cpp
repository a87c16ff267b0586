// Draw order of strand layers and of props sorted by a reference point.
#include <gtest/gtest.h>

#include "HairWorld.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "game/hair/LayerSort.h"
#include "game/hair/depthsortobject.h"

using game::LayerSort;
using hairtest::HairWorld;

namespace {

// Checks the two ways of working out a draw order. LayerSort starts from a band chosen by the
// strand's flags, then adds a height term and the layer's offset; depthsortobject counts down from
// 10000 as its reference point rises, and passes the result to a sprite and a mask. Larger orders
// draw in front. Both are driven by setting fields and then running an update, so changes must be
// made before the update that should see them.
struct SortCase {
    const char* name;
    bool behind, stubble, facial, up;
    float y;
    int offset;
    int order;
    int band;
};

class LayerSortOrder : public testing::TestWithParam<SortCase> {};

TEST_P(LayerSortOrder, FollowsBandHeightAndFacing) {
    const SortCase& c = GetParam();
    HairWorld w;
    game::HairScript& s = w.LoadedStrand({0.7f, c.y, 0}, [&](game::HairScript& h) {
        h.isBehindCharacter = c.behind;
        h.isStubble = c.stubble;
        h.isFacialHair = c.facial;
    });
    LayerSort& sort = *s.baseLS;
    sort.offset = c.offset;
    sort.isUpFacing = c.up;
    // The update is called directly, so the offset and facing set just above are used with no
    // other frame in between.
    sort.LateUpdate();
    EXPECT_EQ(sort.calculatedSort, c.order);
    EXPECT_EQ(sort.sortingOrderBase, c.band);
    EXPECT_EQ(s.baseRenderer->sortingOrder, c.order);
}

// Height counts 1000 per unit, subtracted when facing up and added when facing down: 7500 - 300 +
// 2 = 7202 against 7500 + 300 + 2 = 7802. Strands behind the character subtract in both cases.
// Stubble ignores height, 110 + 3 = 113, and takes precedence over facial hair, as stubbleHigh
// shows.
INSTANTIATE_TEST_SUITE_P(Strand, LayerSortOrder,
                         testing::Values(SortCase{"scalpUp", false, false, false, true, 0.3f, 2, 7202, 7500},
                                         SortCase{"scalpDown", false, false, false, false, 0.3f, 2, 7802, 7500},
                                         SortCase{"back", true, false, false, false, 0.3f, 0, -5300, -5000},
                                         SortCase{"backIgnoresFacing", true, false, false, true, 0.3f, 0, -5300, -5000},
                                         SortCase{"stubbleLow", false, true, false, true, -2, 3, 113, 110},
                                         SortCase{"stubbleHigh", false, true, true, false, 4, 3, 113, 110},
                                         SortCase{"beardDown", false, false, true, false, -0.5f, 1, 4501, 5000},
                                         SortCase{"beardUp", false, false, true, true, -0.5f, 1, 5501, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerSort, TheTemplateOrdersTheFourLayersOfAStrand) {
    HairWorld w;
    game::HairScript& s = w.LoadedStrand({0, 1, 0});
    w.t.Step();
    const int solid = s.solidRenderer->sortingOrder, base = s.baseRenderer->sortingOrder;
    const int shadow = s.shadowRenderer->sortingOrder, highlight = s.highLightRenderer->sortingOrder;
    EXPECT_LT(solid, base);
    EXPECT_LT(base, shadow);
    EXPECT_LT(shadow, highlight);
}

struct PropWorld {
    // The scene must stay the first member: members are initialised in the order they are
    // declared, and all those below are created in it or on its objects.
    testsupport::TestScene t;
    engine::SceneObject& prop = t.scene.CreateObject("prop");
    engine::SceneObject& point = t.scene.CreateObject("point", &prop.transform);
    game::depthsortobject& sort = prop.AddComponent<game::depthsortobject>();
    engine::SpriteRenderer& sprite = prop.AddComponent<engine::SpriteRenderer>();
    engine::SpriteMask& mask = prop.AddComponent<engine::SpriteMask>();
    PropWorld() { sort.depthPoint = point; }
};

TEST(DepthSort, LowerPointsDrawInFront) {
    PropWorld p;
    p.point.transform.SetPosition({0, 1.234f, 0});
    p.t.Step();
    // 10000 - 1.234 * 100 is 9876.6, which rounds to 9877. The mask spans two orders to either
    // side so that it encloses the sprite.
    EXPECT_EQ(p.sort.sortingOrder, 9877);
    EXPECT_EQ(p.sprite.sortingOrder, 9877);
    EXPECT_EQ(p.mask.backSortingOrder, 9875);
    EXPECT_EQ(p.mask.frontSortingOrder, 9879);
    p.sort.alwaysOnTop = true;
    p.t.Step();
    EXPECT_EQ(p.sprite.sortingOrder, 19877);
    p.sort.alwaysOnTop = false;
    p.sort.elevation = 0.234f;
    p.sort.orderOffset = 5;
    p.t.Step();
    // Elevation is taken off the height first: 1.234 - 0.234 = 1, giving 10000 - 100, and the
    // offset of 5 is added to that.
    EXPECT_EQ(p.sprite.sortingOrder, 9905);
}

TEST(DepthSort, ATinyMoveDoesNotSortAgainButTheMaskFollowsEveryFrame) {
    PropWorld p;
    p.point.transform.SetPosition({0, 1.234f, 0});
    p.t.Step();
    p.sprite.sortingOrder = 1;  // would be overwritten by a recomputation
    p.point.transform.SetPosition({0, 1.234001f, 0});
    p.mask.frontSortingOrder = 0;
    p.t.Step();
    EXPECT_EQ(p.sprite.sortingOrder, 1);
    // The mask is set from the order the component remembers, 9877 + 2, not from the 1 written
    // into the sprite.
    EXPECT_EQ(p.mask.frontSortingOrder, 9879);
    p.point.transform.SetPosition({0, 2, 0});
    p.t.Step();
    EXPECT_EQ(p.sprite.sortingOrder, 9800);
}

TEST(DepthSort, APropAtTheOriginStillGetsItsOrder) {
    PropWorld p;
    p.t.Step();
    // A height of 0 gives the full 10000. The first frame must sort even though the point has not
    // moved from its default place.
    EXPECT_EQ(p.sprite.sortingOrder, 10000);
}

TEST(DepthSort, WithoutAPointItSaysSo) {
    PropWorld p;
    p.sort.depthPoint.Reset();
    p.t.Step();
    EXPECT_TRUE(p.t.log.Contains("prop: No depthpoint!"));
}

}  // namespace
