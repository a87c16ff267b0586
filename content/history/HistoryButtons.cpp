/*
 * Connects the editing screen to the scene's history recorder. Clicks call the recorder directly,
 * while small components poll it: one greys out undo and redo, one shows the writing progress, and
 * one ends the held view of the customer when the pointer is let go. They keep no copy of the
 * recorder's state and look the recorder up at the moment of use, so in a scene without one the
 * buttons simply have no effect.
 */
#include "content/history/HistoryButtons.h"

#include <optional>

#include "content/TextureAssets.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListeners.h"
#include "game/core/Pointer.h"
#include "game/history/HistoryRecorder.h"

namespace content {

namespace {

const engine::Color kUndoTint{0.55f, 0.85f, 1.0f, 1};
const engine::Color kBeforeTint{1.0f, 0.85f, 0.55f, 1};
const engine::Color kTimeLapseTint{0.85f, 0.75f, 1.0f, 1};
const engine::Color kBarBack{0.25f, 0.2f, 0.3f, 0.6f};
constexpr engine::Vector2 kSize{110, 110};
// An icon on a greyed-out button fades with it.
constexpr float kGreyedIconAlpha = 0.35f;

game::HistoryRecorder* Recorder(const engine::Component& c) { return game::HistoryRecorder::Find(c.GetScene()); }

// Keeps undo and redo greyed out while there is no step that way.
class HistoryButtonStates : public engine::Component {
public:
    engine::Handle<engine::ui::Button> undo, redo;

    void LateUpdate() override {
        // Runs in LateUpdate to pick up steps made or undone during the frame's updates. No
        // recorder counts as no steps, so both buttons grey out.
        const game::HistoryRecorder* recorder = Recorder(*this);
        Show(undo.Get(), recorder && recorder->UndoDepth() > 0);
        Show(redo.Get(), recorder && recorder->RedoDepth() > 0);
    }

private:
    static void Show(engine::ui::Button* button, bool usable) {
        if (!button) return;
        button->interactable = usable;
        if (engine::Transform* icon = button->GetTransform().Find("Icon"))
            if (auto* image = icon->GetObject().GetComponent<engine::ui::Image>())
                image->color.a = usable ? 1.0f : kGreyedIconAlpha;
    }
};

// The bar over the customer while a time-lapse is written into the gallery.
class TimeLapseProgressBar : public engine::Component {
public:
    engine::Handle<engine::SceneObject> bar;
    engine::Handle<engine::ui::Image> fill;

    void LateUpdate() override {
        const game::HistoryRecorder* recorder = Recorder(*this);
        // No value means that nothing is being written; 0 is a real progress and still shows the
        // bar.
        const std::optional<float> progress = recorder ? recorder->TimeLapseProgress() : std::nullopt;
        if (engine::SceneObject* b = bar.Get(); b && b->ActiveSelf() != progress.has_value())
            b->SetActive(progress.has_value());
        if (engine::ui::Image* f = fill.Get(); f && progress) f->SetFillAmount(*progress);
    }
};

// Shows the customer as it sat down for as long as the button is held.
class HoldForBefore : public engine::Component,
                      public engine::ui::PointerDownListener,
                      public engine::ui::PointerUpListener {
public:
    void OnPointerDown(engine::ui::PointerEvent&) override {
        if (game::HistoryRecorder* recorder = Recorder(*this)) recorder->ShowBefore(true);
    }
    void OnPointerUp(engine::ui::PointerEvent&) override { Release(); }
    // A release the button did not hear (the screen hidden meanwhile) ends the view too.
    void Update() override {
        // The test takes no account of where the pointer is, so sliding off the button keeps the
        // view while the finger stays down.
        if (!game::Pointer::Held(GetApp().input)) Release();
    }
    // Once the button is hidden no release may follow, so the view has to end here.
    void OnDisable() override { Release(); }

private:
    void Release() {
        game::HistoryRecorder* recorder = Recorder(*this);
        // Release is called again on idle frames and after a normal release, so it acts only while
        // the before view is showing.
        if (recorder && recorder->ShowingBefore()) recorder->ShowBefore(false);
    }
};

}  // namespace

void BuildHistoryButtons(engine::SceneObject& editingScreen) {
    const engine::Resources& resources = editingScreen.GetScene().GetApp().GetResources();
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    // Positions count from the middle of the left edge. Columns at 80 and 200 and rows 120 apart
    // leave a gap of 10 between the buttons, which are 110 wide and high. The auto& return type
    // matters: plain auto would return a copy of the button.
    auto button = [&](const char* name, engine::Vector2 at, engine::Color tint, const char* icon) -> auto& {
        return IconButton(editingScreen, name, {0, 0.5f}, at, kSize, round, tint,
                          LoadSprite(resources, std::string("ui/") + icon));
    };
    // Below the back button, clear of the customer's hair and of the tool bar.
    auto& undo = button("Undo", {80, 130}, kUndoTint, "undo");
    auto& redo = button("Redo", {200, 130}, kUndoTint, "redo");
    auto& before = button("Before", {80, 10}, kBeforeTint, "before_after");
    auto& beforeAfterPhoto = button("BeforeAfterPhoto", {200, 10}, kBeforeTint, "camera");
    auto& timeLapse = button("TimeLapse", {80, -110}, kTimeLapseTint, "time_lapse");
    auto& saveTimeLapse = button("SaveTimeLapse", {200, -110}, kTimeLapseTint, "time_lapse_save");

    // The capture refers to the scene itself, not to the parameter, so it stays valid after this
    // function returns. The recorder is found at click time and need not exist yet.
    undo.onClick.push_back([&scene = editingScreen.GetScene()] {
        if (auto* recorder = game::HistoryRecorder::Find(scene)) recorder->Undo();
    });
    redo.onClick.push_back([&scene = editingScreen.GetScene()] {
        if (auto* recorder = game::HistoryRecorder::Find(scene)) recorder->Redo();
    });
    timeLapse.onClick.push_back([&scene = editingScreen.GetScene()] {
        if (auto* recorder = game::HistoryRecorder::Find(scene)) recorder->PlayTimeLapse();
    });
    beforeAfterPhoto.onClick.push_back([&scene = editingScreen.GetScene()] {
        if (auto* recorder = game::HistoryRecorder::Find(scene)) recorder->TakeBeforeAfter();
    });
    saveTimeLapse.onClick.push_back([&scene = editingScreen.GetScene()] {
        if (auto* recorder = game::HistoryRecorder::Find(scene)) recorder->SaveTimeLapse();
    });
    before.GetObject().AddComponent<HoldForBefore>();

    auto& bar = Place(editingScreen, "TimeLapseProgress", {0.5f, 0}, {0, 185}, {420, 30}).GetObject();
    bar.AddComponent<engine::ui::Image>().color = kBarBack;
    auto& fillObject = Place(bar, "Fill", {0, 0}, {}, {}).GetObject();
    // The fill covers the whole bar; progress shows through the fill amount, not through the
    // width.
    fillObject.GetComponent<engine::ui::RectTransform>()->StretchToParent();
    auto& fill = fillObject.AddComponent<engine::ui::Image>();
    fill.color = kTimeLapseTint;
    fill.type = engine::ui::Image::Type::Filled;
    fill.SetFillAmount(0);
    bar.SetActive(false);
    // Placed on the screen, not on the bar, so that switching the bar off does not also stop the
    // component that has to switch it on again.
    auto& progress = editingScreen.AddComponent<TimeLapseProgressBar>();
    progress.bar = bar;
    progress.fill = fill;

    auto& states = editingScreen.AddComponent<HistoryButtonStates>();
    states.undo = undo;
    states.redo = redo;
}

}  // namespace content
