#include "game/character/emoteAnimator.h"

#include "engine/anim/Animator.h"
#include "game/core/CalmMode.h"

namespace game {

void emoteAnimator::Update() {
    if (CalmMode::IsOn(GetApp())) {
        // Sitting still: no emote starts and a request is dropped, as if one had just ended.
        playRandomEmote = false;
        timer = kPause;
        return;
    }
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
