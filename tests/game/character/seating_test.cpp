// Seating a customer through the game manager: which template, the style file
// name, the sound setting, the offset and the generators' tool root; dressing it;
// the pointer-over-UI test with a tool in hand; the tool-in-hand flag itself.
#include <gtest/gtest.h>

#include "CustomerWorld.h"
#include "engine/MeshCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/IsToolSelected.h"
#include "game/tools/SalonTool.h"

using charactertest::CustomerWorld;
using game::CharacterScript;

namespace {

// Each test builds its own CustomerWorld, sets fields on its manager, calls the manager directly
// and reads the result from the seated character, its CharacterScript or the log. The pointer
// tests extend that world with a UI panel and a collider target, so the answer depends on what
// lies under the pointer and on the tool flag. Frame steps recompute that flag, so a test that
// sets it by hand has to ask its question before the next step.
struct NumberCase {
    int number;
    const char* fileName;
};

class SeatingNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(SeatingNumbers, UsesTheTemplateOfTheNumberAndNamesTheStyleFileWithAtLeastThreeDigits) {
    CustomerWorld w;
    const int n = GetParam().number;
    // Customer numbers start at one, so the list is filled to exactly n and the one asked for is
    // the last. The names differ, so being off by one shows up in the name check.
    for (int i = 1; i <= n; ++i) {
        auto base = w.Template(false);
        w.manager.characterPrefab.push_back(engine::MakeTemplate("Customer " + std::to_string(i), base->build));
    }
    w.manager.InstantiateCharacter(n);
    ASSERT_TRUE(w.manager.character);
    EXPECT_EQ(w.manager.character->name, "Customer " + std::to_string(n));
    EXPECT_EQ(w.manager.character->GetComponent<CharacterScript>()->hairStyleFileName, GetParam().fileName);
    EXPECT_TRUE(w.t.log.Contains("dollPrefab: " + std::to_string(n)));
}

// Three digits are a minimum, not a width: 7 is padded to 007 and 12 to 012, while 1234 keeps all
// four digits.
INSTANTIATE_TEST_SUITE_P(GameManager, SeatingNumbers,
                         testing::Values(NumberCase{1, "hairstyle_001"}, NumberCase{7, "hairstyle_007"},
                                         NumberCase{12, "hairstyle_012"}, NumberCase{123, "hairstyle_123"},
                                         NumberCase{1234, "hairstyle_1234"}));

TEST(GameManager, SeatingCopiesTheLoadFlagsAddsTheOffsetAndWiresTheGenerators) {
    CustomerWorld w;
    auto base = w.Template(true);
    // The wrapped build has to run first, because the CharacterScript whose offset is set here
    // does not exist before it.
    w.manager.characterPrefab = {engine::MakeTemplate("Customer", [base](engine::SceneObject& root) {
        base->build(root);
        root.GetComponent<CharacterScript>()->posOffset = {0, -1, 0.5f};
    })};
    w.manager.GetTransform().SetPosition({2, 0, 0});
    // The two flags get opposite values, so a copy that swapped them would fail.
    w.manager.loadLast = true;
    w.manager.loadFromPhotos = false;
    w.manager.InstantiateCharacter(1);
    auto* c = w.manager.character->GetComponent<CharacterScript>();
    // The manager's position plus the template's offset: (2, 0, 0) + (0, -1, 0.5) = (2, -1, 0.5).
    EXPECT_EQ(w.manager.character->transform.Position(), (engine::Vector3{2, -1, 0.5f}));
    EXPECT_TRUE(c->loadLastHair);
    EXPECT_FALSE(c->loadFromPhotos);
    for (engine::SceneObject* root : c->Generators())
        EXPECT_EQ(root->GetComponent<game::HairGenerator>()->gameReferance.Get(), w.manager.game.Get());
}

TEST(GameManager, ACustomerSeatedWithSoundOffHasItsVoiceDisabled) {
    // The run with sound on shows that seating does not simply disable the voice every time.
    for (bool sound : {true, false}) {
        CustomerWorld w;
        w.manager.toggleSound = sound;
        w.Seat();
        EXPECT_EQ(w.manager.character->GetComponent<engine::AudioSource>()->IsEnabled(), sound);
    }
}

TEST(GameManager, ANumberWithoutATemplateSeatsNobody) {
    CustomerWorld w;
    w.manager.characterPrefab = {w.Template(false)};
    // With one template only number 1 is valid: 0 is below the range, 2 just past it, and -3 must
    // not become an index.
    for (int n : {0, 2, -3}) {
        w.manager.InstantiateCharacter(n);
        EXPECT_FALSE(w.manager.character);
    }
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "no customer 2"));
}

TEST(GameManager, SetClothingSetsTheCustomersPresetSkin) {
    CustomerWorld w;
    CharacterScript& c = w.Seat();
    w.manager.SetClothing(3);
    EXPECT_EQ(c.presetSkin, 3);
}

// An empty subclass will do, since the flag test only enables and disables it.
class Tongs : public game::SalonTool {};

// A full-screen UI panel, a target object with a collider on the ray through
// the centre of the view, and the tool flag on the manager's object.
struct Pointed : CustomerWorld {
    // The CustomerWorld base is built before this member, so the manager exists when the component
    // is added to it.
    game::IsToolSelected& tools = manager.GetObject().AddComponent<game::IsToolSelected>();

    void AddPanel() {
        engine::SceneObject& canvas = t.scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        engine::SceneObject& panel = t.scene.CreateObject("panel", &canvas.transform);
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        // With both anchors and the pivot at (0, 0), sizeDelta is the panel's full size, which
        // puts (640, 360) in its middle.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {1280, 720};
        panel.AddComponent<engine::ui::Image>();
    }
    engine::SceneObject& AddTarget(engine::Transform* parent) {
        engine::SceneObject& o = t.scene.CreateObject("target", parent);
        auto mesh = std::make_shared<engine::Mesh>();
        // EXPECT is used because a failing ASSERT returns nothing, which a function returning a
        // reference does not allow.
        EXPECT_TRUE(mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}));
        EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
        o.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
        return o;
    }
    // The move is only queued, and the step makes it current. The step also recomputes the tool
    // flag, so tests set the flag after this call.
    void MouseAtCentre() {
        t.app.input.QueueMouseMove({640, 360});
        t.Step();
    }
};

TEST(GameManager, ThePointerIsNotOverTheUIWithoutAControlUnderIt) {
    Pointed p;
    p.MouseAtCentre();
    EXPECT_FALSE(p.manager.IsPointerOverUI());
}

TEST(GameManager, OverTheUIWithoutAToolOrWithoutAHitTheAnswerIsYes) {
    Pointed p;
    p.AddPanel();
    p.MouseAtCentre();
    EXPECT_TRUE(p.manager.IsPointerOverUI());
    // With a tool the objects behind the UI matter too, but there is no collider here to hit, so
    // the panel still decides.
    p.tools.isToolSelected = true;
    EXPECT_TRUE(p.manager.IsPointerOverUI());
}

TEST(GameManager, WithAToolInHandTheCustomerUnderTheUIIsFairGame) {
    Pointed p;
    p.AddPanel();
    CharacterScript& c = p.Seat();
    p.MouseAtCentre();
    // Without a parent the target is hit but does not belong to the customer.
    engine::SceneObject& other = p.AddTarget(nullptr);
    p.tools.isToolSelected = true;
    EXPECT_TRUE(p.manager.IsPointerOverUI()) << "only something that is not the customer is under the pointer";
    EXPECT_TRUE(p.t.log.Contains("hit objects: target"));
    // The first target sits on the same ray, so it has to be gone before the second can give the
    // answer.
    p.t.scene.Destroy(other);
    p.t.Step();
    // As a child of the customer's transform the target counts as the customer, and the UI no
    // longer blocks the tool.
    p.AddTarget(&c.GetTransform());
    p.tools.isToolSelected = true;  // the frame step recomputed it from the (absent) tools
    EXPECT_FALSE(p.manager.IsPointerOverUI());
}

TEST(GameManager, ATouchAsksTheUIAboutItsFinger) {
    Pointed p;
    p.t.app.input.QueueTouch(3, engine::TouchPhase::Began, {640, 360});
    p.t.Step();
    EXPECT_FALSE(p.manager.IsPointerOverUI());
    // The finger stays down where it was, so the panel is the only thing that changes the answer.
    p.AddPanel();
    p.t.Step();
    EXPECT_TRUE(p.manager.IsPointerOverUI());
}

TEST(IsToolSelected, FollowsTheToolsOnTheGameObjectAndSwitchesAccessoryLayersAFrameLater) {
    Pointed p;
    auto& tongs = p.manager.game->AddComponent<Tongs>();
    tongs.SetEnabled(false);
    CharacterScript& c = p.Seat();
    engine::SceneObject& worn = p.t.scene.CreateObject("hat");
    c.equippedAccessories.emplace_back(&worn);
    p.t.Step();
    EXPECT_FALSE(p.tools.isToolSelected);
    EXPECT_EQ(p.tools.hairSlot.Get(), c.accessorySlotHair.Get());
    EXPECT_EQ(p.tools.leftSlot.Get(), c.accessorySlotEarLeft.Get());

    tongs.SetEnabled(true);
    p.t.Step();
    EXPECT_TRUE(p.tools.isToolSelected);
    // The flag turns true in this step while the hat keeps its layer; the layer follows in the
    // next. Switching back therefore takes two steps as well.
    EXPECT_EQ(worn.layer, engine::Layers::Default);
    p.t.Step();
    EXPECT_EQ(worn.layer, engine::Layers::IgnoreRaycast);
    EXPECT_TRUE(p.t.log.Contains("accessory layers changed to: True"));

    tongs.SetEnabled(false);
    p.t.Step(2);
    EXPECT_EQ(worn.layer, engine::Layers::Default);

    p.t.scene.Destroy(*p.manager.character);
    p.t.Step();
    // The slot reference has to read as empty once the customer it belonged to is destroyed.
    EXPECT_FALSE(p.tools.hairSlot);
}

}  // namespace
