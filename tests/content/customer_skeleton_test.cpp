// The nine customers' skeleton files as the game will use them: each loads
// cleanly with the bones, skins and animations the character code asks for by
// name, every attachment is a region of the customer's atlas where the painter
// put it, and the reactions really change the face.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/customers/CustomerLibrary.h"
#include "engine/Files.h"
#include "game/character/CharacterScript.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "support/ReadFile.h"
#include "support/TestScene.h"

using platform::skeleton::AnimationState;
using platform::skeleton::Skeleton;

namespace {

// Five tests run once for each customer number from 1 to 9, and each starts from the skeleton data
// that the fixture's library loads for that number. The first two check the data as it stands:
// names, log output, atlas rectangles and pivots. The others wrap the data in a Posed, which
// dresses a skeleton and then holds an animation at a chosen moment, and read attachments or bone
// positions back. Setting the animation, applying it and then reading is the order each pose
// needs, because the skeleton changes only when the state is applied. No frames are stepped, so
// results depend on the requested times alone.
const char* const kAnimations[] = {
    "default",    "default blink", "laughing", "surprised",   "sad emotion",   "idle with head shake",
    "PIC POSE 1", "PIC POSE 2",    "SAD POSE", "SMILE POSE",  "SURPRISE POSE", "idle 1",
    "idle 2",     "idle 3",        "idle 4",   "slide right", "slide left"};

// The scene is declared before the library because the library is built from the scene's
// resources; swapping the two would use `t` before it exists. The test framework makes a new
// fixture for each test and customer, so the log starts fresh every time.
struct CustomerSkeletons : ::testing::TestWithParam<int> {
    testsupport::TestScene t;
    content::CustomerLibrary library{t.app.GetResources()};
};

// Dressed as the game dresses a fresh customer, posed by `animation` at `time`.
struct Posed {
    std::unique_ptr<Skeleton> skeleton;
    // Holds the playing animation and its time; the skeleton is a separate object that takes the
    // pose when Apply is called.
    std::unique_ptr<AnimationState> state;

    // The skin is put on before the slots are reset, so the setup attachments are taken with the
    // outfit already in place.
    Posed(const platform::skeleton::SkeletonDataRef& data, int clothing) {
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        skeleton->SetSkin(game::CharacterScript::DressedSkin(*data, clothing));
        skeleton->SetSlotsToSetupPose();
    }
    // Starts the animation at `time` without looping, applies it once and reports what the slot
    // then holds, with an empty name for a slot that shows nothing. Calls share one skeleton, so a
    // lid closed by one call has to be opened again by a later pose that expects it open.
    std::string Shows(const char* slot, const char* animation, float time) {
        state->SetAnimation(animation, false, time);
        state->Apply(*skeleton);
        return skeleton->FindSlot(slot)->AttachmentName();
    }
};

TEST_P(CustomerSkeletons, LoadWithTheNamedBonesSkinsAndAnimations) {
    int n = GetParam();
    const content::CustomerProfile* profile = library.Profile(n);
    ASSERT_NE(profile, nullptr);
    auto data = library.Skeleton(n);
    ASSERT_NE(data, nullptr);
    // Read after both the profile and the skeleton have been fetched, so a line above or below
    // Info level from either one fails here and prints its text.
    for (const auto& line : t.log.Lines()) EXPECT_EQ(line.level, engine::Log::Level::Info) << line.text;

    for (const char* bone : {"head", "MOUTH", "chest", "EYE CTRL"}) EXPECT_NE(data->FindBone(bone), nullptr) << bone;
    const auto* eye = data->FindBone("EYE CTRL");
    // Customer 1 has her own eye position; the other eight share 1.15.
    EXPECT_FLOAT_EQ(eye->x, n == 1 ? 0.7f : 1.15f);
    EXPECT_FLOAT_EQ(eye->y, 0);
    // The profile holds its own copy of the eye bone's position, and the two must be exactly
    // equal, with no tolerance.
    EXPECT_EQ(profile->eyeRest, (engine::Vector2{eye->x, eye->y}));

    std::vector<std::string> skins = {"test", "default clothes"};
    // Outfit skins are numbered from 1 without gaps: with 4 outfits, Clothes1 to Clothes4 must
    // exist.
    for (int c = 1; c <= profile->outfits; ++c) skins.push_back("Clothes" + std::to_string(c));
    EXPECT_GE(profile->outfits, 4);
    for (const auto& skin : skins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    // One past the count must be missing, so a skin added without raising `outfits` fails: with 4
    // outfits, Clothes5 may not be found.
    EXPECT_EQ(data->FindSkin("Clothes" + std::to_string(profile->outfits + 1)), nullptr);
    for (const char* a : kAnimations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;
}

TEST_P(CustomerSkeletons, AttachmentsAreRegionsOfTheCustomersAtlas) {
    int n = GetParam();
    auto data = library.Skeleton(n);
    ASSERT_NE(data, nullptr);
    auto table = testsupport::ReadText(std::string(SALON_GENERATED_DIR) + "/customers/customer_regions.json");
    ASSERT_TRUE(table);
    auto regions = nlohmann::json::parse(*table).at("regions");
    std::string texture = "customer_" + std::to_string(n);
    // Counts what the loops visit, so that skins with no entries can't pass by checking nothing.
    int entries = 0;
    for (const auto& skin : data->skins)
        for (const auto& entry : skin->Entries()) {
            const auto& sprite = *entry.attachment->Sprite();
            SCOPED_TRACE(skin->Name() + " / " + data->slots[std::size_t(entry.slotIndex)].name + " / " + entry.name);
            ASSERT_NE(sprite.texture, nullptr);
            EXPECT_EQ(sprite.texture->name, texture);
            EXPECT_TRUE(entry.attachment->Drawable());
            bool found = false;
            for (const auto& [name, r] : regions.items()) {
                const auto& rect = r.at("rect");
                // A region is recognised by its exact rectangle rather than its name. The pivot is
                // then compared with a tolerance of 0.001, since it is a fraction and not a whole
                // pixel position.
                if (engine::Rect{rect[0], rect[1], rect[2], rect[3]} != sprite.rect) continue;
                found = true;
                EXPECT_NEAR(sprite.pivot.x, r.at("pivot")[0].get<float>(), 1e-3f) << name;
                EXPECT_NEAR(sprite.pivot.y, r.at("pivot")[1].get<float>(), 1e-3f) << name;
            }
            EXPECT_TRUE(found);
            ++entries;
        }
    EXPECT_GT(entries, 30);
    // Every slot shown in the setup pose has its attachment in the base skin.
    auto base = data->FindSkin("test");
    // Slots with no setup attachment start out empty, so there is nothing to look up for them.
    for (const auto& slot : data->slots)
        if (!slot.attachmentName.empty()) {
            EXPECT_NE(base->GetAttachment(slot.index, slot.attachmentName), nullptr) << slot.name;
        }
}

TEST_P(CustomerSkeletons, OutfitsDressTheTorsoAndSleevesDifferently) {
    auto data = library.Skeleton(GetParam());
    ASSERT_NE(data, nullptr);
    std::vector<engine::Rect> torsos;
    for (int clothing : {15, 0, 1, 2, 3}) {
        Posed p(data, clothing);
        // These checks stop the test on a null attachment, which the torso lookup below would
        // otherwise dereference.
        for (const char* slot : {"torso", "arm left", "arm right", "head", "mouth"})
            ASSERT_NE(p.skeleton->FindSlot(slot)->GetAttachment(), nullptr) << slot << " in clothing " << clothing;
        torsos.push_back(p.skeleton->FindSlot("torso")->GetAttachment()->Sprite()->rect);
    }
    // Starting `k` after `i` compares each pair once and never a torso with itself: five outfits
    // give ten comparisons.
    for (std::size_t i = 0; i < torsos.size(); ++i)
        for (std::size_t k = i + 1; k < torsos.size(); ++k) EXPECT_NE(torsos[i], torsos[k]);
}

TEST_P(CustomerSkeletons, ReactionsChangeTheMouthAndEyes) {
    auto data = library.Skeleton(GetParam());
    ASSERT_NE(data, nullptr);
    Posed p(data, 15);
    struct Case {
        const char* animation;
        float time;
        const char* mouth;
        const char* eyelid;  // "" for open eyes
    };
    // Some animations appear twice to catch the change back as well: the blink is closed at 0.1 s
    // and open at 0.2 s, and the laugh at 0.5 s has returned to the smile by 1.8 s.
    const Case cases[] = {
        {"default", 1.0f, "mouth smile", ""},
        {"default blink", 0.1f, "mouth smile", "eyelid closed"},
        {"default blink", 0.2f, "mouth smile", ""},
        {"laughing", 0.5f, "mouth laugh", "eyelid happy"},
        {"laughing", 1.8f, "mouth smile", ""},
        {"surprised", 0.5f, "mouth surprised", ""},
        {"sad emotion", 1.0f, "mouth sad", "eyelid half"},
        {"idle with head shake", 0.5f, "mouth eww", "eyelid closed"},
        {"SMILE POSE", 1.0f, "mouth grin", "eyelid happy"},
        {"SAD POSE", 1.0f, "mouth sad", "eyelid half"},
        {"SURPRISE POSE", 1.0f, "mouth surprised", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        EXPECT_EQ(p.Shows("mouth", c.animation, c.time), c.mouth);
        EXPECT_EQ(p.Shows("eyelid left", c.animation, c.time), c.eyelid);
        EXPECT_EQ(p.Shows("eyelid right", c.animation, c.time), c.eyelid);
    }
    // A wink closes one eye only.
    EXPECT_EQ(p.Shows("eyelid left", "PIC POSE 2", 1.0f), "eyelid happy");
    EXPECT_EQ(p.Shows("eyelid right", "PIC POSE 2", 1.0f), "");
}

TEST_P(CustomerSkeletons, AnimationsMoveTheHeadAndTheSlidesMoveTheChair) {
    auto data = library.Skeleton(GetParam());
    ASSERT_NE(data, nullptr);
    Posed p(data, 15);
    // Poses the shared skeleton as Shows does, but reads the head bone's world rotation, which
    // includes the turn of its parent bones.
    auto headAngle = [&](const char* animation, float time) {
        p.state->SetAnimation(animation, false, time);
        p.state->Apply(*p.skeleton);
        return p.skeleton->FindBone("head")->WorldRotation();
    };
    float rest = headAngle("default", 0);
    // Each time is a moment when the head should be well away from rest. The absolute difference
    // is tested, so a tilt to either side counts.
    const std::pair<const char*, float> tilts[] = {{"laughing", 0.15f},
                                                   {"sad emotion", 0.45f},
                                                   {"idle with head shake", 0.12f},
                                                   {"PIC POSE 1", 0.45f},
                                                   {"idle 1", 0.6f}};
    for (auto [a, time] : tilts) EXPECT_GT(std::fabs(headAngle(a, time) - rest), 4.0f) << a;

    // The slides rest for the 0.2 s the game skips, swing one way, and come back.
    auto rootX = [&](const char* animation, float time) {
        p.state->SetAnimation(animation, false, time);
        p.state->Apply(*p.skeleton);
        // The root's world position tells whether the whole figure has moved, not just a part of
        // it.
        return p.skeleton->FindBone("root")->WorldPosition().x;
    };
    EXPECT_FLOAT_EQ(rootX("slide right", 0.2f), 0);
    EXPECT_GT(rootX("slide right", 0.4f), 0.3f);
    EXPECT_LT(rootX("slide left", 0.4f), -0.3f);
    // The return is allowed a deviation of 0.0001, because a value interpolated back to zero may
    // not land on it exactly.
    EXPECT_NEAR(rootX("slide right", 1.05f), 0, 1e-4f);
}

// The range leaves out its upper end, so 1 and 10 give customers 1 to 9. The lambda puts names
// such as Customer3 in the test report in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Nine, CustomerSkeletons, ::testing::Range(1, 10),
                         [](const auto& info) { return "Customer" + std::to_string(info.param); });

}  // namespace
