/*
 * Takes one request at a time from opening to a single outcome. Ask stores the callbacks and draws
 * a question, PressDigit collects digits and judges them when the last is typed, and every way of
 * closing ends in Finish, which picks the callback to run. The panel and texts are tested before
 * use, so the logic also works without them.
 */
#include "game/services/GrownUpGate.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace game {

namespace {

constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

}  // namespace

GrownUpGate* GrownUpGate::Find(engine::Scene& scene) { return scene.FindObjectOfType<GrownUpGate>(); }

const char* GrownUpGate::DigitWord(int digit) { return digit >= 0 && digit <= 9 ? kWords[digit] : ""; }

// Takes one number from the scene's generator; later questions leave that sequence undisturbed.
void GrownUpGate::Awake() { questions_.Seed(GetScene().random.NextUInt()); }

void GrownUpGate::Ask(std::function<void()> onPassed, std::function<void()> onRefused) {
    // The older request must be refused before its callbacks are overwritten, or neither of them
    // would ever run.
    if (open_) Finish(false);
    onPassed_ = std::move(onPassed);
    onRefused_ = std::move(onRefused);
    wrongAnswers_ = 0;
    open_ = true;
    if (panel) panel->SetActive(true);
    if (messageText) messageText->text = "Ask a grown-up to type these numbers:";
    NewQuestion();
}

std::string GrownUpGate::Question() const {
    std::string out;
    for (int d : digits_) {
        if (!out.empty()) out += ", ";
        out += DigitWord(d);
    }
    return out;
}

void GrownUpGate::NewQuestion() {
    std::array<int, kDigits> previous = digits_;
    // Never the same question twice in a row, so a wrong guess teaches nothing.
    do {
        for (int& d : digits_) d = questions_.Range(0, 10);
    } while (digits_ == previous);
    typed_.clear();
    if (questionText) questionText->text = Question();
    ShowTyped();
}

void GrownUpGate::ShowTyped() {
    if (!typedText) return;
    std::string shown;
    // Fills untyped places with underscores: after 7 and 2 the text is "7 2 _".
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) shown += ' ';
        shown += i < static_cast<int>(typed_.size()) ? typed_[i] : '_';
    }
    typedText->text = shown;
}

void GrownUpGate::PressDigit(int digit) {
    if (!open_ || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    ShowTyped();
    // Nothing is judged before the last digit, so a wrong first digit gives no early hint.
    if (static_cast<int>(typed_.size()) < kDigits) return;

    bool right = true;
    for (int i = 0; i < kDigits; ++i) right = right && typed_[i] - '0' == digits_[i];
    if (right) {
        Finish(true);
        return;
    }
    // The first two wrong answers lead to a new question; the third closes the gate as refused.
    if (++wrongAnswers_ >= kMaxWrongAnswers) {
        engine::Log::Info("GrownUpGate: closed after {} wrong answers", wrongAnswers_);
        Finish(false);
        return;
    }
    if (messageText) messageText->text = "Not quite. Try these numbers:";
    NewQuestion();
}

void GrownUpGate::PressClose() {
    if (open_) Finish(false);
}

void GrownUpGate::Finish(bool passed) {
    open_ = false;
    typed_.clear();
    if (panel) panel->SetActive(false);
    // Taken out first: a callback may open the gate again for another request.
    auto run = std::exchange(passed ? onPassed_ : onRefused_, nullptr);
    // Both are cleared before the call; clearing afterwards would wipe the callbacks of a request
    // made from inside `run`.
    onPassed_ = nullptr;
    onRefused_ = nullptr;
    if (run) run();
}

}  // namespace game
