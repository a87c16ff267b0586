// HistoryRecorder: keeps every customer's makeover for the run and turns the
// child's actions into steps. A step is what changes the customer between a
// press and its release: a tool stroke, an item put on, knocked off or moved, an
// outfit. It also answers undo and redo (the editing screen's buttons, Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y), shows the customer as it sat down while the
// before button is held, takes a "before | after" picture, and plays the
// time-lapse of the makeover or writes it into the picture gallery.
// Rules a caller must know:
// - One per salon scene (Install); it follows GameManager's seated customer by
//   itself: a fresh customer starts a new history, continuing the last style
//   keeps the customer's history (its current entry becomes the reloaded style),
//   a style from a photo becomes a step of it.
// - A step ends at the release, once a physics step and the frame steps after it
//   have run, so a tool's last touch and an item's landing belong to it. Changes
//   that go on after the release (strands still sagging) join the step until the
//   next press.
// - The live customer is always the current entry, except while the before view
//   or the time-lapse shows; both end before the customer is saved or leaves.
//   Pictures of other entries are drawn and the current one put back within
//   the same frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "game/history/BeforeAfterPicture.h"
#include "game/history/StyleHistory.h"
#include "game/history/TimeLapseExport.h"

namespace game {

class CharacterScript;
class GameManager;

class HistoryRecorder : public engine::SceneSystem {
public:
    // The time-lapse plays the whole makeover in about this long.
    static constexpr double kTimeLapseSeconds = 10;

    static HistoryRecorder& Install(engine::Scene& scene);
    static HistoryRecorder* Find(const engine::Scene& scene);

    // Nothing happens (false) without a seated customer on the editing screen or
    // with no step that way.
    bool Undo();
    bool Redo();
    std::size_t UndoDepth() const;
    std::size_t RedoDepth() const;
    // The seated customer's history, or nullptr.
    const StyleHistory* Seated() const;

    // Shows the customer as it sat down (true) or the current style again (false).
    void ShowBefore(bool shown);
    bool ShowingBefore() const { return showingBefore_; }
    // The customer as it sat down this time, if one is seated.
    const CustomerSnapshot* Before() const { return before_ ? &*before_ : nullptr; }

    // Puts a "before | after" picture of the customer into the picture gallery.
    void TakeBeforeAfter();
    BeforeAfterPicture& BeforeAfter() { return beforeAfter_; }

    // Plays the makeover from its first entry to the current one on the customer.
    void PlayTimeLapse();
    bool PlayingTimeLapse() const { return !lapse_.empty(); }
    // Writes the makeover into the picture gallery as an animated picture; one at a time.
    void SaveTimeLapse();
    // How far the time-lapse being written is (0 to 1), or none.
    std::optional<float> TimeLapseProgress() const;
    // Where the last time-lapse written went; empty before one was.
    const std::string& SavedTimeLapse() const { return savedTimeLapse_; }

    void BeginFrame(engine::Scene& scene) override;
    void PhysicsStep(engine::Scene& scene, float fixedDeltaTime) override;
    void EndFrame(engine::Scene& scene) override;

private:
    CharacterScript* Customer() const;
    StyleHistory* History();
    void Seat(CharacterScript& customer, const GameManager& manager, double time);
    // The live customer's changes since the current entry join it.
    void Settle();
    void Commit(double time);
    // Ends the before view and the time-lapse: the current entry is back on the customer.
    void ShowCurrent();
    // Undo or redo: the entry `step` moves to is put on the customer.
    bool StepTo(const CustomerSnapshot* (StyleHistory::*step)());
    void StepTimeLapse(double time);
    void Keys(const engine::Input& input);
    void StepExport(engine::Scene& scene);

    std::map<std::int32_t, StyleHistory> histories_;
    engine::Handle<engine::SceneObject> seated_;
    std::int32_t customerNumber_ = 0;
    std::optional<CustomerSnapshot> before_;
    // The seat's own entry is still current and takes what settles on it.
    bool beforeOpen_ = false;
    bool showingBefore_ = false;
    // A release waits for the physics step and frame steps that finish its stroke.
    bool released_ = false, stepSinceRelease_ = false;
    // The time-lapse's entries, the one showing and when it began.
    std::vector<CustomerSnapshot> lapse_;
    std::size_t lapseShown_ = 0;
    double lapseStart_ = 0;
    std::unique_ptr<TimeLapseExport> export_;
    BeforeAfterPicture beforeAfter_;
    std::string savedTimeLapse_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace game
