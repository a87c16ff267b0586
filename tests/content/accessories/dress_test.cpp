// Dressing customer 9 on the real salon screens with the mouse as the finger:
// items put on each place, stacks, glasses and masks that push out the old
// one, knocking off, outfits and the piles' refills.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/accessories/DressWorld.h"
#include "engine/ui/Image.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/IsToolSelected.h"

namespace {

using dresstest::DressWorld;
using Slot = engine::Handle<engine::SceneObject> game::CharacterScript::*;

// Pairs a pile's name on the accessory bar with the place its item belongs to. The place is a
// pointer to a member, not a handle, because the table is written without a customer at hand and
// is applied to whichever customer the test has seated.
struct PlaceCase {
    const char* pile;
    Slot slot;
};

TEST(Dress, AnItemDroppedOnItsPlaceRestsThereAndCountsAsWorn) {
    const PlaceCase cases[] = {
        {"Hats", &game::CharacterScript::accessorySlotHair},
        {"Glasses", &game::CharacterScript::accessorySlotGlasses},
        {"Masks", &game::CharacterScript::accessorySlotMask},
        {"Necklaces", &game::CharacterScript::accessorySlotNeck},
        {"Scarves", &game::CharacterScript::accessorySlotNeck},
        {"Earrings", &game::CharacterScript::accessorySlotEarLeft},
        {"Earrings", &game::CharacterScript::accessorySlotEarRight},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.pile);
        // Each case gets its own world. Necklaces and scarves share the neck and would stack
        // there, and the count of one equipped item below holds only for a customer who starts
        // with nothing on.
        DressWorld w;
        const auto& slot = w.Customer().*c.slot;
        const std::string id = w.PutOn(c.pile, slot);
        EXPECT_EQ(w.Ids(slot), std::vector<std::string>{id});
        const game::AccessoryPrefab& item = *w.Place(slot).Items().at(0);
        // The item hangs under the slot in the scene tree, so it follows the slot when the
        // customer moves.
        EXPECT_EQ(item.GetTransform().Parent(), &slot->transform);
        EXPECT_TRUE(item.isOverCharacter);
        EXPECT_FALSE(item.isBeingDragged);
        EXPECT_EQ(w.Customer().equippedAccessories.size(), 1u);
        // The manager's handle to the held item has to be empty again after the drop; a held item
        // blocks the next one, as OneItemInTheHandAtATime shows.
        EXPECT_FALSE(w.manager->draggedItem);
        EXPECT_TRUE(w.t.log.Contains("custom_useaccessory[itemID:" + id + "]"));
    }
}

TEST(Dress, AnEarringOnTheRightEarIsMirroredAndOnTheLeftItIsNot) {
    DressWorld w;
    w.PutOn("Earrings", w.Customer().accessorySlotEarLeft);
    w.PutOn("Earrings", w.Customer().accessorySlotEarRight);
    const auto* left = w.Place(w.Customer().accessorySlotEarLeft).Items().at(0);
    const auto* right = w.Place(w.Customer().accessorySlotEarRight).Items().at(0);
    EXPECT_NE(left->isMirrored, right->isMirrored);
    // The product of the two widths is negative only when exactly one of them is flipped: 0.6 and
    // -0.6 give -0.36, while two flipped or two plain earrings give a positive number.
    EXPECT_LT(left->GetTransform().LocalScale().x * right->GetTransform().LocalScale().x, 0);
}

TEST(Dress, AnItemLetGoAwayFromTheCustomerOrOverTheToolBarFallsAndIsGone) {
    for (const engine::Vector2 at : {engine::Vector2{150, 500}, engine::Vector2{640, 40}}) {
        DressWorld w;
        // Read before the drag, so that the last check can tell whether the pile changed its
        // offer.
        const std::string id = w.Pile("Hats").prefabToInstance->id;
        w.Drag(w.PileAt("Hats"), at);
        EXPECT_TRUE(w.Ids(w.Customer().accessorySlotHair).empty());
        const auto falling = w.t.scene.FindObjectsOfType<game::AccessoryPrefab>();
        // The item still exists while it falls, marked by isDestroying; it leaves the scene once
        // kDestroyTimer has run out. The extra 0.1 seconds below carries the clock past that
        // moment.
        ASSERT_EQ(falling.size(), 1u);
        EXPECT_TRUE(falling[0]->isDestroying);
        EXPECT_TRUE(w.t.log.Contains("custom_failaccessory[itemID:" + id + "]"));
        w.t.StepSeconds(game::AccessoryPrefab::kDestroyTimer + 0.1f);
        EXPECT_TRUE(w.t.scene.FindObjectsOfType<game::AccessoryPrefab>().empty());
        EXPECT_EQ(w.Pile("Hats").prefabToInstance->id, id) << "a pile keeps an item that was not put on";
    }
}

TEST(Dress, ItemsStackOnTheNeckBottomFirstAndTheStackStaysSmall) {
    DressWorld w;
    const auto& neck = w.Customer().accessorySlotNeck;
    // Holds the ids in the order they were put on. PutOn returns the id the pile offered before
    // the drag, because the pile moves on to another item once one is worn.
    std::vector<std::string> worn;
    for (const char* pile : {"Necklaces", "Scarves", "Necklaces", "Scarves", "Necklaces"})
        worn.push_back(w.PutOn(pile, neck));
    // The last kMaxStack ids are the ones that should remain, oldest first. With a limit of 3, for
    // example, the five items would leave the third, fourth and fifth. Five drops must stay more
    // than kMaxStack: at five nothing would be pushed out, and above five the start of this range
    // would lie before the vector.
    const std::vector<std::string> expected(worn.end() - game::AccessoryDetector::kMaxStack, worn.end());
    EXPECT_EQ(w.Ids(neck), expected) << "the bottom item made room";
    const auto items = w.Place(neck).Items();
    // Starts at the second item and compares it with the one below. Equal sorting orders fail too,
    // since they would leave open which item is drawn on top.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_GT(items[i]->SortingOrder(), items[i - 1]->SortingOrder()) << "each item draws over the one below";
}

TEST(Dress, ASecondCopyOfAnItemReplacesTheFirst) {
    DressWorld w;
    const auto& neck = w.Customer().accessorySlotNeck;
    game::Accessory& pile = w.Pile("Necklaces");
    // Keeps the item itself, as the pile replaces prefabToInstance after the first drop.
    const game::AccessoryItemRef same = pile.prefabToInstance;
    w.PutOn("Necklaces", neck);
    // Puts the first necklace back on offer. Without this the second drag would bring a different
    // necklace, and the neck would rightly hold two items.
    pile.Offer(same);
    w.PutOn("Necklaces", neck);
    EXPECT_EQ(w.Ids(neck), std::vector<std::string>{same->id});
}

TEST(Dress, NewGlassesAndANewMaskPushTheOldOnesOff) {
    for (auto [pile, slot] : {std::pair{"Glasses", &game::CharacterScript::accessorySlotGlasses},
                              std::pair{"Masks", &game::CharacterScript::accessorySlotMask}}) {
        SCOPED_TRACE(pile);
        DressWorld w;
        const auto& place = w.Customer().*slot;
        w.PutOn(pile, place);
        // Taken before the second drop, because the place no longer lists the old item afterwards.
        // The pointer stays valid only while the item falls, so the check below has to come before
        // kDestroyTimer runs out.
        game::AccessoryPrefab* first = w.Place(place).Items().at(0);
        const std::string second = w.PutOn(pile, place);
        EXPECT_EQ(w.Ids(place), std::vector<std::string>{second});
        EXPECT_TRUE(first->isDestroying) << "the old one falls away";
    }
}

TEST(Dress, ATapKnocksAWornItemOffAndItFallsAway) {
    DressWorld w;
    const auto& hat = w.Customer().accessorySlotHair;
    w.PutOn("Hats", hat);
    game::AccessoryPrefab* item = w.Place(hat).Items().at(0);
    // The handle turns empty when the object is destroyed, which a plain pointer cannot show. It
    // is asserted before `item` is read again, and it proves at the end that the object is gone.
    const engine::Handle<engine::SceneObject> object = item->GetObject();
    w.Tap(w.ScreenOf(*object));
    EXPECT_TRUE(w.Ids(hat).empty());
    ASSERT_TRUE(object);
    EXPECT_TRUE(item->isDestroying);
    // Knocking an item off has to clear two records: the list of the place, checked above, and the
    // customer's own list of worn items.
    EXPECT_TRUE(w.Customer().equippedAccessories.empty());
    EXPECT_FALSE(w.t.log.Contains("custom_failaccessory")) << "it was worn before";
    w.t.StepSeconds(game::AccessoryPrefab::kDestroyTimer + 0.1f);
    EXPECT_FALSE(object);
}

TEST(Dress, AWornItemIsPickedUpAndPutBack) {
    DressWorld w;
    const auto& glasses = w.Customer().accessorySlotGlasses;
    const std::string id = w.PutOn("Glasses", glasses);
    const engine::Vector2 at = w.ScreenOf(*glasses);
    // The press lands 6 units off the centre of the place and the release 30 units beside it, both
    // still close enough to count as this place. The movement matters: a press without it is a
    // tap, and a tap would knock the glasses off.
    w.Drag(at + engine::Vector2{0, 6}, at + engine::Vector2{30, 0});
    EXPECT_EQ(w.Ids(glasses), std::vector<std::string>{id}) << "dropped again over its place";
}

TEST(Dress, OneItemInTheHandAtATime) {
    DressWorld w;
    auto& input = w.t.app.input;
    input.QueueMouseMove(w.PileAt("Hats"));
    input.QueueMouseButton(0, true);
    w.t.Step();
    // Moved by hand instead of through Drag, which lets go at the end. Six steps of 10 take the
    // hat 60 units to the left, and the button stays down.
    for (int i = 1; i <= 6; ++i) {
        input.QueueMouseMove(w.PileAt("Hats") + engine::Vector2{-10.0f * static_cast<float>(i), 0});
        w.t.Step();
    }
    // Without an item in the hand the next call would have nothing to block it, and the test would
    // prove nothing.
    ASSERT_TRUE(w.manager->draggedItem);
    // Asks the pile for an item directly, since the only mouse is busy holding the hat.
    w.Pile("Glasses").AccessoryInstancing(false);
    w.t.Step();
    EXPECT_EQ(w.t.scene.FindObjectsOfType<game::AccessoryPrefab>().size(), 1u) << "a held item blocks another";
    input.QueueMouseButton(0, false);
    w.t.Step(2);
}

TEST(Dress, TwoFingersScaleAHeldHatWithinItsLimits) {
    DressWorld w;
    game::Accessory& pile = w.Pile("Hats");
    auto& input = w.t.app.input;
    // `apart` is the starting distance between the fingers, 100 units. A spread of 1.2 therefore
    // means 120 units, and a spread of 4 means 400.
    const engine::Vector2 at{640, 500}, apart{100, 0};
    input.QueueTouch(0, engine::TouchPhase::Began, at);
    w.t.Step();
    // Called while the first finger is down, so the new hat has a finger to belong to; the second
    // finger then starts the pinch.
    pile.AccessoryInstancing(false);
    input.QueueTouch(1, engine::TouchPhase::Began, at + apart);
    w.t.Step(2);
    game::AccessoryPrefab* hat = w.t.scene.FindObjectsOfType<game::AccessoryPrefab>().at(0);
    const float start = hat->GetTransform().LocalScale().x;
    struct Case {
        float spread, scale;
    };
    // The first case stays inside the limits and scales with the distance of the fingers: 120 over
    // 100 gives 1.2 times the starting scale. The other two go far beyond the limits and must stop
    // at kMaxScale and kMinScale. If those constants or the size of the hats change, 1.2 times the
    // start still has to fit between them.
    for (const Case c : {Case{1.2f, 1.2f * start}, Case{4, game::AccessoryPrefab::kMaxScale},
                         Case{0.1f, game::AccessoryPrefab::kMinScale}}) {
        input.QueueTouch(1, engine::TouchPhase::Moved, at + apart * c.spread);
        w.t.Step(2);
        EXPECT_NEAR(hat->GetTransform().LocalScale().x, c.scale, 1e-3f) << c.spread;
        EXPECT_TRUE(hat->isBeingPinched);
    }
    input.QueueTouch(1, engine::TouchPhase::Ended, at);
    input.QueueTouch(0, engine::TouchPhase::Ended, at);
    w.t.Step(3);
}

TEST(Dress, AnOutfitChangesTheClothesAndTheFirstPileOffersTheNextOutfit) {
    DressWorld w;
    game::Accessory& pile = w.Pile("Outfits");
    // The outfit is remembered because the pile already offers the next one by the time the checks
    // run.
    const game::AccessoryItemRef outfit = pile.prefabToInstance;
    // The chest lies behind the tool bar: the outfit is dropped on the customer higher up.
    w.Drag(w.PileAt("Outfits"), w.ScreenOf(*w.Customer().accessorySlotNeck));
    EXPECT_EQ(w.Customer().presetSkin, outfit->clothingID);
    EXPECT_TRUE(w.Customer().characterChangesMade);
    w.t.Step(2);
    EXPECT_TRUE(w.t.scene.FindObjectsOfType<game::AccessoryPrefab>().empty()) << "the outfit is worn, not kept";
    // The pile walks through this list in order instead of drawing at random, so the next offer
    // can be worked out exactly.
    const auto& cycle = w.manager->freeClothingAccessories;
    const auto at = std::find(cycle.begin(), cycle.end(), outfit);
    // The comparison below reads the neighbour of `at`, which is allowed only when the outfit was
    // found.
    ASSERT_NE(at, cycle.end());
    // After the last outfit the walk starts over: in a list of A, B and C, wearing B brings C, and
    // wearing C brings A.
    EXPECT_EQ(pile.prefabToInstance, at + 1 == cycle.end() ? cycle.front() : *(at + 1));
}

TEST(Dress, APileOffersAnotherItemOfItsCategoryAfterOneIsPutOn) {
    DressWorld w;
    const PlaceCase cases[] = {
        {"Hats", &game::CharacterScript::accessorySlotHair},
        {"Glasses", &game::CharacterScript::accessorySlotGlasses},
        {"Necklaces", &game::CharacterScript::accessorySlotNeck},
        {"Masks", &game::CharacterScript::accessorySlotMask},
    };
    // One world serves all four cases, since each item goes to a different place and none pushes
    // another off.
    for (const PlaceCase& c : cases) {
        game::Accessory& pile = w.Pile(c.pile);
        const game::AccessoryItemRef before = pile.prefabToInstance;
        w.PutOn(c.pile, w.Customer().*c.slot);
        EXPECT_TRUE(pile.equipped) << c.pile;
        // Two rules of the refill are checked together: the new item differs from the one just
        // worn, and it is of the same kind, so a hat pile goes on offering hats.
        EXPECT_NE(pile.prefabToInstance, before) << c.pile;
        EXPECT_EQ(pile.prefabToInstance->kind, before->kind) << c.pile;
    }
}

TEST(Dress, TheHatPilesOfferDifferentHatsAfterARefill) {
    DressWorld w;
    // The flag is a request: the manager refills the piles in its next step and clears the flag
    // itself.
    w.manager->randomizeItems = true;
    w.t.Step();
    EXPECT_FALSE(w.manager->randomizeItems);
    // Both piles must offer something before they are compared, or one empty pile beside a filled
    // one would pass as two different hats.
    EXPECT_NE(w.Pile("Hats").prefabToInstance, nullptr);
    EXPECT_NE(w.Pile("Hats2").prefabToInstance, nullptr);
    EXPECT_NE(w.Pile("Hats").prefabToInstance, w.Pile("Hats2").prefabToInstance);
}

TEST(Dress, TheBackButtonWaitsForAnItemInFlight) {
    DressWorld w;
    w.Drag(w.PileAt("Hats"), {150, 500});
    // The hat was let go away from the customer and is still falling. The button stays blocked
    // until the item is gone, so the same time span as in the falling test is stepped before it is
    // read again.
    EXPECT_FALSE(w.manager->backFromPlaying->GetComponent<engine::ui::Button>()->interactable);
    w.t.StepSeconds(game::AccessoryPrefab::kDestroyTimer + 0.1f);
    EXPECT_TRUE(w.manager->backFromPlaying->GetComponent<engine::ui::Button>()->interactable);
}

TEST(Dress, TheBackKeyTakesAHeldItemAwayAndItsPileShowsAgain) {
    DressWorld w;
    auto& input = w.t.app.input;
    input.QueueMouseMove(w.PileAt("Scarves"));
    input.QueueMouseButton(0, true);
    w.t.Step();
    for (int i = 1; i <= 6; ++i) {
        input.QueueMouseMove(w.PileAt("Scarves") + engine::Vector2{-12.0f * static_cast<float>(i), 0});
        w.t.Step();
    }
    ASSERT_TRUE(w.manager->draggedItem);
    // While its item is in the hand the pile hides its picture. Taking the item away with the back
    // key has to undo this, just as letting go would.
    EXPECT_FALSE(w.Pile("Scarves").GetComponent<engine::ui::Image>()->IsEnabled());
    input.QueueKey(engine::KeyCode::Escape, true);
    w.t.Step();
    input.QueueKey(engine::KeyCode::Escape, false);
    input.QueueMouseButton(0, false);
    // Half a second leaves time for the pile to grow back. Its final size is the scaleOffset of
    // the item on offer, not 1, so the scale is compared with that.
    w.t.StepSeconds(0.5f);
    EXPECT_TRUE(w.t.scene.FindObjectsOfType<game::AccessoryPrefab>().empty());
    EXPECT_TRUE(w.Pile("Scarves").GetComponent<engine::ui::Image>()->IsEnabled());
    EXPECT_NEAR(w.Pile("Scarves").GetTransform().LocalScale().x, w.Pile("Scarves").prefabToInstance->scaleOffset.x,
                1e-4f);
    EXPECT_TRUE(w.manager->character) << "the first back key only took the item away";
}

TEST(Dress, AnItemLetGoWhileTheCustomerLeavesFallsInsteadOfLanding) {
    DressWorld w;
    auto& input = w.t.app.input;
    // Worked out before the press, so the ten steps below lead from the pile straight to the place
    // for hats and the release happens right over it.
    const engine::Vector2 target = w.ScreenOf(*w.Customer().accessorySlotHair);
    input.QueueMouseMove(w.PileAt("Hats"));
    input.QueueMouseButton(0, true);
    w.t.Step();
    for (int i = 1; i <= 10; ++i) {
        input.QueueMouseMove(w.PileAt("Hats") + (target - w.PileAt("Hats")) * (static_cast<float>(i) / 10));
        w.t.Step();
    }
    // Set while the hat is still in the hand, before the release is queued. isLoading is what
    // marks the customer as leaving here; without it this same release would put the hat on.
    w.manager->isLoading = true;
    input.QueueMouseButton(0, false);
    w.t.Step(2);
    EXPECT_TRUE(w.Ids(w.Customer().accessorySlotHair).empty());
    w.manager->isLoading = false;
}

// Each item pays one point of experience the first time it is worn in a run.
TEST(Dress, AnItemPaysExperienceOnlyTheFirstTimeItIsWorn) {
    DressWorld w;
    auto* progression = game::ProgressionSystem::Find();
    ASSERT_NE(progression, nullptr);
    // DressWorld sets this flag to keep level-ups away, so it has to be cleared before the first
    // item is put on.
    progression->reachedMaxLevel = false;  // two items stay below the first level-up
    const float before = progression->currentXp;
    const std::string id = w.PutOn("Glasses", w.Customer().accessorySlotGlasses);
    EXPECT_FLOAT_EQ(progression->currentXp, before + 1);
    EXPECT_EQ(std::count(progression->xpEarnedItems.begin(), progression->xpEarnedItems.end(), id), 1);

    // An item that already paid in this run pays nothing more.
    progression->xpEarnedItems.push_back(w.Pile("Hats").prefabToInstance->id);
    const float after = progression->currentXp;
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    EXPECT_FLOAT_EQ(progression->currentXp, after);
}

// After a pause every pile pops in again; after the focus returns only those shrunk to nothing.
TEST(Dress, ThePilesPopInAgainAfterAPauseAndAfterTheFocusReturnsWhenHidden) {
    DressWorld w;
    std::vector<game::Accessory*> piles;
    for (const auto& object : w.manager->accessoryObjects) piles.push_back(object->GetComponent<game::Accessory>());
    // The test needs one pile that is shrunk and one that is not.
    ASSERT_GE(piles.size(), 2u);
    // Cleared on every pile, so that a flag found set later comes from the call under test and not
    // from the salon's opening.
    for (game::Accessory* pile : piles) pile->scaleAnim = false;
    // Only the height is zero, while the width stays 1: a pile flattened in this one direction
    // already counts as hidden.
    piles[0]->GetObject().transform.SetLocalScale({1, 0, 1});
    w.manager->OnApplicationFocus(true);
    EXPECT_TRUE(piles[0]->scaleAnim);
    EXPECT_FALSE(piles[1]->scaleAnim);
    w.manager->OnApplicationPause(false);
    for (game::Accessory* pile : piles) EXPECT_TRUE(pile->scaleAnim);
}

}  // namespace
