// A customer styled, saved, sent away and seated again wears the same hair: the
// same strands in the same order, their fields, control points and colours (to
// the byte the raw file keeps), the same clothes; saved accessories come back in
// their slots.
#include <gtest/gtest.h>

#include "CustomerWorld.h"
#include "engine/SpriteRenderer.h"
#include "game/hair/HairScript.h"

using charactertest::CustomerWorld;
using game::CharacterScript;
using game::HairScript;

namespace {

// Holds copies and no references to the strands, because the customer it was taken from is
// destroyed before the comparison.
struct Snapshot {
    std::vector<game::persistence::SaveObject_Rev> records;
    std::vector<std::vector<engine::Vector3>> points;
    std::vector<std::vector<engine::Color>> base, shadow, highlight;
};

Snapshot Take(const CharacterScript& c) {
    Snapshot s;
    // The order of generatedHair becomes the order of the snapshot, so entry k of two snapshots
    // compares the strands in the same place.
    for (const auto& handle : c.generatedHair) {
        const auto* hair = handle->GetComponent<HairScript>();
        game::persistence::SaveObject_Rev r;
        // hairColor is not part of what a load restores: the colours themselves are.
        r.style = int(hair->hairStyle);
        r.length = hair->length;
        r.width = hair->width;
        r.phase = hair->phase;
        r.brightnessOffset = hair->brightnessOffset;
        r.mirrored = hair->mirrored;
        r.isCut = hair->isCut;
        r.isShaved = hair->isShaved;
        r.isFacialHair = hair->isFacialHair;
        r.row = hair->row;
        r.column = hair->column;
        r.cpcount = hair->nControlPointsActivated;
        s.records.push_back(r);
        s.points.push_back(hair->controlPoints);
        s.base.push_back(hair->colorsBase);
        s.shadow.push_back(hair->colorsShadow);
        s.highlight.push_back(hair->colorsHighlight);
    }
    return s;
}

// A fatal check in a helper leaves only the helper: with unequal sizes the loop is skipped and the
// calling test goes on to the next strand.
void ExpectColorsNear(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b, std::size_t strand) {
    ASSERT_EQ(a.size(), b.size());
    // Half a byte step, and the float error of dividing the byte by 255.
    const float tolerance = 0.5f / 255 + 1e-6f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].r, b[i].r, tolerance) << "strand " << strand << " point " << i;
        EXPECT_NEAR(a[i].g, b[i].g, tolerance) << "strand " << strand << " point " << i;
        EXPECT_NEAR(a[i].b, b[i].b, tolerance) << "strand " << strand << " point " << i;
    }
}

// Gives every strand its own look, so that a strand landing in another's place shows.
void Style(CharacterScript& c) {
    // The small fields repeat with periods 10, 3, 7 and 2, while width and the control points
    // change with every k, so no two strands are alike.
    for (std::size_t k = 0; k < c.generatedHair.size(); ++k) {
        auto* hair = c.generatedHair[k]->GetComponent<HairScript>();
        const float f = float(k);
        hair->hairColor = HairScript::HairColor(k % 10);
        hair->hairStyle = HairScript::HairStyle(k % 3);
        hair->length = 2 + 0.25f * float(k % 7);
        hair->width = 0.4f + 0.01f * f;
        hair->isCut = k % 2 == 0;
        hair->nControlPointsActivated = 3 + int(k % 7);
        // Writes all ten points whatever number is activated, so the strands must have built their
        // arrays before this is called. The frames stepped after seating see to that.
        for (int i = 0; i < 10; ++i) {
            // z stays 0 because the raw file keeps only x and y, and the points are later compared
            // exactly.
            hair->controlPoints[i] = {0.1f * f + float(i), -0.37f * float(i) + 0.001f * f, 0};
            hair->colorsBase[i] = {float(i) / 9, 0.3f + 0.001f * f, 0.77f, 1};
            hair->colorsShadow[i] = {0.1f, float(k % 5) / 4, 0.123f, 1};
            // Values such as 0.999 and i / 13 fall between byte steps, so the loss from rounding
            // really occurs and the tolerance is put to use.
            hair->colorsHighlight[i] = {1, 0.999f, float(i) / 13, 1};
        }
        hair->Refresh(true, false);
    }
}

TEST(CustomerRoundTrip, ASavedCustomerComesBackWithTheSameHairAndClothes) {
    CustomerWorld w;
    // The name becomes part of the saved file's name, and the load must find the same one, so it
    // is set once, before seating, and kept for both customers.
    w.manager.lastPhotoName = "snap_20240101_2";
    CharacterScript& first = w.Seat(true);
    w.t.Step(2);
    int expected = 0;
    // Each generator grows hairNumber + 1 strands in a row, so a shape of 3 rows with hairNumber 5
    // gives 18.
    for (const auto& shape : charactertest::kHead) expected += shape.rows * (shape.hairNumber + 1);
    ASSERT_EQ(int(first.generatedHair.size()), expected);
    Style(first);
    first.presetSkin = 3;
    w.t.Step(2);
    // Taken after the last step and right before the save, so no frame can change the hair between
    // the snapshot and the file.
    const Snapshot before = Take(first);
    first.SaveHair(true);
    EXPECT_TRUE(std::filesystem::exists(w.t.data.Path() / "Photos/Last/snap_20240101_2_raw.bytes"));

    w.t.scene.Destroy(*w.manager.character);
    w.t.Step();
    // Must be set before the customer is created, so that the new one takes its hair from the last
    // save instead of keeping a freshly grown head.
    w.manager.loadLast = true;
    // Cleared so that the messages checked below can come only from the load.
    w.t.log.Clear();
    w.manager.InstantiateCharacter(2);
    w.t.Step(3);
    auto& again = *w.manager.character->GetComponent<CharacterScript>();
    EXPECT_TRUE(w.t.log.Contains("Save version =1"));
    EXPECT_FALSE(w.t.log.Contains("Not enough hair data"));
    EXPECT_FALSE(w.t.log.Contains("Hair Inconsistency"));
    // The new customer was never given a skin here, so 3 can only have come from the save.
    EXPECT_EQ(again.presetSkin, 3);

    const Snapshot after = Take(again);
    ASSERT_EQ(after.records.size(), before.records.size());
    for (std::size_t k = 0; k < before.records.size(); ++k) {
        // The fields and points must match exactly, as no precision is lost on them. Only the
        // colours, kept as bytes, are compared with a tolerance.
        EXPECT_EQ(after.records[k], before.records[k]) << "strand " << k;
        EXPECT_EQ(after.points[k], before.points[k]) << "strand " << k;
        ExpectColorsNear(after.base[k], before.base[k], k);
        ExpectColorsNear(after.shadow[k], before.shadow[k], k);
        ExpectColorsNear(after.highlight[k], before.highlight[k], k);
    }
}

// A last state carrying the given accessories, written as the game writes one.
void WriteLastState(CustomerWorld& w, std::vector<game::persistence::SaveAccessoryObject> accessories) {
    engine::SceneObject& o = w.t.scene.CreateObject("writer");
    auto& saver = o.AddComponent<game::HairStateSaver>();
    saver.Clear();
    saver.hairSaveData_rev.accessories = std::move(accessories);
    // 15 is the clothing number the caller checks for after the load.
    saver.hairSaveData_rev.clothingIndex = 15;
    // One empty strand slot: packing empty raw arrays is not defined for the raw file writer.
    saver.hairRawData_rev.positions.assign(20, 0.0f);
    saver.hairRawData_rev.colors.assign(90, 0);
    // A failure here returns from this helper only, and the calling test still runs on without a
    // saved state.
    ASSERT_TRUE(saver.SaveToPhotos(true, {"", w.manager.lastPhotoName}));
    w.t.scene.Destroy(o);
}

TEST(CustomerRoundTrip, SavedAccessoriesAreRecreatedInTheirSlotsAsFarAsTheirTemplatesAllow) {
    CustomerWorld w;
    w.manager.lastPhotoName = "snap_1_2";
    // Only "hat" is registered, so of the four accessories saved below just the two that use this
    // name can be created.
    w.t.app.GetResources().RegisterTemplate("Accessories/hat", engine::MakeTemplate("hat", [](engine::SceneObject& o) {
                                                o.AddComponent<engine::SpriteRenderer>();
                                            }));
    game::persistence::SaveAccessoryObject hat;
    hat.accessoryID = "hat";
    // Slot 5 is the hair slot. The three copies below start from this record and change one field
    // each, so each differs from the good hat in one respect.
    hat.slotIndex = 5;
    hat.posx = 0.5f;
    hat.angz = 30;
    hat.scx = 2;
    hat.sortingOrder = 321;
    game::persistence::SaveAccessoryObject loose = hat;
    loose.slotIndex = 7;
    game::persistence::SaveAccessoryObject missing = hat;
    missing.accessoryID = "crown";
    game::persistence::SaveAccessoryObject escaping = hat;
    escaping.accessoryID = "../hat";
    WriteLastState(w, {hat, loose, missing, escaping});

    w.manager.loadLast = true;
    CharacterScript& c = w.Seat();
    EXPECT_EQ(c.presetSkin, 15);
    // Three of the records name slot 5, but "crown" has no template and "../hat" is refused as a
    // name, so only the hat itself hangs there.
    ASSERT_EQ(c.accessorySlotHair->transform.ChildCount(), 1);
    engine::SceneObject& worn = c.accessorySlotHair->transform.GetChild(0)->GetObject();
    EXPECT_EQ(worn.transform.LocalPosition(), (engine::Vector3{0.5f, 0, 0}));
    EXPECT_NEAR(worn.transform.LocalEulerAngles().z, 30, 1e-3f);
    // Only scx was set in the record. The other two scales keep their default of 1 and do not
    // collapse to 0.
    EXPECT_EQ(worn.transform.LocalScale(), (engine::Vector3{2, 1, 1}));
    EXPECT_EQ(worn.GetComponent<engine::SpriteRenderer>()->sortingOrder, 321);

    // Slot 7 names no slot: the hat stands on its own.
    int unparented = 0;
    for (const engine::Transform* root : w.t.scene.RootTransforms())
        if (root->GetObject().name == "hat") ++unparented;
    EXPECT_EQ(unparented, 1);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "no accessory template Accessories/crown"));
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "unusable name \"../hat\""));
}

}  // namespace
