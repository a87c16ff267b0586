// Skins: combining them the way a customer is dressed, copying their entries,
// appending another skeleton's skins, and slots back in the setup pose.
#include <gtest/gtest.h>

#include "platform/SampleSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "support/TestScene.h"

using platform::skeleton::Skeleton;
using platform::skeleton::Skin;

namespace {

// Which texture rect an attachment shows, as its x and y in pixels.
engine::Vector2 RegionOf(const platform::skeleton::Attachment* a) {
    return a ? engine::Vector2{a->Sprite()->rect.x, a->Sprite()->rect.y} : engine::Vector2{-1, -1};
}
engine::Vector2 RegionOf(const platform::skeleton::AttachmentRef& a) { return RegionOf(a.get()); }

}  // namespace

TEST(Skin, LaterSkinsReplaceEntriesWithTheSameKey) {
    auto data = testsupport::LoadSample();
    Skeleton skeleton(data);
    auto generated = std::make_shared<Skin>("My Generated Skin");
    generated->AddSkin(*data->FindSkin("test"));
    generated->AddSkin(*data->FindSkin("Clothes1"));
    // test: body, arm, eyes open, eyes closed; Clothes1 replaces body and adds hat.
    EXPECT_EQ(generated->Size(), 5u);
    skeleton.SetSkin(generated);
    skeleton.SetSlotsToSetupPose();

    EXPECT_EQ(RegionOf(skeleton.FindSlot("body")->GetAttachment()), (engine::Vector2{200, 100}));
    EXPECT_EQ(RegionOf(skeleton.FindSlot("eyes")->GetAttachment()), (engine::Vector2{100, 20}));
    // Entries the skin lacks come from the "default" skin.
    EXPECT_EQ(RegionOf(skeleton.FindSlot("face")->GetAttachment()), (engine::Vector2{0, 0}));
    // The hat is in the skin but the setup pose shows nothing in its slot.
    EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment(), nullptr);
    skeleton.FindSlot("hat")->SetAttachment("hat");
    EXPECT_EQ(RegionOf(skeleton.FindSlot("hat")->GetAttachment()), (engine::Vector2{200, 0}));
}

TEST(Skin, EntriesCopiedIntoAnotherSkinLeaveTheOriginalAlone) {
    auto data = testsupport::LoadSample();
    const Skin& test = *data->FindSkin("test");
    Skin copy("copy");
    for (const auto& e : test.Entries()) copy.SetAttachment(e.slotIndex, e.name, e.attachment);
    ASSERT_EQ(copy.Size(), test.Size());
    for (const auto& e : test.Entries()) EXPECT_EQ(copy.GetAttachment(e.slotIndex, e.name), e.attachment);

    copy.AddSkin(*data->FindSkin("Clothes2"));
    int body = data->FindSlotIndex("body");
    EXPECT_EQ(RegionOf(copy.GetAttachment(body, "body")), (engine::Vector2{0, 250}));
    EXPECT_EQ(RegionOf(test.GetAttachment(body, "body")), (engine::Vector2{0, 100}));
    EXPECT_EQ(data->FindSkin("no such skin"), nullptr);
}

TEST(Skin, SwitchingSkinsKeepsTheNamesSlotsShow) {
    Skeleton skeleton(testsupport::LoadSample());
    ASSERT_TRUE(skeleton.SetSkin(std::string_view("Clothes1")));
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(RegionOf(skeleton.FindSlot("body")->GetAttachment()), (engine::Vector2{200, 100}));
    // "eyes open" is only in "test": nothing shows until that skin is set.
    EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment(), nullptr);
    skeleton.FindSlot("eyes")->SetAttachment("eyes closed");
    ASSERT_TRUE(skeleton.SetSkin(std::string_view("test")));
    EXPECT_EQ(RegionOf(skeleton.FindSlot("eyes")->GetAttachment()), (engine::Vector2{100, 30}));
    EXPECT_EQ(RegionOf(skeleton.FindSlot("body")->GetAttachment()), (engine::Vector2{0, 100}));

    testsupport::TestScene t;
    EXPECT_FALSE(skeleton.SetSkin(std::string_view("Clothes9")));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "\"sample\" has no skin \"Clothes9\""));
    EXPECT_EQ(skeleton.GetSkin()->Name(), "test");
}

TEST(Skin, SlotsGoBackToTheirSetupAttachmentAndColour) {
    Skeleton skeleton(testsupport::LoadSample());
    skeleton.SetSkin(std::string_view("test"));
    auto& mouth = *skeleton.FindSlot("mouth");
    auto& eyes = *skeleton.FindSlot("eyes");
    mouth.color = engine::Color::White();
    mouth.SetAttachment("");
    eyes.SetAttachment("eyes closed");
    EXPECT_EQ(mouth.GetAttachment(), nullptr);

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(mouth.AttachmentName(), "mouth");
    EXPECT_NE(mouth.GetAttachment(), nullptr);
    EXPECT_EQ(mouth.color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(eyes.AttachmentName(), "eyes open");
    EXPECT_EQ(RegionOf(eyes.GetAttachment()), (engine::Vector2{100, 20}));
}

TEST(Skin, AppendedSkinsFindTheirSlotsByNameAndAreMergedOnce) {
    testsupport::TestScene t;
    auto data = testsupport::LoadSample();
    // Another skeleton with its slots in another order, one slot the sample lacks,
    // a new clothing skin and a "test" skin of its own.
    auto extra = testsupport::SampleReader().Read(R"({
        "name": "extra clothes",
        "bones": [{"name": "root"}],
        "slots": [{"name": "scarf", "bone": "root"}, {"name": "hat", "bone": "root"}, {"name": "body", "bone": "root"}],
        "skins": [
          {"name": "Clothes3", "attachments": {
            "body": {"body": {"texture": "atlas", "rect": [10, 10, 10, 10]}},
            "hat": {"hat": {"texture": "atlas", "rect": [20, 20, 10, 10]}},
            "scarf": {"scarf": {"texture": "atlas", "rect": [30, 30, 10, 10]}}}},
          {"name": "test", "attachments": {"body": {"body": {"texture": "atlas", "rect": [40, 40, 10, 10]}}}}
        ]})",
                                                  "extra.json");
    ASSERT_TRUE(extra);
    std::size_t before = data->skins.size();
    data->AppendSkins(*extra);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "skin \"Clothes3\" of \"extra clothes\" has 1 entries"));
    ASSERT_EQ(data->skins.size(), before + 1);
    auto clothes3 = data->FindSkin("Clothes3");
    ASSERT_TRUE(clothes3);
    EXPECT_EQ(clothes3->Size(), 2u);
    EXPECT_EQ(RegionOf(clothes3->GetAttachment(data->FindSlotIndex("body"), "body")), (engine::Vector2{10, 10}));
    EXPECT_EQ(RegionOf(clothes3->GetAttachment(data->FindSlotIndex("hat"), "hat")), (engine::Vector2{20, 20}));
    // The customer's own "test" skin is still the one found.
    EXPECT_EQ(RegionOf(data->FindSkin("test")->GetAttachment(data->FindSlotIndex("body"), "body")),
              (engine::Vector2{0, 100}));

    data->AppendSkins(*extra);
    EXPECT_EQ(data->skins.size(), before + 1);
}

TEST(Skin, ChangingTheSkinInUseKeepsWhatSlotsShowUntilItIsSetAgain) {
    auto data = testsupport::LoadSample();
    Skeleton skeleton(data);
    auto generated = std::make_shared<Skin>("My Generated Skin");
    int body = data->FindSlotIndex("body");
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {1, 2, 3, 4};
    generated->SetAttachment(body, "body", std::make_shared<platform::skeleton::Attachment>("body", sprite));
    skeleton.SetSkin(generated);
    skeleton.SetSlotsToSetupPose();

    // The replaced entry was the last owner of the shown attachment.
    generated->AddSkin(*data->FindSkin("Clothes2"));
    EXPECT_EQ(RegionOf(skeleton.FindSlot("body")->GetAttachment()), (engine::Vector2{1, 2}));
    skeleton.SetSkin(generated);
    EXPECT_EQ(RegionOf(skeleton.FindSlot("body")->GetAttachment()), (engine::Vector2{0, 250}));
}
