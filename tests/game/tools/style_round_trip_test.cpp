// Each styling tool on a seated head, then leaving (the style is saved) and
// continuing: the same head comes back, strand by strand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolWorld.h"
#include "game/core/GameState.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/CurlHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairComb.h"
#include "game/tools/StraightHair.h"
#include "game/tools/Towel.h"
#include "game/tools/WavyHair.h"
#include "game/tools/toolSelector.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

// Records the head as one Look per strand plus the strands part of a GameState snapshot, once
// before leaving and once after continuing, and compares the two. A case only supplies the way a
// tool is picked up; the strokes, the leaving through BackButton and the return through LoadLast
// are the same for each. Strands are matched by index, so both records rely on Strands() giving
// the same order before and after.
struct Look {
    HairScript::HairStyle style;
    HairScript::HairColor color;
    float width, length;
    Vector3 tip;
};

// A strand with no active points gets a zero tip, which avoids indexing controlPoints at -1.
std::vector<Look> Looks(const ToolWorld& w) {
    std::vector<Look> looks;
    for (const HairScript* s : w.Strands())
        looks.push_back({s->hairStyle, s->hairColor, s->width, s->length,
                         s->ActiveCount() > 0 ? s->controlPoints[s->ActiveCount() - 1] : Vector3{}});
    return looks;
}

struct TripCase {
    const char* name;
    std::function<void(ToolWorld&)> pickUp;
};

class RoundTrip : public testing::TestWithParam<TripCase> {};

TEST_P(RoundTrip, TheStyledHeadComesBackAfterLeavingAndContinuing) {
    ToolWorld w;
    w.Seat(5);
    // Taken before pickUp, so whatever a case does to the head, even while picking its tool up,
    // counts as a change from fresh.
    const auto fresh = game::GameState::Snapshot(w.t.scene)["strands"];
    GetParam().pickUp(w);
    w.Stroke({-1.5f, 2.5f, 0}, {1.5f, 1, 0}, 0.6f);
    w.Stroke({-2, 0, 0}, {2, 0.5f, 0}, 0.6f);
    w.Tool<game::toolSelector>().DeselectTool();
    w.t.StepSeconds(1);
    const std::vector<Look> left = Looks(w);
    const auto styled = game::GameState::Snapshot(w.t.scene)["strands"];
    w.manager->BackButton();
    w.t.StepSeconds(2);
    // The old head must be gone first; otherwise the comparison below could pass on a head that
    // never left.
    ASSERT_FALSE(w.manager->character);
    w.manager->LoadLast();
    w.t.StepSeconds(2);
    ASSERT_TRUE(w.manager->character);
    const std::vector<Look> back = Looks(w);
    // Fatal on purpose: the loop indexes left with positions from back.
    ASSERT_EQ(back.size(), left.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].style, left[i].style);
        EXPECT_EQ(back[i].color, left[i].color);
        EXPECT_FLOAT_EQ(back[i].width, left[i].width);
        EXPECT_NEAR(back[i].length, left[i].length, 1e-4f);
        // The tip has the widest margin, 0.3 units, while style and colour must match exactly.
        EXPECT_LT(Vector3::Distance(back[i].tip, left[i].tip), 0.3f);
    }
    const auto restored = game::GameState::Snapshot(w.t.scene)["strands"];
    EXPECT_EQ(restored["byStyle"], styled["byStyle"]);
    EXPECT_EQ(restored["byColor"], styled["byColor"]);
    const std::string name = GetParam().name;
    // Comb and towel need not change style or colour. For the rest the two dumps are joined, so a
    // change in either one is enough.
    if (name != "comb" && name != "towel") {
        EXPECT_NE(styled["byStyle"].dump() + styled["byColor"].dump(),
                  fresh["byStyle"].dump() + fresh["byColor"].dump())
            << "the tool changed the head";
    }
}

// Both braider cases use the same BraidedHair component and differ only in the object set as
// currentSelectedTool. Any braid other than 1 picks hairbraider2.
void Braider(ToolWorld& w, int braid) {
    auto& braider = w.Tool<game::BraidedHair>();
    w.root->GetComponent<game::CurrentTool>()->currentSelectedTool =
        (braid == 1 ? braider.hairbraider1 : braider.hairbraider2).Get();
    braider.SetEnabled(true);
}

// The names also become test names, so they must be unique and alphanumeric, and "comb" and
// "towel" are matched by the test body.
INSTANTIATE_TEST_SUITE_P(
    StylingTools, RoundTrip,
    testing::Values(TripCase{"comb", [](ToolWorld& w) { w.Tool<game::toolSelector>().SelectComb(0); }},
                    TripCase{"towel", [](ToolWorld& w) { w.Tool<game::Towel>().SetEnabled(true); }},
                    TripCase{"colour", [](ToolWorld& w) { w.Tool<game::toolSelector>().SelectHairColor(7); }},
                    TripCase{"curl", [](ToolWorld& w) { w.Tool<game::CurlHair>().SetEnabled(true); }},
                    TripCase{"wavy", [](ToolWorld& w) { w.Tool<game::WavyHair>().SetEnabled(true); }},
                    TripCase{"straight",
                             [](ToolWorld& w) {
                                 // Curls every strand first, so the straightener has something to
                                 // undo whatever styles the head came with.
                                 for (HairScript* s : w.Strands()) s->hairStyle = HairScript::HairStyle::curly;
                                 w.Tool<game::StraightHair>().SetEnabled(true);
                             }},
                    TripCase{"braider1", [](ToolWorld& w) { Braider(w, 1); }},
                    TripCase{"braider2", [](ToolWorld& w) { Braider(w, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
