// The snapshot a headless state command writes: the seated customer's hair as
// its strands have it, the dress, progression and the files of the photos.
#include <gtest/gtest.h>

#include "content/salon/SalonScene.h"
#include "engine/Files.h"
#include "engine/SceneLoader.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/hair/HairScript.h"
#include "support/TestScene.h"

namespace fs = std::filesystem;
using game::GameState;
using game::HairScript;

namespace {

// Builds a salon scene, seats customer 4 and compares the JSON from GameState::Snapshot with what
// can be read straight from the strand components. The fixture serves the strand tests, which need
// hair in place before they start. The other tests build their own scene for the cases with nobody
// seated, a scene still loading, stored progression and photo files. Several tests take one
// snapshot, change something and take another, so a snapshot has to reflect the state at the
// moment of the call.
struct SeatedCustomer : ::testing::Test {
    testsupport::TestScene t;
    game::CharacterScript* customer = nullptr;

    void SetUp() override {
        content::BuildSalon(t.scene);
        t.Step();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so these checks keep the
        // tests from following a null customer or taking the front of an empty hair list.
        ASSERT_TRUE(content::SeatCustomer(4));
        t.Step(3);
        customer = game::GameManager::Instance()->character->GetComponent<game::CharacterScript>();
        ASSERT_NE(customer, nullptr);
        ASSERT_FALSE(customer->generatedHair.empty());
    }

    // Gathers the strands in list order and leaves out entries whose object is gone. The raw
    // pointers hold only while the strands live, so collect them again after destroying one.
    std::vector<HairScript*> Strands() const {
        std::vector<HairScript*> strands;
        for (const auto& strand : customer->generatedHair)
            if (strand) strands.push_back(strand->GetComponent<HairScript>());
        return strands;
    }
};

TEST_F(SeatedCustomer, StrandTotalsAreThoseOfTheCustomersHair) {
    auto strands = Strands();
    // Summed in double, because adding many float lengths in float could gather a rounding error
    // close to the 1e-3 tolerance below.
    double length = 0;
    for (const HairScript* hair : strands) length += hair->length;

    nlohmann::json state = GameState::Snapshot(t.scene);
    EXPECT_EQ(state["customer"], 4);
    EXPECT_EQ(state["outfit"], customer->presetSkin);
    EXPECT_EQ(state["strands"]["count"], strands.size());
    EXPECT_NEAR(state["strands"]["totalLength"].get<double>(), length, 1e-3);
    // Each strand has one colour and one style, so either breakdown must add up to the full number
    // of strands; a strand left out or counted twice would show here.
    int byColor = 0, byStyle = 0;
    for (const auto& [colour, count] : state["strands"]["byColor"].items()) byColor += count.get<int>();
    for (const auto& [style, count] : state["strands"]["byStyle"].items()) byStyle += count.get<int>();
    EXPECT_EQ(byColor, int(strands.size()));
    EXPECT_EQ(byStyle, int(strands.size()));
}

TEST_F(SeatedCustomer, AGrownColouredOrBandedStrandChangesTheTotals) {
    auto strands = Strands();
    ASSERT_GE(strands.size(), 2u);
    nlohmann::json before = GameState::Snapshot(t.scene)["strands"];
    // Strand 1 turns pink ("9") and goes into a rubber band ("5"), whatever it was.
    const int pink = before["byColor"].value("9", 0) + (strands[1]->hairColor == HairScript::HairColor::pink ? 0 : 1);
    // Strand 1 adds one to the banded count unless it is banded already: 4 becomes 5, or stays 4
    // if it was among them. A style that no strand has may lack its key, which value() reads as 0.
    const int banded =
        before["byStyle"].value("5", 0) + (strands[1]->hairStyle == HairScript::HairStyle::rubberBand ? 0 : 1);
    // No frame runs between these writes and the next snapshot, so the new totals can come only
    // from reading the components themselves, not from sums kept by an earlier update.
    strands[0]->length += 2.5f;
    strands[1]->hairColor = HairScript::HairColor::pink;
    strands[1]->hairStyle = HairScript::HairStyle::rubberBand;

    nlohmann::json after = GameState::Snapshot(t.scene)["strands"];
    EXPECT_NEAR(after["totalLength"].get<double>() - before["totalLength"].get<double>(), 2.5, 1e-3);
    EXPECT_EQ(after["byColor"].value("9", 0), pink);
    EXPECT_EQ(after["byStyle"].value("5", 0), banded);
    EXPECT_EQ(after["count"], before["count"]);
}

TEST_F(SeatedCustomer, AStrandThatIsGoneIsNotCounted) {
    auto count = GameState::Snapshot(t.scene)["strands"]["count"].get<int>();
    t.scene.Destroy(*customer->generatedHair.front());
    // The destroyed strand goes during this step. The snapshot must then leave it out, whether or
    // not the customer's list still holds an entry for it.
    t.Step();
    EXPECT_EQ(GameState::Snapshot(t.scene)["strands"]["count"], count - 1);
}

TEST(GameStateSnapshot, WithNobodySeatedTheCustomerFieldsAreEmpty) {
    testsupport::TestScene t;
    content::BuildSalon(t.scene);
    t.Step();
    nlohmann::json state = GameState::Snapshot(t.scene);
    // Single values with no customer are null, whereas counts stay 0 and lists stay empty arrays,
    // so a reader can count or loop without checking for null first.
    EXPECT_TRUE(state["customer"].is_null());
    EXPECT_TRUE(state["outfit"].is_null());
    EXPECT_TRUE(state["tool"].is_null());
    EXPECT_EQ(state["strands"]["count"], 0);
    EXPECT_EQ(state["accessories"], nlohmann::json::array());
    EXPECT_EQ(state["isLoading"], false);
    EXPECT_EQ(state["grownUpGateOpen"], false);
}

TEST(GameStateSnapshot, TheSceneIsLoadingUntilItIsBuilt) {
    testsupport::TestScene t;
    auto& scenes = engine::SceneLoader::Of(t.scene);
    scenes.Register("Empty", [](engine::Scene&) {});
    // The call only requests the load. A snapshot before the next frame reports loading with an
    // empty scene name, and the builder has run by the end of the three steps.
    ASSERT_TRUE(scenes.LoadSceneAsync("Empty"));
    nlohmann::json loading = GameState::Snapshot(t.scene);
    EXPECT_EQ(loading["isLoading"], true);
    EXPECT_EQ(loading["scene"], "");
    t.Step(3);
    nlohmann::json loaded = GameState::Snapshot(t.scene);
    EXPECT_EQ(loaded["isLoading"], false);
    EXPECT_EQ(loaded["scene"], "Empty");
}

TEST(GameStateSnapshot, ProgressionIsReadFromThePreferencesWithZeroWhenAbsent) {
    testsupport::TestScene t;
    nlohmann::json fresh = GameState::Snapshot(t.scene);
    EXPECT_EQ(fresh["level"], 0);
    EXPECT_EQ(fresh["xp"], 0);
    EXPECT_EQ(fresh["coins"], 0);
    // Three different values, so that reading one key in place of another would show.
    t.app.Prefs().SetInt(GameState::kLevelKey, 3);
    t.app.Prefs().SetInt(GameState::kXpKey, 120);
    t.app.Prefs().SetInt(GameState::kCoinsKey, 45);
    nlohmann::json state = GameState::Snapshot(t.scene);
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["xp"], 120);
    EXPECT_EQ(state["coins"], 45);
}

TEST(GameStateSnapshot, PhotosAreCountedAndTheStyleFilesListedWithTheirSizes) {
    testsupport::TestScene t;
    const fs::path photos = t.app.DataFolder() / "Photos";
    struct File {
        fs::path path;
        std::size_t size;
    };
    // Two of the six count as photos: the snap_ names ending in .png directly inside Photos. The
    // listing is wider and takes cover.png and the .bytes files too. All sizes differ, so a size
    // paired with the wrong name would be noticed.
    const File files[] = {
        {photos / "snap_2025-01-02_14-05-09_3.png", 7},
        {photos / "snap_2025-01-02_14-05-09_3.bytes", 11},
        {photos / "snap_2025-01-02_14-05-09_3_raw.bytes", 340},
        {photos / "snap_2025-01-03_09-00-00_1.png", 5},
        {photos / "cover.png", 2},  // not a photo of the game
        {photos / "Last" / "snap_2025-01-03_09-00-00_1.bytes", 13},
    };
    for (const auto& f : files) ASSERT_TRUE(engine::Files::WriteAtomically(f.path, std::string(f.size, 'x')));
    // Folders must stay out of the listings: nested is not expected under Photos/Last, nor Last
    // under Photos.
    fs::create_directories(photos / "Last" / "nested");

    nlohmann::json state = GameState::Snapshot(t.scene);
    EXPECT_EQ(state["photos"], 2);
    // Sorted by name, not in the order written. A dot sorts before an underscore, so a photo's
    // .bytes and .png come ahead of its _raw.bytes.
    const nlohmann::json expectedPhotos = {
        {{"name", "cover.png"}, {"size", 2}},
        {{"name", "snap_2025-01-02_14-05-09_3.bytes"}, {"size", 11}},
        {{"name", "snap_2025-01-02_14-05-09_3.png"}, {"size", 7}},
        {{"name", "snap_2025-01-02_14-05-09_3_raw.bytes"}, {"size", 340}},
        {{"name", "snap_2025-01-03_09-00-00_1.png"}, {"size", 5}},
    };
    EXPECT_EQ(state["styleFiles"]["Photos"], expectedPhotos);
    // The outermost braces make an array holding one object. With one pair fewer this would be the
    // object itself, which does not equal a listing.
    const nlohmann::json expectedLast = {{{"name", "snap_2025-01-03_09-00-00_1.bytes"}, {"size", 13}}};
    EXPECT_EQ(state["styleFiles"]["Photos/Last"], expectedLast);
}

TEST(GameStateSnapshot, NoPhotosFolderIsNoPhotos) {
    testsupport::TestScene t;
    nlohmann::json state = GameState::Snapshot(t.scene);
    EXPECT_EQ(state["photos"], 0);
    // Both keys are present although neither folder exists.
    EXPECT_EQ(state["styleFiles"]["Photos"], nlohmann::json::array());
    EXPECT_EQ(state["styleFiles"]["Photos/Last"], nlohmann::json::array());
}

}  // namespace
