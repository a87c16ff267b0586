// The nine customers seated the way the game seats them, from their preset
// styles: every strand its generators grow comes from the preset, rooted on the
// customer's head and sorted into its band around the body; the bearded customers
// wear their beards and the ponytail customers carry their two rubber-band strands.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "content/customers/CustomerChair.h"
#include "content/customers/CustomerTemplates.h"
#include "game/hair/HairGenerator.h"
#include "game/hair/HairScript.h"
#include "game/persistence/HairStateSaver.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/TestScene.h"

namespace {

using game::HairScript;

// Seats customers through CustomerChair, each in a new scene, and inspects the HairScript strands
// found under their generators. Expected counts are worked out from the customer's hair template
// and profile, then compared with what grew. Generators are addressed by index throughout: 0
// front, 1 lower, 2 back, 3 face, so GridCounts and Generators() must keep the same order. Later
// tests look at facial hair and ponytail strands by customer number, and the last reduces a whole
// head to one hash to show that seating is repeatable.
constexpr int kSettleFrames = 5;

// Takes direct children only, in child order, and skips those without a HairScript. A null
// generator gives an empty list, so callers need no check of their own.
std::vector<HairScript*> StrandsOf(const engine::SceneObject* generator) {
    std::vector<HairScript*> strands;
    if (!generator) return strands;
    for (engine::Transform* child : generator->transform.Children())
        if (auto* strand = child->GetObject().GetComponent<HairScript>()) strands.push_back(strand);
    return strands;
}

// Grid strands of each generator: rows x (columns - 1 + 1); the face generator
// grows only on a customer with a beard or moustache.
std::array<int, 4> GridCounts(const content::CustomerProfile& profile) {
    // Each row counts one strand more than its columns: 4 rows of 10 columns would be 4 x 11 = 44.
    // The face entry is 0 without a beard or moustache, whatever the template says.
    const content::CustomerHair hair = content::HairOf(profile.number);
    const bool face = profile.beard || profile.moustache;
    return {hair.frontRows * (hair.frontColumns + 1), hair.lowerRows * (hair.lowerColumns + 1),
            hair.backRows * (hair.backColumns + 1), face ? hair.faceRows * (hair.faceColumns + 1) : 0};
}

// How far outside the scalp ellipse a point in the head's space lies: at most 1 inside.
float ScalpDistance(const content::CustomerProfile& p, engine::Vector3 head) {
    // Each axis is divided by its own radius, which turns the ellipse into a unit circle. The
    // result is the squared distance, enough for comparing with 1: half a radius off along one
    // axis gives 0.25.
    const float dx = (head.x - p.scalpCentre.x) / p.scalpRadiusX;
    const float dy = (head.y - p.scalpCentre.y) / p.scalpRadiusY;
    return dx * dx + dy * dy;
}

class CustomerPreset : public testing::TestWithParam<int> {};

// Checks the strand totals first, then walks the generators and tests every grid strand for its
// origin, its root and its sorting band.
TEST_P(CustomerPreset, SeatsWithEveryStrandFromItsPresetRootedOnTheHeadAndSortedAroundTheBody) {
    const int number = GetParam();
    testsupport::TestScene t;
    content::CustomerChair chair(t.scene);
    game::CharacterScript* customer = chair.Seat(number, kSettleFrames);
    ASSERT_NE(customer, nullptr);
    const content::CustomerProfile& profile = *chair.Library().Profile(number);

    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "hair data")) << "the preset covers every strand";
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "Inconsistency"));
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Error, ""));
    ASSERT_EQ(customer->GetComponent<game::HairStateSaver>()->saveVersion, 1) << "the revised preset with its raw file";

    const std::array<int, 4> grid = GridCounts(profile);
    // The customer's own list holds the grid strands only; the two ponytail strands are expected
    // under the back generator but not here.
    EXPECT_EQ(customer->generatedHair.size(), std::size_t(grid[0] + grid[1] + grid[2] + grid[3]));
    const std::vector<engine::SceneObject*> generators = customer->Generators();
    // The profile's scalp centre and mouth height are measured in this transform's space, so roots
    // are converted into it before they are compared.
    const engine::Transform& head = *customer->headBone->transform.Parent();
    const int body = customer->boneGO->GetComponent<platform::skeleton::SkeletonAnimation>()->sortingOrder;

    for (int g = 0; g < 4; ++g) {
        const std::vector<HairScript*> strands = StrandsOf(generators[g]);
        const int ponytail = g == 2 && profile.ponytail ? 2 : 0;
        ASSERT_EQ(int(strands.size()), grid[g] + ponytail) << "generator " << g;
        // Stops at the grid count, which relies on ponytail strands coming after the grid ones
        // among the children. They are left out of the checks below.
        for (int k = 0; k < grid[g]; ++k) {
            const HairScript& s = *strands[k];
            SCOPED_TRACE(testing::Message() << "generator " << g << " strand " << k);
            EXPECT_TRUE(s.isLoadedFromPreset);
            const engine::Vector3 root = head.InverseTransformPoint(s.GetTransform().Position());
            if (g < 3) {
                // The small allowance absorbs float rounding for roots planted right on the rim.
                EXPECT_LE(ScalpDistance(profile, root), 1.0f + 1e-4f) << root.x << "," << root.y;
            } else {
                // Beards and moustaches grow round the mouth, in the lower half of the face.
                const float fromMouth = std::hypot(root.x - profile.mouthHeight, root.y);
                // Height runs along x in the head's space, so the mouth lies at (mouthHeight, 0).
                EXPECT_LT(fromMouth, 1.5f) << root.x << "," << root.y;
                EXPECT_LT(root.x, profile.scalpCentre.x);
            }
            // Has to stop the test here, as the sort value is read through this handle next.
            ASSERT_TRUE(s.baseLS);
            // The bands lie more than 1000 either side of the body's order: with the body at 0,
            // back hair sorts below -1000 and the rest above 1000. Shaved strands are excused from
            // the front band only.
            if (g == 2) {
                EXPECT_LT(s.baseLS->calculatedSort, body - 1000) << "back hair behind the body";
            } else if (!s.isShaved) {
                EXPECT_GT(s.baseLS->calculatedSort, body + 1000) << "scalp and face hair in front of it";
            }
        }
    }
}

// Range leaves out its end, so this runs customers 1 to 9.
INSTANTIATE_TEST_SUITE_P(EveryCustomer, CustomerPreset, testing::Range(1, 10));

// Counts strands that would be noticed: facial, neither shaved nor stubble, and longer than 0.3. A
// face generator may therefore hold strands and still count as 0.
int VisibleFacialStrands(const game::CharacterScript& customer) {
    int visible = 0;
    for (const HairScript* s : StrandsOf(customer.hairGeneratorMustache.Get()))
        visible += s->isFacialHair && !s->isShaved && !s->isStubble && s->length > 0.3f;
    return visible;
}

TEST(CustomerPresets, TheBeardedCustomersWearBeardsAndLeoAMoustache) {
    for (int number : {2, 4, 8}) {
        testsupport::TestScene t;
        content::CustomerChair chair(t.scene);
        game::CharacterScript* customer = chair.Seat(number);
        ASSERT_NE(customer, nullptr);
        EXPECT_GE(VisibleFacialStrands(*customer), 12) << "customer " << number;
        const auto strands = StrandsOf(customer->hairGeneratorMustache.Get());
        ASSERT_FALSE(strands.empty());
        // The first strand stands for the whole generator; among these three, only customer 2 must
        // have the flag set.
        EXPECT_EQ(strands.front()->isBajusz, number == 2) << "customer " << number;
    }
    for (int number : {1, 3, 5, 6, 7, 9}) {
        testsupport::TestScene t;
        content::CustomerChair chair(t.scene);
        game::CharacterScript* customer = chair.Seat(number);
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(VisibleFacialStrands(*customer), 0) << "customer " << number;
    }
}

TEST(CustomerPresets, MiaAndNiaCarryTwoHiddenPonytailStrandsTheOthersNone) {
    for (int number = 1; number <= 9; ++number) {
        testsupport::TestScene t;
        content::CustomerChair chair(t.scene);
        game::CharacterScript* customer = chair.Seat(number);
        ASSERT_NE(customer, nullptr);
        auto* back = customer->hairGeneratorBack->GetComponent<game::HairGenerator>();
        // Must agree with the ponytail flags in the customers' profiles, which the strand count
        // test uses.
        const bool ponytail = number == 1 || number == 7;
        // Asserted for both sides, because the loop below dereferences the handles without
        // checking them.
        ASSERT_EQ(bool(back->rubberLeft), ponytail) << "customer " << number;
        ASSERT_EQ(bool(back->rubberRight), ponytail) << "customer " << number;
        if (!ponytail) continue;
        for (const auto* object : {back->rubberLeft.Get(), back->rubberRight.Get()}) {
            const HairScript& s = *object->GetComponent<HairScript>();
            // Being shaved is what keeps these strands hidden while the customer is simply seated.
            EXPECT_TRUE(s.isRubberBandHair && s.isBehindCharacter && s.isShaved);
            EXPECT_EQ(s.hairColor, static_cast<HairScript::HairColor>(chair.Library().Profile(number)->hairColor));
        }
        EXPECT_TRUE(back->rubberLeft->GetComponent<HairScript>()->ponyTailLeft);
        EXPECT_TRUE(back->rubberRight->GetComponent<HairScript>()->ponyTailRight);
    }
}

// FNV-1a over the strands' roots, control points and drawn colours.
std::uint64_t HeadHash(const game::CharacterScript& customer) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        // Hashes the exact bits, lowest byte first, so even the smallest float difference changes
        // the result; there is no tolerance.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    // Strand order counts as well, since each value is mixed into the running hash. Depth and
    // alpha are left out.
    for (const auto& object : customer.generatedHair) {
        const HairScript& s = *object->GetComponent<HairScript>();
        const engine::Vector3 root = s.GetTransform().Position();
        for (float v : {root.x, root.y, s.length, s.width}) mix(v);
        for (const engine::Vector3& p : s.controlPoints) mix(p.x), mix(p.y);
        for (const auto* colors : {&s.colorsBase, &s.colorsShadow, &s.colorsHighlight})
            for (const engine::Color& c : *colors) mix(c.r), mix(c.g), mix(c.b);
    }
    return h;
}

TEST(CustomerPresets, SeatingMiaTwiceWithTheSameSeedGivesTheSameHead) {
    std::uint64_t hashes[2];
    // Both rounds build their own scene and chair, so nothing carries over from the first head to
    // the second.
    for (std::uint64_t& hash : hashes) {
        testsupport::TestScene t;
        content::CustomerChair chair(t.scene);
        game::CharacterScript* customer = chair.Seat(1, 30);
        ASSERT_NE(customer, nullptr);
        // An empty head would leave both hashes at their starting value and make the comparison
        // pass without proving anything.
        ASSERT_FALSE(customer->generatedHair.empty());
        hash = HeadHash(*customer);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
