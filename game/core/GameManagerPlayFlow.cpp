// The play flow: seating a customer (fresh, with the last style, or from a photo)
// and sending it away, and the moves between the menu, the selector, the gallery
// and the photo screen. Seating and leaving span frames with fixed waits, so the
// customer's hair is built before the tools look for strands, and the picture and
// style files are written before the menu returns; isLoading holds off presses
// and the back key meanwhile.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/GameManager.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/BackendSystem.h"
#include "game/services/GameInterface.h"
#include "game/tools/SalonTool.h"

namespace game {

namespace {

// Authored waits of the seating and leaving routines.
constexpr float kSeatWait = 0.5f;
constexpr float kSaveWait = 0.5f;

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void LogEvent(std::string_view name) {
    if (auto* services = GameInterface::Instance()) services->CustomAnalyticsLogEvent(name);
}

void RequestInterstitial(std::string_view placement) {
    if (auto* services = GameInterface::Instance()) services->ShowInterstitial(placement);
}

}  // namespace

void GameManager::PressPlay(std::int32_t d, std::int32_t skin) {
    isLoading = true;
    StartRoutine(SeatRoutine(Seating::Fresh, d, skin));
    if (auto* services = GameInterface::Instance())
        services->CustomAnalyticsLogEvent("selectcharacter", "characterID", d);
}

void GameManager::LoadLast() {
    isLoading = true;
    StartRoutine(SeatRoutine(Seating::LastStyle, lastSelectedDoll, 0));
    LogEvent("loadlastsave");
}

void GameManager::LoadFromPhoto() {
    isLoading = true;
    StartRoutine(SeatRoutine(Seating::FromPhoto, dollToSelect, 0));
    LogEvent("loadfromphoto");
}

engine::Routine GameManager::SeatRoutine(Seating how, std::int32_t d, std::int32_t skin) {
    loadLast = how == Seating::LastStyle;
    loadFromPhotos = how == Seating::FromPhoto;
    lastSelectedDoll = d;
    Show(mainUI, false);
    InstantiateCharacter(d);
    // The saved style carries its own clothes; only a fresh customer is dressed here.
    if (how == Seating::Fresh && character) SetClothing(skin);
    co_await engine::WaitSeconds{kSeatWait};

    for (SalonTool* tool : Tools()) tool->FindHair();
    co_await engine::WaitSeconds{kSeatWait};

    Show(gameCanvas, true);
    Show(characterSelectorUI, false);
    Show(characterBackButton, false);
    if (how == Seating::FromPhoto) {
        Show(photoGalleryUI, false);
        for (const auto& entry : InstancedPhotos)
            if (entry) GetScene().Destroy(*entry);
    }
    if (auto* services = GameInterface::Instance()) services->PlayButtonPressed();
    if (auto* effects = GetComponent<engine::AudioSource>(); effects && toggleSound) effects->PlayOneShot(pressPlay);
    if (ambientSfx) ambientSfx->SetClip(ambientSound);
    PlayOnMusicSource(ambientSound);
    co_await engine::NextFrame{};

    isLoading = false;
}

void GameManager::BackButton() {
    isLoading = true;
    StartRoutine(BackRoutine());
}

engine::Routine GameManager::BackRoutine() {
    co_await engine::NextFrame{};
    Capture();
    SaveEverything();
    co_await engine::WaitSeconds{kSaveWait};
    SavePhotoToGallery(true);
    co_await engine::WaitSeconds{kSaveWait};
    SaveHair(true);
    co_await engine::NextFrame{};
    SetLastSavedThumnail();
    co_await engine::NextFrame{};
    BackToMainUI();
    isLoading = false;
    // Asked only now: while isLoading is set the ad layer turns every request down,
    // so asking inside BackToMainUI would never show one.
    RequestInterstitial("back");
}

void GameManager::SaveCustomer() {
    Capture();
    SaveEverything();
    SavePhotoToGallery(true);
    SaveHair(true);
}

void GameManager::OnApplicationQuit() {
    if (!character) return;
    engine::Log::Info("GameManager: the game is closing with customer {} seated; saving the style first",
                      lastSelectedDoll);
    SaveCustomer();
}

void GameManager::BackToMainUI() {
    MeasureAvgFPS();
    ResetToolProgression();
    ReportHomeScreen();
    loadLast = false;
    // The next customer pays the photo reward and the backdrop's point again.
    if (auto* progression = ProgressionSystem::Of(this)) {
        progression->photoXpExhausted = false;
        progression->bgXpExhausted = false;
    }
    // An accessory still in the hand goes with the customer.
    accessoryDragged = false;
    if (draggedItem) GetScene().Destroy(*draggedItem);
    draggedItem.Reset();
    ResetScrollBar();
    if (auto* backdrops = game ? game->GetComponent<PhotoBGSelector>() : nullptr) backdrops->ClearBackdrop();

    PutToolsAway();
    for (SalonTool* tool : Tools()) tool->ReleaseHair();
    tempPhoto.reset();
    if (character) GetScene().Destroy(*character);
    character.Reset();

    SetPhotoEnable(false);
    Show(gameCanvas, false);
    ShowMainMenu();
    PlayOnMusicSource(musicLoop);
    SaveEverything();
}

void GameManager::BackToEditingHair() {
    SetPhotoEnable(false);
    if (auto* bar = scrollBar ? scrollBar->GetComponent<engine::ui::Scrollbar>() : nullptr) bar->SetValue(1);
    RequestInterstitial("photoClosed");
    Show(gameCanvas, true);
}

void GameManager::BackFromGallery() {
    ReportHomeScreen();
    Show(photoGalleryUI, false);
    if (auto* list = photoGalleryUI ? photoGalleryUI->GetComponentInChildren<engine::ui::ScrollRect>(true) : nullptr)
        list->SetNormalizedPosition(1, 1);
    for (const auto& entry : InstancedPhotos)
        if (entry) GetScene().Destroy(*entry);
    LoadedTexture.clear();
    InstancedPhotos.clear();
    ShowMainMenu();
}

void GameManager::OpenCharacterSelectorUI() {
    Show(mainUI, false);
    Show(characterSelectorUI, true);
    Show(characterBackButton, true);
    if (characterScroll) {
        engine::Vector3 at = characterScroll->transform.LocalPosition();
        at.y = 0;
        characterScroll->transform.SetLocalPosition(at);
    }
}

void GameManager::CloseCharacterSelectorUI() {
    ReportHomeScreen();
    Show(characterSelectorUI, false);
    Show(characterBackButton, false);
    ShowMainMenu();
}

void GameManager::ShowMainMenu() {
    Show(mainUI, true);
    if (auto* animator = mainUI ? mainUI->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool("nointro", true);
}

void GameManager::ReportHomeScreen() {
    if (auto* backend = BackendSystem::Instance()) {
        backend->AnalyticsLogEvent("home_screen_enter");
        backend->AnalyticsSetScreen("home");
    }
}

void GameManager::SetPhotoEnable(bool on) {
    // The screen is shown only while the flag is on: hidden, it must not cover editing or take presses.
    if (on) Show(photoUI, true);
    if (auto* animator = photoUI ? photoUI->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool("photoEnable", on);
    if (!on) Show(photoUI, false);
}

bool GameManager::PhotoScreenShown() const {
    const auto* animator = photoUI ? photoUI->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->GetBool("photoEnable") && photoUIPopUpImage && photoUIPopUpImage->ActiveSelf();
}

}  // namespace game
