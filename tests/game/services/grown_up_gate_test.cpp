/*
 * Puts a parental question through its paces, by direct calls and by real taps on its keypad, and
 * checks which of a request's two callbacks runs. Each test builds a GateWorld, opens a request
 * with Ask and then types digits read back from the gate, so no test depends on which question was
 * drawn. The digits have to be read again after a wrong answer or a new request, because the
 * question changes then. The panel can be found in the scene just while a request is open, so
 * PanelShown backs up IsOpen.
 */
#include <gtest/gtest.h>

#include "content/services/GrownUpGatePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCenter.h"
#include "support/TestScene.h"

namespace {

using game::GrownUpGate;

// The callbacks passed in Ask capture this, so a GateWorld has to stay in place and alive for as
// long as a request is open.
struct GateWorld {
    testsupport::TestScene t;
    GrownUpGate* gate = nullptr;
    int passed = 0;
    int refused = 0;

    GateWorld() {
        t.app.screenWidth = 1280;
        t.app.screenHeight = 720;
        gate = &content::BuildGrownUpGate(t.scene);
        t.Step();
    }
    void Ask() {
        gate->Ask([this] { ++passed; }, [this] { ++refused; });
    }
    void Type(const std::array<int, GrownUpGate::kDigits>& digits) {
        for (int d : digits) gate->PressDigit(d);
    }
    // Changes one digit and wraps 9 to 0, so the result differs from the right answer and still
    // holds single digits: 3, 7, 9 becomes 3, 7, 0.
    std::array<int, GrownUpGate::kDigits> WrongAnswer() const {
        auto digits = gate->Digits();
        digits[2] = (digits[2] + 1) % 10;
        return digits;
    }
    bool PanelShown() const { return t.scene.Find("GrownUpGate/Panel") != nullptr; }
};

TEST(GrownUpGate, AsksForDigitsWrittenAsWords) {
    GateWorld w;
    EXPECT_FALSE(w.PanelShown());
    w.Ask();
    EXPECT_TRUE(w.PanelShown());
    const auto& d = w.gate->Digits();
    std::string expected = std::string(GrownUpGate::DigitWord(d[0])) + ", " + GrownUpGate::DigitWord(d[1]) + ", " +
                           GrownUpGate::DigitWord(d[2]);
    EXPECT_EQ(w.gate->Question(), expected);
    EXPECT_EQ(w.gate->questionText->text, expected);
    // No digit appears as a numeral anywhere in the question.
    EXPECT_EQ(expected.find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(w.gate->typedText->text, "_ _ _");
    w.gate->PressDigit(d[0]);
    // Adding a digit to '0' gives its character, so a first digit of 7 makes the text "7 _ _".
    EXPECT_EQ(w.gate->typedText->text, std::string(1, char('0' + d[0])) + " _ _");
}

// Each way a request can end runs exactly one of its callbacks, once.
TEST(GrownUpGate, EveryRequestEndsInExactlyOneCallback) {
    struct Case {
        const char* name;
        int wrongBefore;  // wrong answers typed first
        bool answerRight;
        bool close;
        int passed, refused;
    };
    const Case cases[] = {
        {"right at once", 0, true, false, 1, 0},
        {"right after two wrong answers", 2, true, false, 1, 0},
        {"three wrong answers", 3, false, false, 0, 1},
        {"closed", 0, false, true, 0, 1},
        {"closed after a wrong answer", 1, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        GateWorld w;
        w.Ask();
        // WrongAnswer is computed inside the loop because each wrong try brings other digits; one
        // worked out beforehand might be right for a later question.
        for (int i = 0; i < c.wrongBefore; ++i) w.Type(w.WrongAnswer());
        if (c.answerRight && w.gate->IsOpen()) w.Type(w.gate->Digits());
        if (c.close) w.gate->PressClose();
        // Whatever is pressed after the end changes nothing.
        w.gate->PressClose();
        w.Type(w.gate->Digits());
        // The presses above come after the end, so a callback that ran a second time would show
        // here as a 2.
        EXPECT_EQ(w.passed, c.passed) << c.name;
        EXPECT_EQ(w.refused, c.refused) << c.name;
        EXPECT_FALSE(w.gate->IsOpen()) << c.name;
        EXPECT_FALSE(w.PanelShown()) << c.name;
    }
}

TEST(GrownUpGate, AWrongAnswerBringsANewQuestion) {
    GateWorld w;
    w.Ask();
    // Plain auto takes a copy, so `first` keeps the old digits when the gate draws new ones.
    auto first = w.gate->Digits();
    w.Type(w.WrongAnswer());
    EXPECT_TRUE(w.gate->IsOpen());
    EXPECT_NE(w.gate->Digits(), first);
    EXPECT_EQ(w.gate->typedText->text, "_ _ _");
    EXPECT_EQ(w.gate->WrongAnswers(), 1);
    // Opening again starts the count anew.
    w.gate->PressClose();
    w.Ask();
    EXPECT_EQ(w.gate->WrongAnswers(), 0);
}

TEST(GrownUpGate, ANewRequestRefusesTheOpenOne) {
    GateWorld w;
    w.Ask();
    int secondPassed = 0;
    // The first request is refused inside this call: the count is checked below with no step
    // between.
    w.gate->Ask([&] { ++secondPassed; });
    EXPECT_EQ(w.refused, 1);
    w.Type(w.gate->Digits());
    EXPECT_EQ(secondPassed, 1);
    EXPECT_EQ(w.passed, 0);
}

// A callback may open the gate again, for the next way out.
TEST(GrownUpGate, ACallbackMayAskAgain) {
    GateWorld w;
    int second = 0;
    // The outer callback runs during the last PressDigit of the first answer. The gate must be
    // done with the old request before it calls out, or ending that one would also close the new
    // one.
    w.gate->Ask([&] { w.gate->Ask([&] { ++second; }); });
    w.Type(w.gate->Digits());
    EXPECT_TRUE(w.gate->IsOpen());
    w.Type(w.gate->Digits());
    EXPECT_EQ(second, 1);
}

// The panel answers real taps on its keys, and nothing behind it gets them.
TEST(GrownUpGate, TapsOnTheKeypadAnswerIt) {
    GateWorld w;
    // A button behind the gate as large as the screen.
    auto& behind = w.t.scene.CreateObject("Behind");
    behind.AddComponent<engine::ui::RectTransform>();
    behind.AddComponent<engine::ui::Canvas>();
    auto& cover = w.t.scene.CreateObject("Cover", &behind.transform);
    cover.AddComponent<engine::ui::RectTransform>().StretchToParent();
    cover.AddComponent<engine::ui::Image>();
    int behindClicks = 0;
    cover.AddComponent<engine::ui::Button>().onClick.push_back([&] { ++behindClicks; });
    w.t.Step();
    w.Ask();
    auto tap = [&](const std::string& path) {
        // A failed ASSERT returns from the lambda only, so the test still goes on to the
        // expectations after the tap.
        auto* object = w.t.scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto at = engine::ui::ScreenCenterOf(*object);
        ASSERT_TRUE(at) << path;
        w.t.app.input.QueueMouseMove(*at);
        w.t.app.input.QueueMouseButton(0, true);
        // Press and release are queued in separate frames, so the key sees the button go down and
        // then come up.
        w.t.Step();
        w.t.app.input.QueueMouseButton(0, false);
        w.t.Step();
    };
    for (int d : w.gate->Digits()) tap("GrownUpGate/Panel/Keypad/Key" + std::to_string(d));
    EXPECT_EQ(w.passed, 1);

    w.Ask();
    tap("GrownUpGate/Panel/Close");
    EXPECT_EQ(w.refused, 1);
    EXPECT_EQ(behindClicks, 0);
    // With the gate closed the same button does react, which shows that the zero above was the
    // gate's doing and not a dead button.
    tap("Behind/Cover");
    EXPECT_EQ(behindClicks, 1);
}

}  // namespace
