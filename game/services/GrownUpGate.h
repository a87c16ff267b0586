// GrownUpGate: the question in front of every way out of the game (the privacy
// and agreement pages, links to other apps, sharing) and of the privacy consent.
// It asks for three digits written as words ("seven, two, five") to be typed on
// a keypad: a reader answers at once, a child who cannot read yet cannot. Each
// opening asks a new question; three wrong answers close it, as does its close
// button. Exactly one of the two callbacks of a request runs, once.
//
// The component sits on the root above its panel (content/services builds both)
// and is told of key presses by the panel's buttons; while open the panel
// covers the screen, so nothing behind it can be tapped.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class GrownUpGate : public engine::Component {
public:
    static constexpr int kDigits = 3;
    static constexpr int kMaxWrongAnswers = 3;

    // The panel (shown while open) and its texts, wired by the panel's builder.
    engine::Handle<engine::SceneObject> panel;
    engine::Handle<engine::ui::Text> questionText;
    engine::Handle<engine::ui::Text> typedText;
    engine::Handle<engine::ui::Text> messageText;

    // The gate of the scene, or none.
    static GrownUpGate* Find(engine::Scene& scene);

    // Opens the gate with a new question. `onPassed` runs when a grown-up answers,
    // `onRefused` when the gate is closed or answered wrong too often. A request
    // made while another is open refuses the older one.
    void Ask(std::function<void()> onPassed, std::function<void()> onRefused = {});
    bool IsOpen() const { return open_; }

    // The digits asked for, and the question as the panel shows it.
    const std::array<int, kDigits>& Digits() const { return digits_; }
    std::string Question() const;
    int WrongAnswers() const { return wrongAnswers_; }

    // The panel's controls.
    void PressDigit(int digit);
    void PressClose();

    void Awake() override;

    static const char* DigitWord(int digit);

private:
    void NewQuestion();
    void ShowTyped();
    void Finish(bool passed);

    // The questions' own source, so they depend on nothing but the seed.
    engine::Random questions_;
    bool open_ = false;
    std::array<int, kDigits> digits_{};
    std::string typed_;
    int wrongAnswers_ = 0;
    std::function<void()> onPassed_;
    std::function<void()> onRefused_;
};

}  // namespace game
