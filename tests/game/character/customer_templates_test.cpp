// The nine authored customers as the salon seats them: every one has the bones,
// skins, animations and voice clips the customer plays, its slots, emitters and
// four generators, and grows a head of hair on its scalp.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CustomerWorld.h"
#include "content/customers/CustomerTemplates.h"
#include "engine/render/ParticleSystem.h"

using charactertest::CustomerWorld;
using game::CharacterScript;

namespace {

// The library is a member and needs the resources of the world, which as the base class is built
// first. Registering then fills both the resources and the manager's list, so a customer can be
// seated right after construction.
struct Salon : CustomerWorld {
    content::CustomerLibrary library{t.app.GetResources()};
    Salon() { content::RegisterCustomerTemplates(t.app.GetResources(), library, manager); }
};

class AuthoredCustomer : public testing::TestWithParam<int> {};

TEST_P(AuthoredCustomer, IsCompleteAndGrowsItsHair) {
    Salon s;
    const int n = GetParam();
    ASSERT_EQ(s.manager.characterPrefab.size(), 9u);
    ASSERT_TRUE(s.manager.characterPrefab[n - 1]);
    // Customers are numbered from 1 and the list from 0. The template found by its path must be
    // the very one in the list, not an equal copy.
    EXPECT_EQ(s.t.app.GetResources().LoadTemplate(content::CustomerTemplatePath(n)), s.manager.characterPrefab[n - 1]);
    s.manager.lastSelectedDoll = n;
    s.manager.InstantiateCharacter(n);
    // Seating only creates the customer: the skin is put together and the hair grown in the frames
    // that follow, so everything below needs these steps.
    s.t.Step(2);
    auto& c = *s.manager.character->GetComponent<CharacterScript>();
    const content::CustomerProfile& profile = *s.library.Profile(n);

    auto* skeleton = c.SkeletonComponent()->GetSkeleton();
    ASSERT_TRUE(skeleton);
    for (const char* bone : {"head", "MOUTH", "chest", "EYE CTRL"}) EXPECT_TRUE(skeleton->FindBone(bone)) << bone;
    for (const std::string& name : charactertest::AnimationNames())
        EXPECT_TRUE(skeleton->Data().FindAnimation(name)) << name;
    for (const char* skin : {"test", "default clothes", "Clothes1"})
        EXPECT_TRUE(skeleton->Data().FindSkin(skin)) << skin;
    EXPECT_EQ(skeleton->GetSkin()->Name(), CharacterScript::kGeneratedSkinName);

    EXPECT_EQ(c.soundTestFemaleChar, profile.femaleVoice);
    // These are the clip numbers the reactions can ask for. The female list joins the ranges 0 to
    // 1, 3 to 6, 11 to 18, 21 to 22 and 24, and the male list is 1 to 5. If the reaction table
    // gains a clip, it must be added here too.
    const std::vector<int> spoken = profile.femaleVoice
                                        ? std::vector<int>{0, 1, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 24}
                                        : std::vector<int>{1, 2, 3, 4, 5};
    for (int i : spoken) {
        // Stops before the list is read out of range, which would happen if a customer had fewer
        // sounds than its voice needs.
        ASSERT_LT(i, int(c.sounds.size()));
        EXPECT_TRUE(c.sounds[i]) << "voice clip " << i;
    }

    for (engine::SceneObject* slot : c.SlotsBySaveIndex()) EXPECT_TRUE(slot);
    for (const auto* emitter : {&c.bubbles, &c.shavingCream, &c.hairGel}) {
        ASSERT_TRUE(*emitter);
        EXPECT_TRUE((*emitter)->GetComponent<engine::ParticleSystem>());
    }
    ASSERT_TRUE(c.headBone);

    const content::CustomerHair hair = content::HairOf(n);
    // A beard or a moustache alone is enough for the face to grow hair. Without either, the face
    // rows count as 0 even if the customer's hair data gives them a size.
    const bool face = profile.beard || profile.moustache;
    // A row of c columns has c + 1 strands, one at each column edge, so 4 rows of 6 columns make
    // 28.
    const std::size_t expected =
        std::size_t(hair.frontRows * (hair.frontColumns + 1) + hair.lowerRows * (hair.lowerColumns + 1) +
                    hair.backRows * (hair.backColumns + 1) + (face ? hair.faceRows * (hair.faceColumns + 1) : 0));
    EXPECT_EQ(c.generatedHair.size(), expected);

    // Scalp strands are rooted within reach of the head, none below the mouth.
    const engine::Vector3 headAt = c.SkeletonComponent()->BoneWorldPosition(*skeleton->FindBone("head"));
    const std::vector<engine::SceneObject*> roots = c.Generators();
    // Only the first three roots are on the scalp. The fourth carries the facial hair, which grows
    // around the mouth and would fail the height check.
    for (int g = 0; g < 3; ++g)
        for (const engine::Transform* strand : roots[g]->transform.Children()) {
            const engine::Vector3 at = strand->Position();
            EXPECT_GT(at.y, headAt.y + profile.mouthHeight) << "generator " << g;
            EXPECT_LT((at - headAt).Magnitude(), 2 * (profile.scalpCentre.x + profile.scalpRadiusX));
        }
}

// Range leaves out its end, so this runs customers 1 to 9.
INSTANTIATE_TEST_SUITE_P(Customers, AuthoredCustomer, testing::Range(1, 10));

class AuthoredEyes : public testing::TestWithParam<int> {};

// The eyes rest where the customer's description and face put them: customer 1's
// face sits its eyes further in than the others'.
TEST_P(AuthoredEyes, RestWhereTheFaceHasThem) {
    Salon s;
    const int n = GetParam();
    s.manager.lastSelectedDoll = n;
    s.manager.InstantiateCharacter(n);
    s.t.Step();
    auto& c = *s.manager.character->GetComponent<CharacterScript>();
    // Written out here and not read from the profile, so that the profile and the skeleton are
    // each held to the same outside value.
    const engine::Vector2 expected = n == 1 ? engine::Vector2{0.7f, 0} : engine::Vector2{1.15f, 0};
    EXPECT_EQ(c.eyeRest, s.library.Profile(n)->eyeRest);
    const auto* skeleton = c.SkeletonComponent()->GetSkeleton();
    const auto* setup = skeleton->Data().FindBone(CharacterScript::kEyeBoneName);
    ASSERT_TRUE(setup);
    // The eye bone's setup place and eyeRest are kept separately. If they differed, the eyes would
    // drift to a place for which the face is not drawn.
    EXPECT_EQ((engine::Vector2{setup->x, setup->y}), expected) << "the face is drawn around this place";
    // Held off centre, the eyes follow; released, they drift back to rest.
    s.Hold({1280, 720});
    s.t.Step();
    s.Release();
    // The eyes were at most 0.15 away from rest, and 5 s of drift leaves less than 0.00001 of
    // that.
    s.t.StepSeconds(5);
    const engine::Vector2 eye = skeleton->FindBone(CharacterScript::kEyeBoneName)->LocalPosition();
    EXPECT_NEAR(eye.x, expected.x, 1e-3f);
    EXPECT_NEAR(eye.y, expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Customers, AuthoredEyes, testing::Range(1, 10));

TEST(Customers, DifferInLooksVoicesAndHair) {
    Salon s;
    int female = 0, male = 0, bearded = 0, ponytails = 0;
    // A set keeps each total once, so customers whose front and back hair add up to the same
    // number of strands count as one. At least five different totals are needed among the nine.
    std::set<std::size_t> amounts;
    for (const content::CustomerProfile& p : s.library.Profiles()) {
        (p.femaleVoice ? female : male) += 1;
        // Having both a beard and a moustache still adds only 1, so this counts customers and not
        // pieces of facial hair.
        bearded += p.beard || p.moustache;
        ponytails += p.ponytail;
        const content::CustomerHair h = content::HairOf(p.number);
        amounts.insert(std::size_t(h.frontRows * (h.frontColumns + 1) + h.backRows * (h.backColumns + 1)));
    }
    EXPECT_GT(female, 0);
    EXPECT_GT(male, 0);
    EXPECT_GE(bearded, 2);
    EXPECT_GE(ponytails, 1);
    EXPECT_GE(amounts.size(), 5u);
}

}  // namespace
