// Sampling timelines between and beyond their keys, through each kind of curve.
#include "platform/skeleton/Timeline.h"

#include <gtest/gtest.h>

#include "platform/skeleton/Curve.h"

using platform::skeleton::BoneKey;
using platform::skeleton::BoneProperty;
using platform::skeleton::BoneTimeline;
using platform::skeleton::Curve;
using platform::skeleton::CurveType;

// One row of the curve table: `percent` is the share of the time between two keys that has passed,
// `expected` the share of the value change reached by then. `PrintTo` makes googletest show a
// failing row by its name instead of dumping its bytes.
struct CurveCase {
    const char* name;
    Curve curve;
    float percent;
    float expected;
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class CurveShares : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveShares, GiveTheShareOfTheWayToTheNextKey) {
    const CurveCase& c = GetParam();
    // The tolerance is tight because a bezier has to be solved for its parameter first: an error
    // in that search shows up directly in the share.
    EXPECT_NEAR(c.curve.Apply(c.percent), c.expected, 1e-5f);
}

// Bezier arguments are the two inner control points of a curve from (0, 0) to (1, 1), with time as
// x and value as y. For (1, 0) and (1, 1), x(s) = 1 - (1 - s)^3 and y(s) = 3s^2 - 2s^3, so percent
// 0.999 gives s = 0.9 and a share of 0.972. A percent below 0 yields 0 rather than an extrapolated
// value. The row names become test name suffixes, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Curve, CurveShares,
    testing::Values(CurveCase{"linear", {}, 0.3f, 0.3f}, CurveCase{"stepped_holds", {CurveType::Stepped}, 0.99f, 0},
                    CurveCase{"straight_bezier_is_linear", Curve::Bezier(0, 0, 1, 1), 0.37f, 0.37f},
                    CurveCase{"ease_in_out_slow_start", Curve::Bezier(0.42f, 0, 0.58f, 1), 0.1f, 0.0197225f},
                    CurveCase{"ease_in_out_quarter", Curve::Bezier(0.42f, 0, 0.58f, 1), 0.25f, 0.1291619f},
                    CurveCase{"ease_in_out_middle", Curve::Bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},
                    CurveCase{"ease_out_fast_start", Curve::Bezier(0, 0.5f, 0, 1), 0.5f, 0.9405508f},
                    // Control points at the ends make x(s) flat there: the search must still land.
                    CurveCase{"flat_at_the_end", Curve::Bezier(1, 0, 1, 1), 0.999f, 0.972f},
                    CurveCase{"flat_at_the_end_middle", Curve::Bezier(1, 0, 1, 1), 0.5f, 0.1101184f},
                    CurveCase{"flat_at_the_start", Curve::Bezier(0, 0, 0, 1), 0.001f, 0.028f},
                    CurveCase{"steep_at_the_start", Curve::Bezier(0, 0.8f, 0, 1), 0.0001f, 0.1075601f},
                    CurveCase{"overshooting_values", Curve::Bezier(0.5f, -0.5f, 0.5f, 1.5f), 0.3f, 0.0200534f},
                    CurveCase{"before_start", Curve::Bezier(0.42f, 0, 0.58f, 1), -0.5f, 0},
                    CurveCase{"at_end", Curve::Bezier(0.42f, 0, 0.58f, 1), 1, 1}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// `time` is on the timeline's own clock, and `expected` is the sampled x, the component that
// carries the angle of a rotation.
struct SampleCase {
    const char* name;
    float time;
    float expected;
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }
};

class RotateTimelineSamples : public testing::TestWithParam<SampleCase> {
protected:
    // 0 -linear-> 10 -stepped-> 20 -ease in and out-> 40
    static BoneTimeline Timeline() {
        BoneTimeline t;
        t.property = BoneProperty::Rotate;
        // Keys are in ascending time, and the curve stored in a key shapes the stretch that leaves
        // it, not the one that arrives. The last key has nothing after it to blend towards.
        t.keys = {BoneKey{0, {0, 0}, {}}, BoneKey{1, {10, 0}, {CurveType::Stepped}},
                  BoneKey{2, {20, 0}, Curve::Bezier(0.42f, 0, 0.58f, 1)}, BoneKey{3, {40, 0}, {}}};
        return t;
    }
};

TEST_P(RotateTimelineSamples, InterpolateBetweenKeysAndHoldBeyondThem) {
    const SampleCase& c = GetParam();
    EXPECT_NEAR(Timeline().Sample(c.time).x, c.expected, 1e-4f);
}

// At 2.1 the sample is a tenth of the way from 20 to 40; the curve turns 0.1 into 0.0197225,
// giving 20 + 20 * 0.0197225 = 20.39445. At 1.999 the stepped key still holds 10, while exactly 2
// already belongs to the next key.
INSTANTIATE_TEST_SUITE_P(Timeline, RotateTimelineSamples,
                         testing::Values(SampleCase{"before_first_key_holds_it", -1, 0},
                                         SampleCase{"on_first_key", 0, 0}, SampleCase{"linear_quarter", 0.25f, 2.5f},
                                         SampleCase{"on_a_key", 1, 10},
                                         SampleCase{"stepped_holds_until_next_key", 1.999f, 10},
                                         SampleCase{"stepped_reaches_next_key", 2, 20},
                                         SampleCase{"bezier_slow_start", 2.1f, 20.394449f},
                                         SampleCase{"bezier_middle", 2.5f, 30}, SampleCase{"on_last_key", 3, 40},
                                         SampleCase{"after_last_key_holds_it", 7, 40}),
                         [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST(Timeline, TranslateInterpolatesBothAxesTogether) {
    BoneTimeline t;
    t.property = BoneProperty::Translate;
    t.keys = {BoneKey{0.5f, {1, -2}, {}}, BoneKey{1.5f, {3, 2}, {}}};
    // A quarter of the way from 0.5 to 1.5: x is 1 + 0.25 * 2 = 1.5 and y is -2 + 0.25 * 4 = -1.
    engine::Vector2 v = t.Sample(0.75f);
    EXPECT_NEAR(v.x, 1.5f, 1e-5f);
    EXPECT_NEAR(v.y, -1, 1e-5f);
}
