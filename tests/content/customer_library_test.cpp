// The customers' description and the library that loads their bodies: what the
// description promises the game, loading once, and damaged files turned into a
// log line and a null instead of a crash.
#include <gtest/gtest.h>

#include "content/customers/CustomerLibrary.h"
#include "engine/Resources.h"
#include "game/character/CharacterScript.h"
#include "support/TestScene.h"

using content::CustomerLibrary;

TEST(CustomerLibrary, DescribesNineDifferentCustomers) {
    testsupport::TestScene t;
    CustomerLibrary library(t.app.GetResources());
    ASSERT_EQ(library.Profiles().size(), 9u);
    int female = 0, beardAndMoustache = 0, ponytails = 0;
    std::vector<engine::Color> tones;
    for (int n = 1; n <= CustomerLibrary::kCustomers; ++n) {
        const auto* p = library.Profile(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(p->skeletonPath, "customers/customer_" + std::to_string(n));
        female += p->femaleVoice;
        beardAndMoustache += p->beard && p->moustache;
        ponytails += p->ponytail;
        EXPECT_GE(p->hairColor, 0);
        EXPECT_LE(p->hairColor, 9);
        // The bald scalp is about the size the hair generators plant on.
        EXPECT_NEAR(p->scalpRadiusY, 2.2f, 0.3f);
        EXPECT_GT(p->scalpCentre.x, p->mouthHeight);
        for (const auto& other : tones) EXPECT_FALSE(other == p->skinTone) << n;
        tones.push_back(p->skinTone);
    }
    EXPECT_GT(female, 0);
    EXPECT_LT(female, 9);
    EXPECT_GE(beardAndMoustache, 2);
    EXPECT_GE(ponytails, 1);
    EXPECT_EQ(library.Profile(0), nullptr);
    EXPECT_EQ(library.Profile(10), nullptr);
}

TEST(CustomerLibrary, LoadsEachSkeletonAndAtlasOnce) {
    testsupport::TestScene t;
    CustomerLibrary library(t.app.GetResources());
    auto first = library.Skeleton(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.Skeleton(2), first);
    auto head = first->FindSkin("test")->GetAttachment(first->FindSlotIndex("head"), "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Sprite()->texture, library.Texture("customer_2"));
    EXPECT_NE(library.Skeleton(3), first);
    EXPECT_EQ(library.Skeleton(12), nullptr);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "Customers: no customer 12"));
}

TEST(CustomerSkins, DressInTheClothingNumbersSkin) {
    testsupport::TestScene t;
    CustomerLibrary library(t.app.GetResources());
    auto data = library.Skeleton(4);
    ASSERT_NE(data, nullptr);
    int torso = data->FindSlotIndex("torso"), head = data->FindSlotIndex("head");
    auto torsoOf = [&](const char* skin) { return data->FindSkin(skin)->GetAttachment(torso, "torso"); };
    const std::pair<int, const char*> cases[] = {{0, "Clothes1"}, {3, "Clothes4"}, {15, "default clothes"}};
    for (auto [clothing, skin] : cases) {
        auto dressed = game::CharacterScript::DressedSkin(*data, clothing);
        EXPECT_EQ(dressed->Name(), "My Generated Skin");
        EXPECT_EQ(dressed->GetAttachment(torso, "torso"), torsoOf(skin)) << clothing;
        EXPECT_NE(dressed->GetAttachment(head, "head"), nullptr);
    }
    // A clothing number without a skin keeps the base entries, default clothes included.
    auto missing = game::CharacterScript::DressedSkin(*data, 9);
    EXPECT_EQ(missing->GetAttachment(torso, "torso"), data->FindSkin("test")->GetAttachment(torso, "torso"));
}

TEST(CustomerLibrary, DamagedFilesCostOnlyWhatIsDamaged) {
    testsupport::TestScene t;
    // The fixture's description has a good customer 1, a broken skeleton for
    // customer 2, an entry without a skin tone and a second customer 1.
    engine::Resources resources(std::string(SALON_TEST_FIXTURES) + "/customers");
    resources.AddFolder(SALON_GENERATED_DIR);
    CustomerLibrary library(resources);
    EXPECT_EQ(library.Profiles().size(), 2u);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "entry 2 is damaged"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "describes customer 1 twice"));
    EXPECT_EQ(library.Profile(1)->name, "Good");
    EXPECT_NE(library.Skeleton(1), nullptr);
    EXPECT_EQ(library.Skeleton(2), nullptr);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "Skeleton data customers/broken"));
    t.log.Clear();
    EXPECT_EQ(library.Skeleton(2), nullptr);
    EXPECT_FALSE(t.log.Contains("Skeleton data"));  // not read again

    engine::Resources empty(std::string(SALON_TEST_FIXTURES) + "/skeleton");
    CustomerLibrary none(empty);
    EXPECT_TRUE(none.Profiles().empty());
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "Customers: no description customers/customers"));
}
