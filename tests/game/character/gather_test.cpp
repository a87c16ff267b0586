// Gathering a head of hair into save records and raw arrays: one slot per child
// of the four hair roots, in root then child order; colours as rounded bytes.
#include <gtest/gtest.h>

#include "CustomerWorld.h"
#include "game/character/StyleGather.h"

using game::HairScript;
using game::persistence::SaveData_HairStyle_Rev;
using game::persistence::SaveData_RawHairData;

namespace {

// Four bare roots without generators, so a test decides exactly which children each root has and
// in what order.
struct Roots : testsupport::TestScene {
    engine::TemplateRef strand = content::MakeHairStrandTemplate();
    std::array<engine::SceneObject*, 4> roots{};

    Roots() {
        for (int g = 0; g < 4; ++g) roots[g] = &scene.CreateObject("root " + std::to_string(g));
    }
    HairScript& AddStrand(int g) {
        engine::SceneObject& o = scene.Instantiate(*strand, {}, {}, &roots[g]->transform);
        return *o.GetComponent<HairScript>();
    }
    void Gather(SaveData_HairStyle_Rev& style, SaveData_RawHairData& raw) const {
        game::GatherStrands({roots[0], roots[1], roots[2], roots[3]}, style, raw);
    }
};

TEST(StyleGather, CountsEveryChildOfTheFourRoots) {
    Roots r;
    const int counts[4] = {63, 40, 50, 12};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < counts[g]; ++i) r.AddStrand(g);
    SaveData_HairStyle_Rev style;
    SaveData_RawHairData raw;
    // No frame has been stepped, so the slots are counted from the roots' children alone. The 165
    // children take 20 floats each (x and y of 10 points), 3300 in all, and 90 bytes each (10
    // points, 3 colours, 3 channels), 14850 in all.
    r.Gather(style, raw);
    EXPECT_EQ(raw.positions.size(), 3300u);
    EXPECT_EQ(raw.colors.size(), 14850u);
    EXPECT_EQ(style.objects.size(), 63u);
    EXPECT_EQ(style.objectsLow.size(), 40u);
    EXPECT_EQ(style.objectsBack.size(), 50u);
    EXPECT_EQ(style.objectsMustache.size(), 12u);
}

TEST(StyleGather, StrandsFillTheirSlotsAndOtherChildrenLeaveThemZero) {
    Roots r;
    HairScript& first = r.AddStrand(0);
    // This child takes slot 1, which moves the back strand to slot 2. Leaving it out would shift
    // every later strand in the raw arrays.
    r.scene.CreateObject("not a strand", &r.roots[0]->transform);
    HairScript& back = r.AddStrand(2);
    r.Step();  // the strands build their arrays
    ASSERT_EQ(first.controlPoints.size(), 10u);
    ASSERT_EQ(back.colorsBase.size(), 10u);
    // The z of 9 must not turn up anywhere: a point is stored as x and y only, so the next float
    // belongs to point 1.
    first.controlPoints[0] = {0.25f, 0.5f, 9};
    first.controlPoints[9] = {3, -4, 0};
    back.controlPoints[1] = {7, 8, 0};
    // Chosen for the conversion to bytes: a half-way value, one above 1, one below 0, and an alpha
    // that would stand out if it were stored.
    back.colorsBase[1] = {0.5f, 1.2f, -0.1f, 0.3f};
    back.colorsShadow[1] = {0.2f, 0.4f, 0.6f, 1};
    back.colorsHighlight[1] = {0, 1, 0, 1};
    back.row = 4;
    back.column = 7;
    back.nControlPointsActivated = 6;
    back.GetTransform().SetLocalPosition({1, 2, 3});

    SaveData_HairStyle_Rev style;
    SaveData_RawHairData raw;
    r.Gather(style, raw);
    ASSERT_EQ(raw.positions.size(), 3u * 20);
    // Records are made for strands only, so root 0 has two slots in the raw arrays but one record.
    // A record's index is therefore not always its slot.
    ASSERT_EQ(style.objects.size(), 1u);
    ASSERT_EQ(style.objectsBack.size(), 1u);
    EXPECT_EQ(raw.positions[0], 0.25f);
    EXPECT_EQ(raw.positions[1], 0.5f);
    EXPECT_EQ(raw.positions[18], 3);
    EXPECT_EQ(raw.positions[19], -4);
    for (int i = 20; i < 40; ++i) EXPECT_EQ(raw.positions[i], 0) << "the plain child's slot";
    // Slot 2 begins at float 2 * 20 = 40, and its point 1 is two floats further on.
    EXPECT_EQ(raw.positions[40 + 2], 7);
    EXPECT_EQ(raw.positions[40 + 3], 8);
    // Slot 2 begins at byte 180 and each point takes 9 bytes: red, green and blue of the base,
    // then of the shadow, then of the highlight.
    const std::uint8_t* point = raw.colors.data() + 2 * 90 + 9;
    // 127.5 rounds to even; channels are clamped; alpha is not stored.
    const std::uint8_t expected[9] = {128, 255, 0, 51, 102, 153, 0, 255, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(point[i], expected[i]) << i;

    const auto& record = style.objectsBack[0];
    EXPECT_EQ(record.row, 4);
    EXPECT_EQ(record.column, 7);
    EXPECT_EQ(record.cpcount, 6);
    EXPECT_EQ(record.posx, 1);
    EXPECT_EQ(record.posz, 3);
    EXPECT_EQ(record.bendFactor, 0);
}

TEST(StyleGather, AMissingRootCountsAsEmpty) {
    Roots r;
    r.AddStrand(3);
    SaveData_HairStyle_Rev style;
    SaveData_RawHairData raw;
    // The three null roots add no slots, so the strand under the fourth takes slot 0 and the
    // colours come to a single strand's 90 bytes.
    game::GatherStrands({nullptr, nullptr, nullptr, r.roots[3]}, style, raw);
    EXPECT_EQ(raw.colors.size(), 90u);
    EXPECT_EQ(style.objectsMustache.size(), 1u);
}

}  // namespace
