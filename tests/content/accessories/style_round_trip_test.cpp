// Items on a customer survive leaving and continuing: every place's stack comes
// back in the same order, a braid accessory on its strand, the outfit, and the
// state snapshot lists them by place. Braid accessories ride their strand and
// let go of it when it is cut below them or falls away as a clipping.
#include <gtest/gtest.h>

#include "content/accessories/DressWorld.h"
#include "game/core/GameState.h"
#include "game/hair/HairScript.h"

namespace {

using dresstest::DressWorld;

// A screen point over customer 9's hair, beside the face (from the bottom left).
engine::Vector2 OverHair(const DressWorld&) { return {470, 470}; }

game::AccessoryPrefab* OnHair(const DressWorld& w) {
    for (auto* item : w.t.scene.FindObjectsOfType<game::AccessoryPrefab>())
        if (item->Kind() == game::AccessoryKind::Braid && !item->isDestroying) return item;
    return nullptr;
}

TEST(DressRoundTrip, EveryItemComesBackWhereItWasInTheSameStackOrder) {
    DressWorld w;
    game::CharacterScript& c = w.Customer();
    w.PutOn("Hats", c.accessorySlotHair);
    w.PutOn("Glasses", c.accessorySlotGlasses);
    w.PutOn("Masks", c.accessorySlotMask);
    w.PutOn("Necklaces", c.accessorySlotNeck);
    w.PutOn("Scarves", c.accessorySlotNeck);
    w.PutOn("Earrings", c.accessorySlotEarLeft);
    w.PutOn("Earrings2", c.accessorySlotEarRight);
    w.Drag(w.PileAt("Braids"), OverHair(w));
    w.Drag(w.PileAt("Outfits"), w.ScreenOf(*c.accessorySlotNeck));
    w.t.Step(3);
    ASSERT_NE(OnHair(w), nullptr) << "the braid accessory rides a strand";

    const nlohmann::json before = game::GameState::Snapshot(w.t.scene);
    const std::int32_t outfit = c.presetSkin;
    for (const char* place : {"hat", "glasses", "mask", "earLeft", "earRight", "hair"})
        EXPECT_EQ(before["dress"]["places"][place].size(), 1u) << place;
    EXPECT_EQ(before["dress"]["places"]["neck"].size(), 2u);
    const float posOnHair = OnHair(w)->posOnHair;

    w.Press("GameCanvas/Back");
    w.t.StepSeconds(dresstest::kLeaveSeconds);
    ASSERT_FALSE(w.manager->character);
    w.Press("MainUI/LoadLast");
    w.t.StepSeconds(dresstest::kSeatSeconds);
    ASSERT_TRUE(w.manager->character);

    const nlohmann::json after = game::GameState::Snapshot(w.t.scene);
    EXPECT_EQ(after["dress"]["places"], before["dress"]["places"]);
    EXPECT_EQ(w.Customer().presetSkin, outfit);
    ASSERT_NE(OnHair(w), nullptr);
    EXPECT_FLOAT_EQ(OnHair(w)->posOnHair, posOnHair);
    EXPECT_NE(OnHair(w)->GetTransform().Parent()->GetObject().GetComponent<game::HairScript>(), nullptr);
    EXPECT_EQ(w.Customer().equippedAccessories.size(), 8u);
    // Brought-back items are worn, not failed drops: a tap knocks one off without a "failaccessory".
    for (const auto* item : w.t.scene.FindObjectsOfType<game::AccessoryPrefab>()) {
        EXPECT_FALSE(item->failedToEquip) << item->prefabName;
        EXPECT_TRUE(item->itemLogged) << item->prefabName;
    }
}

TEST(DressRoundTrip, ABraidAccessoryLetsGoOfAStrandCutBelowItOrTurnedIntoAClipping) {
    for (const bool clipping : {false, true}) {
        SCOPED_TRACE(clipping ? "clipping" : "cut");
        DressWorld w;
        w.Drag(w.PileAt("Braids"), OverHair(w));
        w.t.Step();
        game::AccessoryPrefab* item = OnHair(w);
        ASSERT_NE(item, nullptr);
        auto* strand = item->GetTransform().Parent()->GetObject().GetComponent<game::HairScript>();
        ASSERT_NE(strand, nullptr);
        EXPECT_GT(item->posOnHair, 0.5f);
        if (clipping)
            strand->isClone = true;
        else
            strand->length = item->posOnHair - 0.2f;
        w.t.Step();
        EXPECT_TRUE(item->isDestroying);
        EXPECT_EQ(OnHair(w), nullptr);
    }
}

}  // namespace
