/*
 * Gives the tools their shared plumbing: reaching the customer's script, sharing one audio source
 * and turning seconds of work into rewards. A tool reports work through the one-argument progress
 * step, which passes its own fields to the longer one. A missing progression system or audio
 * source costs only its own part of the result; the progress still counts.
 */
#include "game/tools/SalonTool.h"

#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/progression/ProgressionSystem.h"

namespace game {

engine::AudioSource* SalonTool::Source() {
    if (!audioSource)
        if (const GameManager* manager = GameManager::Instance())
            if (auto* shared = manager->GetComponent<engine::AudioSource>()) audioSource = shared;
    return audioSource.Get();
}

void SalonTool::OnDisable() { Silence(); }

void SalonTool::ProgressStep(float seconds) {
    ProgressStep(seconds, progress, maxProgress, progressExhausted, earnableCoins);
}

void SalonTool::ProgressStep(float seconds, float& toolProgress, float toolMaxProgress, bool& exhausted,
                             std::int32_t coins) {
    ProgressionSystem* progression = ProgressionSystem::Find();
    // Setting the progress to exactly the maximum makes both tests false from then on, so the
    // coins are paid once. With a maximum of 4, 3.99 plus 0.02 gives 4.01; the next call sets it
    // back to 4 and pays.
    if (toolProgress < toolMaxProgress) {
        toolProgress += seconds;
        if (progression) progression->AddXP(seconds);
    } else if (toolProgress > toolMaxProgress) {
        toolProgress = toolMaxProgress;
        exhausted = true;
        if (progression) progression->AddCoins(coins);
        const GameManager* manager = GameManager::Instance();
        if (engine::AudioSource* source = Source(); source && manager && manager->doubleCoinSound)
            source->PlayOneShot(manager->doubleCoinSound);
    }
}

CharacterScript* SalonTool::Customer() const {
    const engine::SceneObject* customer = characterSpine.Get();
    return customer ? customer->GetComponent<CharacterScript>() : nullptr;
}

void SalonTool::MarkCustomerChanged() const {
    if (CharacterScript* customer = Customer()) customer->characterChangesMade = true;
}

void SalonTool::PlayIfQuiet(const std::vector<engine::AudioClipRef>& clips, bool loop) {
    engine::AudioSource* source = Source();
    if (!source || clips.empty()) return;
    // A new clip is drawn only while the source is quiet, so this never swaps a running sound; the
    // loop flag is written either way.
    if (!source->IsPlaying())
        source->SetClip(clips[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(clips.size())))]);
    source->loop = loop;
    if (!source->IsPlaying()) source->Play();
}

void SalonTool::Silence() {
    if (engine::AudioSource* source = Source()) source->SetClip(nullptr);
}

}  // namespace game
