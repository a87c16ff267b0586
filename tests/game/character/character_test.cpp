// The customer's life: the skin it wears, the eyes, blinks and reactions with
// their voice clips, the return to "default", strand and slot indices.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "CustomerWorld.h"
#include "engine/Files.h"
#include "support/WavFile.h"

using charactertest::CustomerWorld;
using game::CharacterScript;

namespace {

// Looks the slot up by name in the skeleton data, then asks the skin being worn for its
// attachment. An absent shirt gives -100, which no expected value in these tests uses, so it can't
// be mistaken for the default clothes (-1) or the "test" skin (100).
float ShirtX(const CharacterScript& c) {
    const auto* skeleton = c.SkeletonComponent()->GetSkeleton();
    const int slot = skeleton->Data().FindSlotIndex("shirt");
    auto shirt = skeleton->GetSkin()->GetAttachment(slot, "shirt");
    return shirt ? shirt->Placement().x : -100;
}

struct SkinCase {
    int clothing;
    float shirtX;  // -1: the default clothes
};

class CustomerSkin : public testing::TestWithParam<SkinCase> {};

// The worn skin is a generated one, so its own name says nothing about the clothes. The shirt's x
// is what tells which source skin supplied the entry.
TEST_P(CustomerSkin, WearsTheClothingSkinOfTheNumberOverTheTestSkin) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    c.SetSkin(GetParam().clothing);
    const auto* skeleton = c.SkeletonComponent()->GetSkeleton();
    EXPECT_EQ(skeleton->GetSkin()->Name(), CharacterScript::kGeneratedSkinName);
    EXPECT_EQ(ShirtX(c), GetParam().shirtX);
    // The body comes from "test", which no clothing skin replaces.
    const int body = skeleton->Data().FindSlotIndex("body");
    ASSERT_TRUE(skeleton->GetSkin()->GetAttachment(body, "body"));
}

// A clothing number k wears the skin numbered k + 1, whose shirt stands at x = k + 1: 0 gives 1,
// 14 gives 15 and 3 gives 4. Number 15 does not follow that rule and falls to the default clothes,
// so 14 and 15 test the two sides of the boundary.
INSTANTIATE_TEST_SUITE_P(Character, CustomerSkin,
                         testing::Values(SkinCase{0, 1}, SkinCase{14, 15}, SkinCase{15, -1}, SkinCase{3, 4}));

TEST(Character, AMissingClothingSkinLeavesTheTestEntries) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    // Number 40 asks for "Clothes41", which the skeleton does not have. The shirt then stays the
    // one from "test", at x = 100, and the missing name is logged as a warning.
    c.SetSkin(40);
    EXPECT_EQ(ShirtX(c), 100);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "no skin \"Clothes41\""));
}

TEST(Character, StartDressesInThePresetSkinAndMergesExtraSkins) {
    CustomerWorld w;
    // A copy of the skeleton data, so that replacing its skin list leaves the list in w.skeleton
    // as it was. "Clothes99" can then reach w.skeleton only by being merged.
    auto extra = std::make_shared<platform::skeleton::SkeletonData>(*w.skeleton);
    extra->skins = {std::make_shared<platform::skeleton::Skin>("Clothes99")};
    w.manager.characterPrefab = {w.Template(false)};
    w.manager.InstantiateCharacter(1);
    auto* c = w.manager.character->GetComponent<CharacterScript>();
    // Both fields are set after the customer is created but before the first step, because
    // dressing happens at its start, within that step.
    c->presetSkin = 2;
    c->additionalSkeletonData = {extra};
    w.t.Step();
    // Preset skin 2 wears "Clothes3", whose shirt is at x = 3.
    EXPECT_EQ(ShirtX(*c), 3);
    // The extra skin is merged into the skeleton data the customer shares with w.skeleton, not
    // into a private copy.
    EXPECT_TRUE(w.skeleton->FindSkin("Clothes99"));
}

TEST(Character, VoiceClipsFollowTheReactionTable) {
    struct Row {
        const char* animation;
        int femaleFirst, femaleLast, male;
    };
    // The female voice draws from an inclusive range of clip numbers, while the male voice has one
    // fixed clip for each animation. "surprised" and "SURPRISE POSE" share the same clips.
    const Row rows[] = {{"laughing", 24, 24, 4},   {"surprised", 11, 18, 2}, {"sad emotion", 0, 1, 1},
                        {"PIC POSE 1", 21, 22, 3}, {"SMILE POSE", 3, 6, 5},  {"SURPRISE POSE", 11, 18, 2}};
    engine::Random random(7);
    for (const Row& row : rows) {
        std::set<int> female;
        // The widest range, 11 to 18, has eight clips. With an even draw, the chance that 400
        // tries miss a given one is (7/8)^400, practically nil, and the fixed seed makes each run
        // the same.
        for (int i = 0; i < 400; ++i) female.insert(CharacterScript::VoiceClipFor(row.animation, true, random));
        std::set<int> expected;
        for (int k = row.femaleFirst; k <= row.femaleLast; ++k) expected.insert(k);
        // Comparing whole sets catches both a clip outside the range and a clip in the range that
        // is never drawn.
        EXPECT_EQ(female, expected) << row.animation;
        EXPECT_EQ(CharacterScript::VoiceClipFor(row.animation, false, random), row.male) << row.animation;
    }
    // These animations have no clip for either voice. The result -1 means "say nothing", so a
    // caller must check for it before using it as an index into the sounds.
    for (const char* silent :
         {"PIC POSE 2", "SAD POSE", "default blink", "idle 1", "idle with head shake", "default"}) {
        EXPECT_EQ(CharacterScript::VoiceClipFor(silent, true, random), -1) << silent;
        EXPECT_EQ(CharacterScript::VoiceClipFor(silent, false, random), -1) << silent;
    }
}

// Each reaction, played many times from a fixed seed: the animations it chooses,
// in what share, and that "default" follows looping.
struct ReactionCase {
    const char* label;
    void (CharacterScript::*reaction)();
    // The shares of one reaction add up to 6, so over 1200 plays a share of 1 stands for 200
    // plays, 2 for 400 and 3 for 600.
    std::map<std::string, int> shares;  // out of 6
};

class CustomerReaction : public testing::TestWithParam<ReactionCase> {};

TEST_P(CustomerReaction, ChoosesEvenlyAndQueuesDefault) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    auto& state = w.State(c);
    std::map<std::string, int> seen;
    constexpr int kTimes = 1200;
    // No frame is stepped inside the loop, so each reaction interrupts the one before it. The
    // queue must still hold exactly one entry every time: a reaction that only added to it would
    // leave 2 after the second play.
    for (int i = 0; i < kTimes; ++i) {
        (c.*GetParam().reaction)();
        seen[std::string(state.CurrentAnimationName())] += 1;
        ASSERT_EQ(state.QueuedCount(), 1u);
        ASSERT_EQ(state.timeScale, 1);
    }
    // The names are compared before the counts, so an animation missing from the table fails even
    // if it was played only once.
    std::set<std::string> names, expected;
    for (const auto& [name, count] : seen) names.insert(name);
    for (const auto& [name, share] : GetParam().shares) expected.insert(name);
    EXPECT_EQ(names, expected);
    // The tolerance is 1200 / 15 = 80 plays. A share of 1 must therefore land between 120 and 280,
    // and a share of 3 between 520 and 680, which is several standard deviations of an even draw.
    for (const auto& [name, share] : GetParam().shares)
        EXPECT_NEAR(seen[name], kTimes * share / 6, kTimes / 15) << name;
}

// "PIC POSE 2" has a share of 2, so a picture pose picks it twice as often as any other. The
// labels become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Character, CustomerReaction,
    testing::Values(
        ReactionCase{"RandomEmote", &CharacterScript::RandomEmote, {{"laughing", 3}, {"surprised", 3}}},
        ReactionCase{
            "SadEmotion", &CharacterScript::SadEmotion, {{"laughing", 2}, {"surprised", 2}, {"sad emotion", 2}}},
        ReactionCase{"PosePicture",
                     &CharacterScript::PosePicture,
                     {{"PIC POSE 1", 1}, {"PIC POSE 2", 2}, {"SAD POSE", 1}, {"SMILE POSE", 1}, {"SURPRISE POSE", 1}}},
        ReactionCase{"IdleAnim", &CharacterScript::IdleAnim, {{"idle 1", 2}, {"idle 2", 2}, {"idle 3", 2}}},
        ReactionCase{"Blink", &CharacterScript::Blink, {{"default blink", 6}}},
        ReactionCase{"HeadShake", &CharacterScript::HeadShake, {{"idle with head shake", 6}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Character, RequestsWaitWhileAFingerIsHeldAndEachClearsItsFlag) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    auto& state = w.State(c);
    c.posePic = c.headShake = true;
    w.Hold({640, 360});
    // Several frames pass with the finger down: the requests are neither carried out nor dropped,
    // they stay pending.
    w.t.Step(3);
    EXPECT_TRUE(c.posePic);
    EXPECT_TRUE(c.headShake);
    EXPECT_EQ(state.CurrentAnimationName(), "default");
    w.Release();
    // One frame after the release is enough for both requests, and each flag is lowered as its
    // request is carried out, so neither repeats in the next frame.
    w.t.Step();
    EXPECT_FALSE(c.posePic);
    EXPECT_FALSE(c.headShake);
    // Both ran in order; the pose, played last, is on the track.
    EXPECT_NE(state.CurrentAnimationName(), "idle with head shake");
    EXPECT_NE(state.CurrentAnimationName(), "default");
}

TEST(Character, TouchingDuringAnIdleReturnsToDefaultInTheSameFrame) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    auto& state = w.State(c);
    state.SetAnimation("idle 2", false);
    w.Hold({100, 100});
    w.t.Step();
    EXPECT_EQ(state.CurrentAnimationName(), "default");
    // The flag is already down when the frame ends, so the return to "default" is not carried out
    // again in the next one.
    EXPECT_FALSE(c.backToDefault);

    // During "default" a touch changes nothing: the animation runs on.
    state.SetAnimation("default", true);
    // The finger is still held through these frames. If a touch restarted "default" each frame,
    // the track time would fall back to the same small value every time and could not grow between
    // the two readings.
    w.t.Step(10);
    const float time = state.Current()->trackTime;
    w.t.Step();
    EXPECT_GT(state.Current()->trackTime, time);
}

TEST(Character, BlinksWhenTheTimerRunsOutAndDrawsTheNextWaitFromThreeToSeven) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    auto& state = w.State(c);
    // Less than one frame is left, so a single step runs the timer out.
    c.blinkTimer = 0.001f;
    w.t.Step();
    EXPECT_EQ(state.CurrentAnimationName(), "default blink");
    EXPECT_GE(c.blinkTimer, 3);
    EXPECT_LE(c.blinkTimer, 7);
}

TEST(Character, AVoiceClipIsSkippedWhileTheLastOneStillPlays) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    auto longClip = engine::AudioClip::FromBytes(testsupport::ToneWav(1.0f), "long");
    auto shortClip = engine::AudioClip::FromBytes(testsupport::ToneWav(0.1f), "short");
    ASSERT_TRUE(longClip && shortClip);
    c.soundTestFemaleChar = false;
    // Six entries make indices 0 to 5 valid. Every male clip is the long one, so it does not
    // matter whether the emote drawn is "laughing" (clip 4) or "surprised" (clip 2).
    c.sounds.assign(6, longClip);  // male clips 1 to 5
    auto* voice = c.GetComponent<engine::AudioSource>();

    voice->PlayOneShot(shortClip);
    c.RandomEmote();  // would speak a 1 s clip
    // After 0.2 s the 0.1 s clip is over, while a 1 s clip started by the emote would still be
    // playing. Silence here therefore proves that the emote's clip was neither played nor kept for
    // later.
    w.t.StepSeconds(0.2f);
    EXPECT_FALSE(voice->IsPlaying()) << "the reaction's clip should have been skipped";

    // The voice is idle now, so the same reaction speaks, and 0.2 s later its 1 s clip is still
    // running.
    c.RandomEmote();
    w.t.StepSeconds(0.2f);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(Character, AMissingVoiceClipIsLoggedAndSilent) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    c.soundTestFemaleChar = true;
    // Each of the three animations SadEmotion may choose has a female clip number, so whichever is
    // drawn points past the end of the empty list and the warning does not depend on the draw.
    c.sounds.clear();
    c.SadEmotion();
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "has no voice clip"));
    EXPECT_FALSE(c.GetComponent<engine::AudioSource>()->IsPlaying());
}

// The position is local to the bone's parent, the same space in which eyeRest is given.
engine::Vector2 Eye(const CharacterScript& c) {
    return c.SkeletonComponent()->GetSkeleton()->FindBone(CharacterScript::kEyeBoneName)->LocalPosition();
}

struct EyeCase {
    const char* label;
    engine::Vector2 pointer;  // screen pixels of the 1280 x 720 view
    engine::Vector2 rest;     // the customer's eyeRest
    engine::Vector2 bone;
};

class CustomerEyes : public testing::TestWithParam<EyeCase> {};

TEST_P(CustomerEyes, FollowTheHeldPointer) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    c.eyeRest = GetParam().rest;
    w.Hold(GetParam().pointer);
    w.t.Step();
    EXPECT_NEAR(Eye(c).x, GetParam().bone.x, 1e-5f);
    EXPECT_NEAR(Eye(c).y, GetParam().bone.y, 1e-5f);
}

// With v the pointer as a fraction of the view, e = 4 (vy - 0.5, vx - 0.5), shortened to length 1
// if longer, and the bone stands at rest + (0.15 e.x, -0.135 e.y). The axes are crossed: moving
// the pointer up changes the bone's x, and moving it right lowers its y.
INSTANTIATE_TEST_SUITE_P(
    Character, CustomerEyes,
    testing::Values(EyeCase{"Centre", {640, 360}, {1.15f, 0}, {1.15f, 0}},
                    EyeCase{"CentreOfEyesSetFurtherIn", {640, 360}, {0.7f, 0}, {0.7f, 0}},
                    // vy = 1: e = (2, 0) scaled to (1, 0).
                    EyeCase{"TopEdge", {640, 720}, {1.15f, 0}, {1.3f, 0}},
                    EyeCase{"TopEdgeOfEyesSetFurtherIn", {640, 720}, {0.7f, 0}, {0.85f, 0}},
                    // vx = 0.5 + 1/16: e = (0, 0.25), inside the unit circle, kept.
                    EyeCase{"ALittleRight", {720, 360}, {1.15f, 0}, {1.15f, -0.135f * 0.25f}},
                    // vx = 1, vy = 1: e = (2, 2) scaled to (0.7071, 0.7071).
                    EyeCase{"Corner", {1280, 720}, {1.15f, 0}, {1.15f + 0.15f * 0.70710678f, -0.135f * 0.70710678f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Character, EyesDriftBackToRestWhenReleasedOrStopped) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    w.Hold({640, 720});
    w.t.Step();
    ASSERT_NEAR(Eye(c).x, 1.3f, 1e-5f);
    // The pointer stays held, so the drift that follows comes from the stop alone and not from a
    // release.
    c.StopEyeMovement(true);
    w.t.Step();
    // position += 2 dt (rest - position)
    EXPECT_NEAR(Eye(c).x, 1.3f + 2 * testsupport::TestScene::kFrame * (1.15f - 1.3f), 1e-5f);
    // The distance shrinks by the factor 1 - 2 dt each frame, about e^-10 over 5 s. The 0.15 at
    // the start becomes less than 0.00001, well inside the tolerance.
    w.t.StepSeconds(5);
    EXPECT_NEAR(Eye(c).x, 1.15f, 1e-3f);
}

TEST(Character, StrandAndSlotIndices) {
    CustomerWorld w;
    CharacterScript& c = w.Seat(true);
    // Stops the test here if too little hair grew, because the next line reads strand 3 directly.
    ASSERT_GT(c.generatedHair.size(), 3u);
    EXPECT_EQ(c.GetHairIndex(c.generatedHair[3].Get()), 3);
    EXPECT_EQ(c.GetHairIndex(nullptr), -1);
    EXPECT_EQ(c.GetHairIndex(c.boneGO.Get()), -1);

    // The order of this array is the numbering itself: 0 is the left ear and 5 the hair. Save
    // records hold these numbers, so reordering the slots would put saved accessories in the wrong
    // places.
    const engine::Handle<engine::SceneObject>* slots[] = {&c.accessorySlotEarLeft, &c.accessorySlotEarRight,
                                                          &c.accessorySlotNeck,    &c.accessorySlotGlasses,
                                                          &c.accessorySlotMask,    &c.accessorySlotHair};
    for (int i = 0; i < 6; ++i) {
        // An item's index comes from the slot it is parented to, so the item needs no component of
        // its own.
        engine::SceneObject& item = w.t.scene.CreateObject("item", &(*slots[i])->transform);
        EXPECT_EQ(c.GetSlotIndex(item), i);
    }
    EXPECT_EQ(c.GetSlotIndex(w.t.scene.CreateObject("loose")), -1);
    // The clothing slot is a slot object but has no index, so an item worn there gives -1 just
    // like one without a parent.
    EXPECT_EQ(c.GetSlotIndex(w.t.scene.CreateObject("worn", &c.accessorySlotClothing->transform)), -1);
}

}  // namespace
