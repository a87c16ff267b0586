/*
 * Follows the seated customer frame by frame and turns its changes into entries of a history kept
 * per customer number. BeginFrame handles seating, presses, releases and keys, PhysicsStep notes
 * that physics ran after a release, and EndFrame then commits the step. Commit adds an entry,
 * while Settle folds changes into the current one. The before view and the time-lapse put other
 * entries on the live customer, so capturing is blocked while they show, and ShowCurrent has to
 * end them before the history is captured or moved.
 */
#include "game/history/HistoryRecorder.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/core/Pointer.h"
#include "game/tools/ToolPointer.h"

namespace game {

HistoryRecorder& HistoryRecorder::Install(engine::Scene& scene) {
    HistoryRecorder& recorder = scene.AddSystem<HistoryRecorder>();
    recorder.scene_ = &scene;
    return recorder;
}

HistoryRecorder* HistoryRecorder::Find(const engine::Scene& scene) { return scene.GetSystem<HistoryRecorder>(); }

CharacterScript* HistoryRecorder::Customer() const {
    engine::SceneObject* object = seated_.Get();
    return object ? object->GetComponent<CharacterScript>() : nullptr;
}

// Null without a live customer or a history under its number. Other methods use this one check as
// their test that someone is seated.
StyleHistory* HistoryRecorder::History() {
    auto it = histories_.find(customerNumber_);
    return Customer() && it != histories_.end() ? &it->second : nullptr;
}

const StyleHistory* HistoryRecorder::Seated() const {
    auto it = histories_.find(customerNumber_);
    return Customer() && it != histories_.end() ? &it->second : nullptr;
}

std::size_t HistoryRecorder::UndoDepth() const { return Seated() ? Seated()->UndoDepth() : 0; }
std::size_t HistoryRecorder::RedoDepth() const { return Seated() ? Seated()->RedoDepth() : 0; }

// Chooses what the arriving look means for the history: a new start, a replacement of the current
// entry or a further step. A customer number without a history gets a new one in every case.
void HistoryRecorder::Seat(CharacterScript& customer, const GameManager& manager, double time) {
    // This must run while seated_ and customerNumber_ still name the previous customer, or the
    // wrong history would be put back.
    ShowCurrent();
    seated_ = customer.GetObject();
    customerNumber_ = manager.lastSelectedDoll;
    // The selector's card of a customer with a last style opens that style as a
    // photo named below "Last/": that is continuing too.
    const bool continuing = manager.loadLast || (manager.loadFromPhotos && manager.photoName.starts_with("Last/"));
    auto it = histories_.find(customerNumber_);
    // A fresh customer replaces an older history under the same number, so its undo steps are
    // gone.
    if (it == histories_.end() || (!continuing && !manager.loadFromPhotos)) {
        it =
            histories_.insert_or_assign(customerNumber_, StyleHistory(CustomerSnapshot::Capture(customer), time)).first;
    } else if (continuing) {
        // Amending adds no undo step for the reload; passing the current entry lets unchanged
        // strands share their records.
        it->second.Amend(CustomerSnapshot::Capture(customer, &it->second.Current()));
    } else {
        it->second.Commit(CustomerSnapshot::Capture(customer, &it->second.Current()), time);
    }
    before_ = it->second.Current();
    beforeOpen_ = true;
    released_ = stepSinceRelease_ = false;
}

// Does nothing while another look is on the customer, since capturing then would write that look
// over the current entry.
void HistoryRecorder::Settle() {
    StyleHistory* history = History();
    if (!history || showingBefore_ || PlayingTimeLapse()) return;
    CustomerSnapshot now = CustomerSnapshot::Capture(*Customer(), &history->Current());
    if (now == history->Current()) return;
    history->Amend(std::move(now));
    // Until the first step is committed, the before picture follows the seat's entry, so strands
    // that sag after seating are part of it.
    if (beforeOpen_) before_ = history->Current();
}

void HistoryRecorder::Commit(double time) {
    StyleHistory* history = History();
    if (!history || showingBefore_ || PlayingTimeLapse()) return;
    // The before picture is frozen only when the history reports a step; a release that yields
    // none leaves it open.
    if (history->Commit(CustomerSnapshot::Capture(*Customer(), &history->Current()), time)) beforeOpen_ = false;
}

bool HistoryRecorder::Undo() { return StepTo(&StyleHistory::Undo); }

bool HistoryRecorder::Redo() { return StepTo(&StyleHistory::Redo); }

bool HistoryRecorder::StepTo(const CustomerSnapshot* (StyleHistory::*step)()) {
    StyleHistory* history = History();
    if (!history || PlayingTimeLapse()) return false;
    ShowCurrent();
    // Late changes are stored in the entry being left before the move, so coming back to it shows
    // them too.
    Settle();
    const CustomerSnapshot* snapshot = (history->*step)();
    if (!snapshot) return false;
    snapshot->Restore(*Customer());
    // A release still waiting would otherwise make EndFrame commit the look just put back as a
    // step.
    released_ = false;
    return true;
}

void HistoryRecorder::ShowBefore(bool shown) {
    CharacterScript* customer = Customer();
    if (!customer || !before_ || shown == showingBefore_ || PlayingTimeLapse()) return;
    if (!shown) {
        ShowCurrent();
        return;
    }
    // Settle has to come before the flag is set, because it returns at once while showingBefore_
    // is true.
    Settle();
    showingBefore_ = true;
    before_->Restore(*customer);
}

void HistoryRecorder::ShowCurrent() {
    // Remembered before both states are cleared. When nothing else was showing, no restore runs,
    // so callers may call this freely without losing changes not yet captured.
    const bool showingOther = showingBefore_ || PlayingTimeLapse();
    showingBefore_ = false;
    lapse_.clear();
    if (StyleHistory* history = History(); history && showingOther) history->Current().Restore(*Customer());
}

void HistoryRecorder::PlayTimeLapse() {
    StyleHistory* history = History();
    if (!history || PlayingTimeLapse()) return;
    ShowCurrent();
    Settle();
    // The snapshots are copied, so the play does not depend on the history's own entries; a filled
    // lapse_ is also what marks the play as running.
    for (const StyleHistory::Entry* entry : history->UpToCurrent()) lapse_.push_back(entry->snapshot);
    lapseShown_ = 0;
    lapseStart_ = scene_ ? scene_->time.time : 0;
    lapse_.front().Restore(*Customer());
}

void HistoryRecorder::SaveTimeLapse() {
    StyleHistory* history = History();
    const GameManager* manager = GameManager::Instance();
    if (!history || !manager || export_ || PlayingTimeLapse()) return;
    ShowCurrent();
    Settle();
    std::vector<CustomerSnapshot> steps;
    for (const StyleHistory::Entry* entry : history->UpToCurrent()) steps.push_back(entry->snapshot);
    const std::string name =
        fmt::format("timelapse_{}_{}.webp", PhotoFiles::TimeStamp(manager->wallClock()), customerNumber_);
    // Nothing is drawn here: the export gets its own copies of the entries, and StepExport feeds
    // it from EndFrame.
    export_ = std::make_unique<TimeLapseExport>(std::move(steps), kTimeLapseSeconds, manager->pictureGallery,
                                                GameManager::kAlbumName, name);
}

void HistoryRecorder::TakeBeforeAfter() {
    CharacterScript* customer = Customer();
    StyleHistory* history = History();
    const GameManager* manager = GameManager::Instance();
    auto* render = scene_ ? scene_->GetSystem<engine::RenderSystem>() : nullptr;
    if (!customer || !history || !before_ || !manager || PlayingTimeLapse()) return;
    if (!render || !manager->Camera) {
        engine::Log::Warning("History: no before and after picture: there is nothing to draw it with");
        return;
    }
    ShowCurrent();
    Settle();
    const std::string name =
        fmt::format("before_after_{}_{}.png", PhotoFiles::TimeStamp(manager->wallClock()), customerNumber_);
    beforeAfter_.Take(*customer, *before_, history->Current(), *render, *manager->Camera, manager->pictureGallery,
                      GameManager::kAlbumName, name);
}

std::optional<float> HistoryRecorder::TimeLapseProgress() const {
    if (!export_) return std::nullopt;
    return export_->Progress();
}

// Moves the export on by one action per frame: capture the next picture, wait once all are
// captured, or collect the result when finished. The finish is tested first because that part no
// longer needs a customer, camera or renderer.
void HistoryRecorder::StepExport(engine::Scene& scene) {
    if (!export_) return;
    if (export_->Finished()) {
        if (export_->Succeeded()) savedTimeLapse_ = export_->StoredPath();
        export_.reset();
        return;
    }
    if (export_->Captured()) return;
    CharacterScript* customer = Customer();
    StyleHistory* history = History();
    const GameManager* manager = GameManager::Instance();
    auto* render = scene.GetSystem<engine::RenderSystem>();
    if (!customer || !history || !render || !manager || !manager->Camera) {
        engine::Log::Warning("History: no time-lapse: there is nothing to draw it with");
        export_.reset();
        return;
    }
    export_->CaptureNext(*customer, history->Current(), *render, *manager->Camera);
}

void HistoryRecorder::StepTimeLapse(double time) {
    // Every entry shows for an equal share of the play; the last one ends it.
    const double share = kTimeLapseSeconds / static_cast<double>(lapse_.size());
    // With 20 entries each share is 0.5 s, so 3.2 s into the play entry 6 is due; at 10 s the
    // result is 20, past the end, and the play stops. A slow frame can skip entries.
    const auto due = static_cast<std::size_t>((time - lapseStart_) / share);
    if (due >= lapse_.size()) {
        ShowCurrent();
        return;
    }
    // Restoring compares every strand, so it is done only when the entry changes.
    if (due == lapseShown_) return;
    lapseShown_ = due;
    lapse_[due].Restore(*Customer());
}

void HistoryRecorder::Keys(const engine::Input& input) {
    using engine::KeyCode;
    if (!input.GetKey(KeyCode::Control)) return;
    // Redo is decided first because Ctrl+Shift+Z also meets the plain Z test for undo.
    const bool redo = input.GetKeyDown(KeyCode::Y) || (input.GetKeyDown(KeyCode::Z) && input.GetKey(KeyCode::Shift));
    if (redo)
        Redo();
    else if (input.GetKeyDown(KeyCode::Z))
        Undo();
}

void HistoryRecorder::BeginFrame(engine::Scene& scene) {
    scene_ = &scene;
    const GameManager* manager = GameManager::Instance();
    engine::SceneObject* object = manager ? manager->character.Get() : nullptr;
    auto* customer = object ? object->GetComponent<CharacterScript>() : nullptr;
    if (!customer || manager->isLoading) {
        // Leaving saves the live customer: it must wear the current style.
        ShowCurrent();
        // An export with all its pictures captured no longer needs the customer and goes on.
        if (export_ && !export_->Captured()) {
            engine::Log::Warning("History: the customer leaves; the time-lapse being drawn is dropped");
            export_.reset();
        }
        if (!customer) {
            seated_.Reset();
            before_.reset();
        }
        released_ = false;
        return;
    }
    // Seating happens once per object, on the first frame it is present and not loading.
    if (object != seated_.Get()) Seat(*customer, *manager, scene.time.time);

    const engine::Input& input = scene.GetApp().input;
    if (PlayingTimeLapse()) {
        // A touch during the play ends it: the child wants the customer back.
        if (ToolPointer::Pressed(input))
            ShowCurrent();
        else
            StepTimeLapse(scene.time.time);
        return;
    }
    // The order matters: a waiting stroke is committed as its own step, then what is left joins
    // that entry, all before the new press changes anything.
    if (ToolPointer::Pressed(input)) {
        // A press right after a release, before the release's stroke was taken.
        if (released_) {
            released_ = false;
            Commit(scene.time.time);
        }
        Settle();
    }
    // Tested after the press, so a press and release within one frame still leaves a release
    // waiting.
    if (ToolPointer::Released(input)) {
        released_ = true;
        stepSinceRelease_ = false;
    }
    if (manager->gameCanvas && manager->gameCanvas->ActiveInHierarchy()) Keys(input);
}

// A frame may pass without a physics step, so the flag records that one really ran since the
// release.
void HistoryRecorder::PhysicsStep(engine::Scene&, float) {
    if (released_) stepSinceRelease_ = true;
}

void HistoryRecorder::EndFrame(engine::Scene& scene) {
    StepExport(scene);
    // If the release comes in frame 10 but physics first runs in frame 11, the step is committed
    // at the end of frame 11. A pointer held again puts it off further.
    if (!released_ || !stepSinceRelease_ || Pointer::Held(scene.GetApp().input)) return;
    released_ = false;
    Commit(scene.time.time);
}

}  // namespace game
