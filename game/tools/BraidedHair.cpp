/*
 * Each held frame shapes the strands under the pointer through the base class's ShapePass, which
 * draws on Style, Width and BeforeShape here, and then keeps the running sound going.
 * SelectedBraider is the common source for braid kind, width and loop sound, so they follow the
 * button in hand even in mid-press. The press sound is a small state machine over soundPlaying,
 * startSoundPlayed and tapTimer, which OnRelease resets for the next press.
 */
#include "game/tools/BraidedHair.h"

#include "engine/Application.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;
constexpr float kTapTimerStart = 0.1f;
constexpr float kTapTimerFloor = -3;
// A press held this long ends with a quieter switch-off sound first.
constexpr float kRunningAfter = -0.3f;
constexpr float kQuietEndVolume = 0.75f;

}  // namespace

int BraidedHair::SelectedBraider() const {
    const engine::SceneObject* root = game.Get();
    const CurrentTool* current = root ? root->GetComponent<CurrentTool>() : nullptr;
    const engine::SceneObject* inHand = current ? current->currentSelectedTool.Get() : nullptr;
    // Needed before the comparisons: with nothing in hand, an unset braider handle would be null
    // too and would match.
    if (!inHand) return 0;
    if (inHand == hairbraider1.Get()) return 1;
    if (inHand == hairbraider2.Get()) return 2;
    return 0;
}

// Neither braider in hand also gives braided2, since only 1 is tested.
HairScript::HairStyle BraidedHair::Style() const {
    return SelectedBraider() == 1 ? HairScript::HairStyle::braided : HairScript::HairStyle::braided2;
}

// A braid keeps the strand's width unless a braider button is in hand.
float BraidedHair::Width() const { return detectedWidth_; }

void BraidedHair::BeforeShape(const HairScript& strand) {
    const int braider = SelectedBraider();
    // Set before the early returns below, because Width hands this value out even when no sound is
    // due.
    detectedWidth_ = braider != 0 ? kWidth : strand.width;
    // A strand already in the chosen kind makes no sound, so holding the pointer over it stays
    // quiet. With neither braider in hand this is false.
    const bool changes = (braider == 1 && strand.hairStyle != HairScript::HairStyle::braided) ||
                         (braider == 2 && strand.hairStyle != HairScript::HairStyle::braided2);
    const GameManager* manager = GameManager::Instance();
    engine::AudioSource* effects = manager ? manager->soundEffect.Get() : nullptr;
    const auto now = static_cast<float>(GetTime().time);
    // The braider's own running sound keeps the effect source busy, so the twist
    // is a one-shot over it, never two at once.
    if (!changes || !effects || sound.empty() || now < twistSoundUntil) return;
    const engine::AudioClipRef& twist =
        sound[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(sound.size())))];
    if (!twist) return;
    effects->PlayOneShot(twist);
    // A clip of 1.5 seconds started at game time 10 blocks further braiding sounds until 11.5.
    twistSoundUntil = now + twist->Length();
}

void BraidedHair::RefreshTextures() {
    if (SelectedBraider() != 0) StyleShaper::RefreshTextures();
}

void BraidedHair::OnEnable() { animTimer = kEnabledAnimTimer; }

// Switching the tool off in mid-press means no release is handled here, so the sound flags are
// cleared for the next press to start afresh.
void BraidedHair::OnDisable() {
    SalonTool::OnDisable();
    soundPlaying = false;
    startSoundPlayed = false;
    isTapped = false;
}

void BraidedHair::Update() {
    const float dt = GetTime().deltaTime;
    // Comes before the early returns, so progression is told on frames without a press too.
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->braidedHairProgress = progress;
    animTimer -= dt;
    const engine::Input& input = GetApp().input;
    const GameManager* manager = GameManager::Instance();
    const bool overUI = manager && manager->IsPointerOverUI();
    // A new press cuts off whatever is left of the last switch-off sound. Over the UI the frame
    // ends here, with no shaping and no sound.
    if (ToolPointer::Pressed(input)) {
        if (overUI) return;
        if (engine::AudioSource* source = Source()) {
            if (source->IsPlaying()) source->Stop();
            source->SetClip(nullptr);
        }
    }
    // The release is handled before the held check, because on that frame the pointer may no
    // longer count as held.
    if (ToolPointer::Released(input) && !OnRelease(overUI)) return;
    if (!Pointer::Held(input)) {
        Silence();
        return;
    }
    ShapePass(Pointer::Position(input));
    // Starts at 0.1 after a release and loses the frame time while held, so a hold of 0.5 seconds
    // brings it to about -0.4. Below the floor it stops counting.
    if (tapTimer > kTapTimerFloor) {
        isTapped = false;
        tapTimer -= dt;
    }
    RunningSound();
}

bool BraidedHair::OnRelease(bool overUI) {
    engine::AudioSource* source = Source();
    if (source) source->volume = 1;
    // A release over the UI counts only if the running sound was on, as when a stroke ends on a
    // button; the sound then still gets its ending.
    if (overUI && !soundPlaying) return false;
    if (isTapped) {
        soundPlaying = false;
        if (source && endSound) source->PlayOneShot(endSound);
    } else {
        // After an earlier release has set the timer to 0.1, this takes a hold of more than 0.4
        // seconds. The quieter one-shot comes in addition to the full switch-off sound below.
        if (tapTimer < kRunningAfter && soundPlaying && endSound && source)
            source->PlayOneShot(endSound, kQuietEndVolume);
        soundPlaying = false;
        if (source && endSound) {
            source->SetClip(endSound);
            source->loop = false;
            source->Play();
        }
    }
    startSoundPlayed = false;
    isTapped = false;
    tapTimer = kTapTimerStart;
    return true;
}

void BraidedHair::RunningSound() {
    engine::AudioSource* source = Source();
    if (!source) return;
    if (!startSoundPlayed) {
        source->SetClip(startSound);
        source->Play();
        startSoundPlayed = true;
    }
    if (tapTimer <= kTapTimerStart) {
        // Chosen again on each held frame, so the clip follows a change of braider, while
        // soundPlaying keeps Play from being called again.
        source->SetClip(SelectedBraider() == 2 ? loopSound2 : loopSound);
        source->loop = true;
        if (!soundPlaying) {
            source->Play();
            soundPlaying = true;
        }
        isTapped = false;
    }
}

}  // namespace game
