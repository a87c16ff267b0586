// Where a generator puts its strands: the grid on its arcs, the row radii (plain,
// custom last row, moustache), the hairline ranges and shaping, the marks every
// new strand gets, and the per-frame requests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeneratorWorld.h"

using game::HairGenerator;
using game::HairScript;
using hairtest::GeneratorWorld;

namespace {

// Wide enough for float rounding and for expected values written to six decimals, yet far below
// the smallest shift tested here, 0.006.
constexpr float kTol = 1e-4f;

// k is the strand's index in row-major order, row * (n + 1) + column; x and y are its expected
// root, measured from the generator.
struct Probe {
    int k;
    float x, y;
};

// n is the index of the last column, so a row has n + 1 strands and count is rows * (n + 1): 3 *
// 21 = 63. circleFill divides the full circle: 1 is all of it, 2 a half, 4 a quarter.
struct PlacementCase {
    const char* name;
    int n, rows;
    float circleFill;
    int count;
    std::vector<Probe> probes;
};

class GeneratorPlacement : public testing::TestWithParam<PlacementCase> {};

// Column c stands at the angle c / n of the arc, with x = rY * cos and y = rX * sin. In the
// quarter circle, column 5 of 10 is at 45 degrees: 2.0 * 0.7071 = 1.4142 and 2.1 * 0.7071 =
// 1.4849.
TEST_P(GeneratorPlacement, LaysOutTheGridOnItsArcs) {
    const PlacementCase& c = GetParam();
    GeneratorWorld w;
    HairGenerator& g = w.Generator([&](HairGenerator& h) {
        h.hairNumber = c.n;
        h.rows = c.rows;
        h.circleFill = c.circleFill;
    });
    GeneratorWorld::Fresh(g);
    const auto strands = GeneratorWorld::Strands(g);
    // Stops the test on a wrong count, because the probes below index into the vector.
    ASSERT_EQ(static_cast<int>(strands.size()), c.count);
    // Each strand must be both a child of the generator and an entry in the customer's list.
    ASSERT_EQ(static_cast<int>(w.owner->generatedHair.size()), c.count);
    for (const Probe& p : c.probes) {
        SCOPED_TRACE(p.k);
        const engine::Vector3 root = GeneratorWorld::Root(*strands[p.k]);
        EXPECT_NEAR(root.x, p.x, kTol);
        EXPECT_NEAR(root.y, p.y, kTol);
        EXPECT_EQ(root.z, 0);
    }
}

// In the full circle a row has 5 strands, so index 7 is row 1, column 2, at 180 degrees. Index 9
// is the row's last column, back at 360 degrees on the side of column 0 and raised by the row's
// curve. A column count of 0 or a row count of 0 must give an empty layout.
INSTANTIATE_TEST_SUITE_P(
    HairGenerator, GeneratorPlacement,
    testing::Values(
        // Columns 0 and 20 at the two ends of the half circle, column 10 at the top;
        // outer rows curve up towards the ends.
        PlacementCase{
            "HalfCircleOf63",
            20,
            3,
            2,
            63,
            {{0, 2.0f, 0}, {10, 0, 2.1f}, {20, -2.0f, 0}, {42, 1.6f, 0.125f}, {52, 0, 1.9f}, {62, -1.6f, 0.125f}}},
        PlacementCase{"QuarterCircle", 10, 1, 4, 11, {{5, 1.414214f, 1.484924f}, {10, 0, 2.1f}}},
        PlacementCase{"FullCircle", 4, 2, 1, 10, {{2, -2.0f, 0}, {7, -1.8f, 0}, {9, 1.8f, 0.0625f}}},
        // One column per row sits where column 0 of any row sits.
        PlacementCase{"LoneColumn", 0, 2, 2, 2, {{0, 2.0f, 0}, {1, 1.8f, 0.0625f}}},
        PlacementCase{"NoRows", 20, 0, 2, 0, {}}, PlacementCase{"NoColumns", -1, 3, 2, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST(HairGenerator, MarksEveryStrandWithItsGridPlaceInRowMajorOrder) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.hairNumber = 20;
        h.rows = 3;
    });
    GeneratorWorld::Fresh(g);
    // The list is already full when Fresh returns; no frame has to pass. HairWorld starts posMax
    // at 1, and the value checked at the end is the first row's widest x, 2.0, not its height of
    // 2.1.
    ASSERT_EQ(w.owner->generatedHair.size(), 63u);
    for (int k = 0; k < 63; ++k) {
        SCOPED_TRACE(k);
        engine::SceneObject* o = w.owner->generatedHair[k].Get();
        ASSERT_NE(o, nullptr);
        auto* s = o->GetComponent<HairScript>();
        // With 21 strands to a row, index 25 is row 1, column 4. A strand's place in the list can
        // thus be worked out from its row and column.
        EXPECT_EQ(s->row, k / 21);
        EXPECT_EQ(s->column, k % 21);
        EXPECT_EQ(s->isFirstRow, k < 21);
        EXPECT_EQ(o->transform.Parent(), &g.GetTransform());
        EXPECT_EQ(o->transform.LocalRotation(), engine::Quaternion::Identity());
        EXPECT_EQ(s->game.Get(), w.tools);
        // A generator with no flags set must leave each of these marks off; one mark that is on
        // fails the line.
        EXPECT_FALSE(s->isBehindCharacter || s->isFacialHair || s->isShaved || s->isBajusz);
        EXPECT_FALSE(s->isLoadedFromPreset);
    }
    // The strands' roots raised the customer's posMax to the outermost one.
    EXPECT_NEAR(w.owner->posMax, 2.0f, kTol);
}

TEST(HairGenerator, GeneratorFlagsMarkItsStrands) {
    GeneratorWorld w;
    // Back hair marks its strands as behind the character and does not mark them shaved.
    HairGenerator& back = w.Generator([](HairGenerator& h) {
        h.hairNumber = 2;
        h.rows = 1;
        h.backHair = true;
    });
    // Both facial flags are set on this one generator, so the test fixes the marks of the pair
    // together, not which flag causes which mark.
    HairGenerator& beard = w.Generator([](HairGenerator& h) {
        h.hairNumber = 2;
        h.rows = 1;
        h.isFacialHair = true;
        h.isMustache = true;
    });
    GeneratorWorld::Fresh(back);
    GeneratorWorld::Fresh(beard);
    for (HairScript* s : GeneratorWorld::Strands(back)) EXPECT_TRUE(s->isBehindCharacter && !s->isShaved);
    for (HairScript* s : GeneratorWorld::Strands(beard)) {
        EXPECT_TRUE(s->isFacialHair && s->isShaved && s->isBajusz);
        EXPECT_FALSE(s->isBehindCharacter);
    }
    // Generators append to the customer's one list in the order they run.
    ASSERT_EQ(w.owner->generatedHair.size(), 6u);
    // Each generator makes three strands, so indices 2 and 3 are the last of the first generator
    // and the first of the second.
    EXPECT_EQ(w.owner->generatedHair[2].Get()->transform.Parent(), &back.GetTransform());
    EXPECT_EQ(w.owner->generatedHair[3].Get()->transform.Parent(), &beard.GetTransform());
}

TEST(HairGenerator, RootsCircleTheGeneratorsWorldPosition) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.hairNumber = 2;
        h.rows = 1;
    });
    // Head and generator are both moved before the layout, because Fresh passes the generator's
    // world position at that moment. The centre becomes (1 + 0.5, -3 + 0.25, 4) = (1.5, -2.75, 4).
    w.head->transform.SetPosition({1, -3, 4});
    g.GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
    GeneratorWorld::Fresh(g);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 3u);
    // Of three columns on a half circle the middle one is at 90 degrees, straight above the centre
    // by the first row's rX of 2.1.
    const engine::Vector3 top = GeneratorWorld::Root(*strands[1]);
    EXPECT_NEAR(top.x, 1.5f, kTol);
    EXPECT_NEAR(top.y, -2.75f + 2.1f, kTol);
    EXPECT_NEAR(top.z, 4, kTol);
}

// Row radii, read back from a three-column half circle: column 0 sits at x = rY
// (plus the row's curve in y), column 1 at the top, y = rX.
struct RadiiCase {
    // rX and rY hold one value per row and are indexed by row, so each needs at least `rows`
    // entries.
    const char* name;
    int rows;
    bool isLastRowCustom, isMustache;
    std::vector<float> rX, rY;
};

class GeneratorRowRadii : public testing::TestWithParam<RadiiCase> {};

// Three columns are the fewest that show both radii without trigonometry: the end column gives rY
// and the middle one gives rX.
TEST_P(GeneratorRowRadii, EachRowSitsOnItsRadii) {
    const RadiiCase& c = GetParam();
    GeneratorWorld w;
    HairGenerator& g = w.Generator([&](HairGenerator& h) {
        h.hairNumber = 2;
        h.rows = c.rows;
        h.isLastRowCustom = c.isLastRowCustom;
        h.isMustache = c.isMustache;
    });
    GeneratorWorld::Fresh(g);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(static_cast<int>(strands.size()), 3 * c.rows);
    for (int r = 0; r < c.rows; ++r) {
        SCOPED_TRACE(r);
        const engine::Vector3 end = GeneratorWorld::Root(*strands[3 * r]);
        EXPECT_NEAR(end.x, c.rY[r], kTol);
        // The row's curve lifts the end column by 0.0625 for each row after the first, and leaves
        // the middle column alone.
        EXPECT_NEAR(end.y, 0.0625f * static_cast<float>(r), kTol);
        EXPECT_NEAR(GeneratorWorld::Root(*strands[3 * r + 1]).y, c.rX[r], kTol);
    }
}

// Plain rows shrink by 0.1 in rX and 0.2 in rY. A custom last row sits 0.25 outside its plain
// radii: 1.9 becomes 2.15 and 1.6 becomes 1.85. A custom moustache instead starts 0.25 inside, at
// 1.85 and 1.75. The moustache flag alone changes no radius.
INSTANTIATE_TEST_SUITE_P(
    HairGenerator, GeneratorRowRadii,
    testing::Values(RadiiCase{"Plain", 3, false, false, {2.1f, 2.0f, 1.9f}, {2.0f, 1.8f, 1.6f}},
                    RadiiCase{"CustomLastRow", 3, true, false, {2.1f, 2.0f, 2.15f}, {2.0f, 1.8f, 1.85f}},
                    RadiiCase{"OnlyRowCustom", 1, true, false, {2.35f}, {2.25f}},
                    // After its first row a moustache keeps the same radii for every row.
                    RadiiCase{"MoustacheCustom", 3, true, true, {1.85f, 2.1f, 2.1f}, {1.75f, 2.0f, 2.0f}},
                    RadiiCase{"MoustachePlain", 3, false, true, {2.1f, 2.0f, 1.9f}, {2.0f, 1.8f, 1.6f}}),
    [](const auto& info) { return info.param.name; });

TEST(HairGenerator, MoustacheRowsLogTheirRadii) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.hairNumber = 2;
        h.rows = 3;
        h.isLastRowCustom = true;
        h.isMustache = true;
    });
    GeneratorWorld::Fresh(g);
    // One message for row 0 and one for each of the two rows after it.
    EXPECT_EQ(w.t.log.Count("(isMustache && i == 0))"), 1);
    EXPECT_EQ(w.t.log.Count("(isMustache && i != 0))"), 2);
    // Rows 1 and 2 share these radii; row 0 logs 1.85 and 1.75 and so does not match.
    EXPECT_EQ(w.t.log.Count("RadiusX: 2.1"), 2);
    // Numbers are logged without trailing zeros; the count above would also accept 2.1000, so it
    // is ruled out here.
    EXPECT_FALSE(w.t.log.Contains("RadiusX: 2.1000"));
    EXPECT_EQ(w.t.log.Count("RadiusY: 2"), 2);
    // The working radii stay on the generator after the layout, 0.1 and 0.2 beyond the 2.1 and 2.0
    // of the last row.
    EXPECT_FLOAT_EQ(g.tempRadiusX, 2.2f);
    EXPECT_FLOAT_EQ(g.tempRadiusY, 2.2f);
}

TEST(HairGenerator, HairlineLowersFacialFirstRowAndOptionallyRowsTwoAndThree) {
    // Each call builds its own world, so the four layouts differ in nothing but the two flags.
    auto rootsOf = [](bool facial, bool hairlineTest) {
        GeneratorWorld w;
        HairGenerator& g = w.Generator([&](HairGenerator& h) {
            h.hairNumber = 2;
            h.rows = 4;
            h.isFacialHair = facial;
            h.hairlineTest = hairlineTest;
        });
        GeneratorWorld::Fresh(g);
        std::vector<float> ys;
        for (HairScript* s : GeneratorWorld::Strands(g)) ys.push_back(GeneratorWorld::Root(*s).y);
        return ys;
    };
    const auto plain = rootsOf(false, false);
    const auto beard = rootsOf(true, false);
    const auto beardTest = rootsOf(true, true);
    const auto scalpTest = rootsOf(false, true);
    // Indexed by row from 0: hairlineTest lowers the third row by 0.006 and the fourth by 0.0135,
    // on scalp and facial hair alike.
    const float rowDrop[4] = {0, 0, -0.006f, -0.0135f};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        // Three strands to a row, so the twelve roots split into four rows.
        const int r = k / 3;
        EXPECT_NEAR(beard[k] - plain[k], r == 0 ? -0.07f : 0, kTol);
        // The two drops touch different rows, so turning both flags on simply adds them up.
        EXPECT_NEAR(beardTest[k] - plain[k], (r == 0 ? -0.07f : 0) + rowDrop[r], kTol);
        EXPECT_NEAR(scalpTest[k] - plain[k], rowDrop[r], kTol);
    }
}

// The central range's parity and start: n, custom row, authored range, peak and
// start index -> the range, peak, start and end that result.
struct OffsetCase {
    // n is the last column's index, as in hairNumber, so the row has n + 1 strands. The want
    // fields are the values left on the generator after the call.
    int n;
    bool custom;
    int range, peak, start;
    int wantRange, wantPeak, wantStart, wantEnd;
};

class GeneratorOffsetNumbers : public testing::TestWithParam<OffsetCase> {};

// A range can only be centred when it is odd or even as the strand count is, so mismatched numbers
// are adjusted: range 5 becomes 6 on 10 strands, peak 3 becomes 4, and peak 2 becomes 1 on 21
// strands. Then start = (strands - range) / 2, here (10 - 6) / 2 = 2, and end = start + range - 1
// = 7.
TEST_P(GeneratorOffsetNumbers, CentresTheRangeOnTheRow) {
    const OffsetCase& c = GetParam();
    GeneratorWorld w;
    HairGenerator& g = w.Generator();
    // This field is both input and result: the authored shift goes in and the computed start
    // column comes out. Shift 2 with range 5 on 21 strands gives 8 + 2 = 10.
    g.offsetStartIndex = c.start;
    (c.custom ? g.customOffsetRange : g.offsetRange) = c.range;
    (c.custom ? g.customPeakOffSetRange : g.peakOffSetRange) = c.peak;
    g.SetOffsetNumbers(c.n, c.custom);
    EXPECT_EQ(g.offsetRange, c.wantRange);
    EXPECT_EQ(g.peakOffSetRange, c.wantPeak);
    EXPECT_EQ(g.offsetStartIndex, c.wantStart);
    EXPECT_EQ(g.offSetEndIndex, c.wantEnd);
    // For the custom row the adjusted numbers go back into the custom fields as well as into the
    // plain ones checked above.
    if (c.custom) {
        EXPECT_EQ(g.customOffsetRange, c.wantRange);
        EXPECT_EQ(g.customPeakOffSetRange, c.wantPeak);
    }
}

// The custom case has an authored start of 4 that is not added: range 8 becomes 9, and (21 - 9) /
// 2 = 6 is the start as it stands. A range of 31 on 21 strands gives a start of -5 and an end of
// 25, so both ends can lie outside the row's columns.
INSTANTIATE_TEST_SUITE_P(HairGenerator, GeneratorOffsetNumbers,
                         testing::Values(
                             // 21 strands: the range becomes odd (21), the peak odd (1).
                             OffsetCase{20, false, 20, 2, 0, 21, 1, 0, 20},
                             // 20 strands: both stay even.
                             OffsetCase{19, false, 20, 2, 0, 20, 2, 0, 19}, OffsetCase{9, false, 5, 3, 0, 6, 4, 2, 7},
                             OffsetCase{10, false, 5, 3, 0, 5, 3, 3, 7},
                             // An authored start index shifts the range.
                             OffsetCase{20, false, 5, 3, 2, 5, 3, 10, 14},
                             // A range wider than the row starts before column 0 (rounding toward zero).
                             OffsetCase{20, false, 30, 2, 0, 31, 1, -5, 25},
                             // The custom row's start is absolute.
                             OffsetCase{20, true, 8, 2, 4, 9, 1, 6, 14}));

TEST(HairGenerator, CustomRowTakesTheCustomShapingValues) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.customRightOffsetRange = 3;
        h.customLeftOffsetRange = 4;
        h.customHairOffsetVertical = 0.5f;
        h.customHairOffsetHorRight = 0.6f;
        h.customHairOffsetHorLeft = 0.7f;
    });
    // For a custom row the call copies the custom values over the working fields, so the values
    // used for plain rows are gone from the generator afterwards.
    g.SetOffsetNumbers(20, true);
    EXPECT_EQ(g.rightOffsetRange, 3);
    EXPECT_EQ(g.leftOffsetRange, 4);
    EXPECT_FLOAT_EQ(g.hairOffsetVertical, 0.5f);
    EXPECT_FLOAT_EQ(g.hairOffsetHorRight, 0.6f);
    EXPECT_FLOAT_EQ(g.hairOffsetHorLeft, 0.7f);
}

// Hairline shaping of one 11-strand row, as the move of each root against the same
// generator without shaping, and the strand's `offset` left by the central dip.
struct ShapingCase {
    // dx, dy and offset hold one value per column, 11 in all. setup runs for the unshaped layout
    // too.
    const char* name;
    std::function<void(HairGenerator&)> setup;
    std::vector<float> dx, dy, offset;
};

class GeneratorShaping : public testing::TestWithParam<ShapingCase> {};

// Lays out the same row twice, with `test` on and off, and compares root by root. What setup
// changes apart from shaping, such as the wider radii of a custom row, is in both layouts and
// cancels out.
TEST_P(GeneratorShaping, MovesTheRootsOfTheRow) {
    const ShapingCase& c = GetParam();
    auto roots = [&](bool shaped, std::vector<float>* offsets) {
        GeneratorWorld w;
        HairGenerator& g = w.Generator([&](HairGenerator& h) {
            h.hairNumber = 10;
            h.rows = 1;
            // Range 5 on 11 strands is centred on columns 3 to 7, and a peak of 1 puts the deepest
            // point at column 5.
            h.offsetRange = 5;
            h.peakOffSetRange = 1;
            c.setup(h);
            // Comes after setup, so a case cannot switch shaping on in the layout that serves as
            // the baseline.
            h.test = shaped;
        });
        GeneratorWorld::Fresh(g);
        std::vector<engine::Vector3> out;
        for (HairScript* s : GeneratorWorld::Strands(g)) {
            out.push_back(GeneratorWorld::Root(*s));
            // Only the shaped layout passes a vector; the strand's offset has no baseline to
            // subtract.
            if (offsets) offsets->push_back(s->offset);
        }
        return out;
    };
    std::vector<float> offsets;
    const auto shaped = roots(true, &offsets);
    const auto plain = roots(false, nullptr);
    ASSERT_EQ(shaped.size(), 11u);
    for (int col = 0; col <= 10; ++col) {
        SCOPED_TRACE(col);
        EXPECT_NEAR(shaped[col].x - plain[col].x, c.dx[col], kTol);
        EXPECT_NEAR(shaped[col].y - plain[col].y, c.dy[col], kTol);
        EXPECT_NEAR(offsets[col], c.offset[col], kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(HairGenerator, GeneratorShaping,
                         testing::Values(
                             // Central range 3..7 dips the hairline; both sides pull the ends of the arc inward.
                             ShapingCase{"Scalp",
                                         [](HairGenerator& h) {
                                             // Columns 0 and 1 follow hairOffsetHorRight in steps
                                             // of 0.3 / 3 = 0.1, and columns 9 and 10 follow
                                             // hairOffsetHorLeft in steps of 0.6 / 3 = 0.2,
                                             // growing towards the ends. The dip takes three steps
                                             // of 0.1 to its full 0.3 at column 5; offset stores
                                             // it as a positive number while the root moves down.
                                             h.rightOffsetRange = 2;
                                             h.leftOffsetRange = 2;
                                             h.hairOffsetVertical = 0.3f;
                                             h.hairOffsetHorRight = 0.3f;
                                             h.hairOffsetHorLeft = 0.6f;
                                         },
                                         {-0.2f, -0.1f, 0, 0, 0, 0, 0, 0, 0, 0.2f, 0.4f},
                                         {0, 0, 0, -0.1f, -0.2f, -0.3f, -0.2f, -0.1f, 0, 0, 0},
                                         {0, 0, 0, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0, 0, 0}},
                             // Facial sides are shifted inward; the counter is shared, so column 8 (before
                             // the right side's reset at column 9) carries on from the dip's last count.
                             ShapingCase{"FacialShiftedSides",
                                         [](HairGenerator& h) {
                                             // Against the scalp case, hairOffsetHorLeft is
                                             // halved, so column 9 moves 0.1 where it moved 0.2,
                                             // and column 10 stays in place. The dip is unchanged.
                                             h.isFacialHair = true;
                                             h.rightOffsetRange = 2;
                                             h.leftOffsetRange = 2;
                                             h.shiftRightOffsetBy = 1;
                                             h.hairOffsetVertical = 0.3f;
                                             h.hairOffsetHorRight = 0.3f;
                                             h.hairOffsetHorLeft = 0.3f;
                                         },
                                         {-0.2f, -0.1f, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0},
                                         {0, 0, 0, -0.1f, -0.2f, -0.3f, -0.2f, -0.1f, 0, 0, 0},
                                         {0, 0, 0, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0, 0, 0}},
                             // The custom last row scales the dip near the range's ends (two columns on the
                             // rising side, one on the falling side); `offset` keeps the unscaled value.
                             ShapingCase{"CustomRowSides",
                                         [](HairGenerator& h) {
                                             // With a single row the last row is also the first,
                                             // so the custom values shape the only row there is.
                                             // Both side ranges are 0, hence no root moves in x.
                                             h.isLastRowCustom = true;
                                             h.customOffsetRange = 5;
                                             h.customPeakOffSetRange = 1;
                                             h.customRightOffsetRange = 0;
                                             h.customLeftOffsetRange = 0;
                                             h.customHairOffsetVertical = 0.3f;
                                             // Halves the dip at columns 3 and 4, from 0.1 and 0.2
                                             // to 0.05 and 0.1, and at column 7 to 0.05. Column 6
                                             // keeps its full 0.2, so the result is not symmetric.
                                             h.verOffsetOnSidesRange = 2;
                                             h.verOffsetOnSidesModifier = 0.5f;
                                         },
                                         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                         {0, 0, 0, -0.05f, -0.1f, -0.3f, -0.2f, -0.05f, 0, 0, 0},
                                         {0, 0, 0, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(HairGenerator, SpawnRequestLaysOutOnceOnTheNextFrame) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.hairNumber = 4;
        h.rows = 2;
        // The flag is a one-shot request: the frame that serves it clears it, and a flag left on
        // would add another 2 * 5 strands on each later frame.
        h.spawnInCircle = true;
    });
    w.t.Step();
    EXPECT_FALSE(g.spawnInCircle);
    EXPECT_EQ(GeneratorWorld::Strands(g).size(), 10u);
    // More frames after the request must not add strands.
    w.t.Step(3);
    EXPECT_EQ(GeneratorWorld::Strands(g).size(), 10u);
}

TEST(HairGenerator, EulerOffsetKeepsTheGeneratorTurned) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.eulerOffsetActive = true;
        h.eulerOffset = 30;
    });
    w.t.Step();
    EXPECT_NEAR(g.GetTransform().LocalEulerAngles().z, 30, 1e-3f);
    // Turned away by hand to show that the angle is set again on each frame and not just once at
    // the start.
    g.GetTransform().SetLocalEulerAngles({0, 0, 5});
    w.t.Step();
    EXPECT_NEAR(g.GetTransform().LocalEulerAngles().z, 30, 1e-3f);
}

TEST(HairGenerator, DontInstantiateKeepsTheRecordsOnly) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) {
        h.hairNumber = 4;
        h.rows = 2;
        // The generator still takes in the loaded records and the offset, but makes no strand
        // objects from them.
        h.dontInstantiate = true;
    });
    g.Generate_Rev(std::vector<game::persistence::SaveObject_Rev>(3), {}, 7);
    EXPECT_TRUE(GeneratorWorld::Strands(g).empty());
    // Stops the test if the optional is empty, as the next line reads through it.
    ASSERT_TRUE(g.loadedHairObjects_Rev.has_value());
    EXPECT_EQ(g.loadedHairObjects_Rev->size(), 3u);
    EXPECT_EQ(g.rawOffset, 7);
}

}  // namespace
