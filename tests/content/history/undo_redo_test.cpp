// Undo and redo on the real salon: every kind of step a child takes is one step,
// undone it gives back the customer exactly as before, redone exactly as after;
// a new step drops the steps ahead; the buttons grey out and the keys work.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/history/HistoryWorld.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/hair/HairGenerator.h"

namespace {

using historytest::HistoryWorld;
using historytest::SameLook;

// One row of the table. Setting up and stepping are separate because the test reads the undo depth
// and the look between them; a set-up may leave steps of its own in the history.
struct StepKind {
    std::string name;
    // Brings the customer to where the step starts (not a step under test).
    std::function<void(HistoryWorld&)> setUp;
    // Must change the look, make exactly one step and return only when everything has come to
    // rest, since the look after it is captured at once.
    std::function<void(HistoryWorld&)> step;
};

// Stands in where no set-up is needed, as calling an empty std::function would throw.
void Nothing(HistoryWorld&) {}

// Used both as a set-up and as a step under test. The second of waiting lets the hat come to rest
// before a look is taken.
void PutOnHat(HistoryWorld& w) {
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
}

// The tools differ in their stroke: a true after the picking function makes Stroke go down the
// hair instead of across it. A new kind of step needs only a row here, with a name that stays
// unique once its spaces have become underscores.
const StepKind kKinds[] = {
    {"scissors", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectScissor(); }); }},
    {"razor", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectRazor(); }, true); }},
    {"clipper", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectBuzzer(); }, true); }},
    {"colour", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectHairColor(9); }); }},
    {"highlights", Nothing,
     [](HistoryWorld& w) {
         // Brush and colour are both picked before the finger goes down, so the two choices and
         // the stroke still count as a single step.
         w.Stroke([](game::toolSelector& s) {
             s.SelectColorBrush(true);
             s.SelectHairColor(6);
         });
     }},
    {"curls", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectCurl(); }, true); }},
    {"comb", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectComb(0); }); }},
    {"cut after a hat", PutOnHat, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectScissor(); }); }},
    {"hat put on", Nothing, PutOnHat},
    {"hat knocked off", PutOnHat,
     [](HistoryWorld& w) {
         // Taps the hat where it is on the screen now. If the set-up had put nothing on, at(0)
         // throws and the test fails here.
         w.Tap(w.ScreenOf(w.Place(w.Customer().accessorySlotHair).Items().at(0)->GetObject()));
         w.t.StepSeconds(1);
     }},
    {"glasses over a hat", PutOnHat,
     [](HistoryWorld& w) {
         w.PutOn("Glasses", w.Customer().accessorySlotGlasses);
         w.t.StepSeconds(1);
     }},
    {"grower", Nothing, [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectHairGrower(); }); }},
    {"braid accessory on a strand", Nothing,
     [](HistoryWorld& w) {
         w.Drag(w.PileAt("Braids"), w.OnHair());
         w.t.StepSeconds(1);
     }},
    {"cut below a braid accessory",
     [](HistoryWorld& w) {
         // The same drag that is the step in the row above, here only the starting point, so
         // undoing the cut has to leave the accessory on its strand.
         w.Drag(w.PileAt("Braids"), w.OnHair());
         w.t.StepSeconds(1);
     },
     [](HistoryWorld& w) { w.Stroke([](game::toolSelector& s) { s.SelectScissor(); }); }},
    {"outfit", Nothing,
     [](HistoryWorld& w) {
         w.Drag(w.PileAt("Outfits"), w.ScreenOf(*w.Customer().accessorySlotNeck));
         w.t.StepSeconds(1);
     }},
};

class UndoRedo : public ::testing::TestWithParam<StepKind> {};

// Takes the looks before and after one step and requires undo and redo to land on exactly these,
// not merely near them. Each row gets a fresh world, so no history carries over.
TEST_P(UndoRedo, IsOneStepThatUndoesToBeforeAndRedoesToAfter) {
    HistoryWorld w;
    GetParam().setUp(w);
    // Read after the set-up, which may have made a step: with a hat already on, the depth goes
    // from 1 to 2, without one from 0 to 1.
    const std::size_t depth = w.Recorder().UndoDepth();
    const game::CustomerSnapshot before = w.Look();
    GetParam().step(w);
    const game::CustomerSnapshot after = w.Look();
    // Has to stop the test, because with two equal looks the undo and redo checks below would pass
    // without proving anything.
    ASSERT_FALSE(SameLook(before, after)) << "the step changed nothing";
    EXPECT_EQ(w.Recorder().UndoDepth(), depth + 1) << "one step";

    w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), before));
    EXPECT_EQ(w.ActiveClippings(), 0) << "no cut piece of the step falls on";
    // Looks again a second later, as strands that still move or fall after the undo would match at
    // first and then drift away.
    w.t.StepSeconds(1);
    EXPECT_TRUE(SameLook(w.Look(), before)) << "and it stays so";
    EXPECT_EQ(w.Recorder().RedoDepth(), 1u);

    w.Press("GameCanvas/Redo");
    EXPECT_TRUE(SameLook(w.Look(), after));
    w.t.StepSeconds(1);
    EXPECT_TRUE(SameLook(w.Look(), after));
    EXPECT_EQ(w.Recorder().UndoDepth(), depth + 1);
    EXPECT_EQ(w.Recorder().RedoDepth(), 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "hat put on" becomes
// hat_put_on. The cast is needed because isalnum is undefined for negative characters.
INSTANTIATE_TEST_SUITE_P(EveryKindOfStep, UndoRedo, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Follows the two depths: three steps give 3 and 0, three undos 0 and 3, one redo 1 and 2. The
// razor stroke then drops both steps ahead and gives 2 and 0, and a last undo must lead back to
// the cut, not to the colour.
TEST(UndoRedoFlow, StepsUndoOneByOneToTheSeatedLookAndANewStepDropsTheOnesAhead) {
    HistoryWorld w;
    const game::CustomerSnapshot seated = w.Look();
    w.Stroke([](game::toolSelector& s) { s.SelectScissor(); });
    const game::CustomerSnapshot cut = w.Look();
    w.Stroke([](game::toolSelector& s) { s.SelectHairColor(9); });
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Recorder().UndoDepth(), 3u);

    for (int i = 0; i < 3; ++i) w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), seated));
    EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["undoDepth"], 0);
    EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["redoDepth"], 3);
    // A fourth undo for three steps: at depth 0 the press must leave the customer as it is.
    w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), seated)) << "nothing before the first step";

    w.Press("GameCanvas/Redo");
    EXPECT_TRUE(SameLook(w.Look(), cut));
    w.Stroke([](game::toolSelector& s) { s.SelectRazor(); }, true);
    EXPECT_EQ(w.Recorder().UndoDepth(), 2u);
    EXPECT_EQ(w.Recorder().RedoDepth(), 0u) << "the colour and the hat are gone";
    w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), cut));
}

TEST(UndoRedoFlow, TheButtonsAreGreyedOutWhileThereIsNothingThatWay) {
    HistoryWorld w;
    auto usable = [&w](const char* name) {
        return w.t.scene.Find(std::string("GameCanvas/") + name)->GetComponent<engine::ui::Button>()->interactable;
    };
    EXPECT_FALSE(usable("Undo"));
    EXPECT_FALSE(usable("Redo"));
    w.Stroke([](game::toolSelector& s) { s.SelectScissor(); });
    EXPECT_TRUE(usable("Undo"));
    EXPECT_FALSE(usable("Redo"));
    w.Press("GameCanvas/Undo");
    // Gives the buttons one more frame to take over the new depths before they are read.
    w.t.Step();
    EXPECT_FALSE(usable("Undo"));
    EXPECT_TRUE(usable("Redo"));
}

TEST(UndoRedoFlow, ControlZUndoesAndControlShiftZOrControlYRedo) {
    HistoryWorld w;
    const game::CustomerSnapshot seated = w.Look();
    w.Stroke([](game::toolSelector& s) { s.SelectScissor(); });
    const game::CustomerSnapshot cut = w.Look();
    // The held keys go down a frame before the key itself, so they already count as held when it
    // arrives. All are let go at the end; otherwise Control would still be down in the next call.
    auto keys = [&w](std::initializer_list<engine::KeyCode> held, engine::KeyCode key) {
        auto& input = w.t.app.input;
        for (engine::KeyCode k : held) input.QueueKey(k, true);
        w.t.Step();
        input.QueueKey(key, true);
        w.t.Step();
        input.QueueKey(key, false);
        for (engine::KeyCode k : held) input.QueueKey(k, false);
        w.t.Step();
    };
    using engine::KeyCode;
    keys({}, KeyCode::Z);
    EXPECT_TRUE(SameLook(w.Look(), cut)) << "Z alone does nothing";
    keys({KeyCode::Control}, KeyCode::Z);
    EXPECT_TRUE(SameLook(w.Look(), seated));
    keys({KeyCode::Control, KeyCode::Shift}, KeyCode::Z);
    EXPECT_TRUE(SameLook(w.Look(), cut));
    // Undone once more, so that Control and Y has a step to bring back.
    keys({KeyCode::Control}, KeyCode::Z);
    keys({KeyCode::Control}, KeyCode::Y);
    EXPECT_TRUE(SameLook(w.Look(), cut));
}

// Three ways to leave no step: a tap on the hair without a tool, an undo with nothing to undo, and
// a scissor stroke that misses the hair.
TEST(UndoRedoFlow, PressesThatChangeNothingAreNoSteps) {
    HistoryWorld w;
    w.Tap(w.OnHair());
    w.Press("GameCanvas/Undo");
    w.Tools().SelectScissor();
    w.Drag({60, 60}, {200, 60});
    w.Tools().DeselectTool();
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Recorder().UndoDepth(), 0u);
}

}  // namespace

// Customer 1's ponytails wait hidden among her strands until the rubber band ties them.
TEST(UndoRedoFlow, TyingThePonytailsIsOneStepUndoneToTheHiddenPonytails) {
    HistoryWorld w(1);
    const game::HairGenerator* generator = nullptr;
    // Not every generator has a rubber band strand, and roots can be null, so both are skipped; if
    // several have one, the last is used.
    for (engine::SceneObject* root : w.Customer().Generators())
        if (auto* g = root ? root->GetComponent<game::HairGenerator>() : nullptr; g && g->rubberLeft) generator = g;
    ASSERT_NE(generator, nullptr);
    // A reference to the live strand, read again after undo and redo. The test therefore also
    // relies on the history changing strands in place and not replacing the objects.
    const game::HairScript& ponytail = *generator->rubberLeft->GetComponent<game::HairScript>();
    // A ponytail waiting to be tied is marked as shaved, the same flag that OnHair skips, so the
    // place for the band is worked out by hand below.
    ASSERT_TRUE(ponytail.isShaved);
    const game::CustomerSnapshot before = w.Look();

    w.Tools().SelectRubber();
    w.t.Step(2);
    // The band goes on a little above the root, where the hidden strand can be touched.
    const engine::Vector2 at(engine::Camera::Main(w.t.scene)->WorldToScreenPoint(ponytail.GetTransform().Position() +
                                                                                 engine::Vector3{0, 0.25f, 0}));
    w.Drag(at, at + engine::Vector2{10, 0}, 10);
    w.Tools().DeselectTool();
    w.t.StepSeconds(historytest::kSettleSeconds);
    ASSERT_FALSE(ponytail.isShaved) << "tied";
    const game::CustomerSnapshot after = w.Look();
    EXPECT_EQ(w.Recorder().UndoDepth(), 1u);

    w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), before));
    EXPECT_TRUE(ponytail.isShaved) << "hidden again";
    w.Press("GameCanvas/Redo");
    EXPECT_TRUE(SameLook(w.Look(), after));
    EXPECT_FALSE(ponytail.isShaved);
}
