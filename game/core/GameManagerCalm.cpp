// The game manager's side of calm mode: the switch on the settings panel, and
// the music, which only the manager knows from the ambience on the same source.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/core/CalmMode.h"
#include "game/core/GameManager.h"

namespace game {

bool GameManager::CalmModeOn() const { return CalmMode::IsOn(GetApp()); }

void GameManager::ToggleCalmMode() {
    const bool on = !CalmModeOn();
    CalmMode::Store(GetApp(), on);
    engine::Log::Info("GameManager: calm mode {}", on ? "on" : "off");
    ApplyCalmMode();
}

void GameManager::ApplyCalmMode() {
    const bool on = CalmModeOn();
    CalmMode::ApplyTo(GetScene(), on);
    if (auto* face = calmButton ? calmButton->GetComponent<engine::ui::Image>() : nullptr)
        face->sprite = on ? calmOn : calmOff;
    engine::AudioSource* music = MusicSource();
    if (!music || !musicLoop || music->Clip() != musicLoop) return;
    if (on)
        music->Stop();
    else if (!music->IsPlaying())
        music->Play();
}

void GameManager::PlayOnMusicSource(const engine::AudioClipRef& clip) {
    engine::AudioSource* music = MusicSource();
    if (!music) return;
    music->SetClip(clip);
    if (clip == musicLoop && CalmModeOn()) return;
    music->Play();
}

engine::AudioSource* GameManager::MusicSource() const {
    return game ? game->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace game
