#include "game/character/emoteAnimator.h"

#include "engine/anim/Animator.h"

namespace game {

void emoteAnimator::Update() {
    if (timer > 0) timer -= GetTime().deltaTime;
    if (timer <= 0 || playRandomEmote) PlayRandomEmote();
}

void emoteAnimator::PlayRandomEmote() {
    const int emote = GetRandom().Range(1, 4);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(kParameter, emote);
    playRandomEmote = false;
}

void emoteAnimator::ResetanimToDefault() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(kParameter, 0);
    timer = kPause;
}

}  // namespace game
