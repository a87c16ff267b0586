/*
 * Reads the switch from the preferences at each query, so callers see a change at their next
 * question, and pushes it to the sound mix and the animators, which hold their own values. Store
 * and ApplyTo do not call each other; a change needs both.
 */
#include "game/core/CalmMode.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMix.h"

namespace game {

namespace {

bool KnowsCalm(const engine::Animator& animator) {
    if (!animator.controller) return false;
    const auto& parameters = animator.controller->parameters;
    return std::any_of(parameters.begin(), parameters.end(),
                       [](const auto& p) { return p.name == CalmMode::kAnimatorParameter; });
}

}  // namespace

// A missing key counts as off, and so does a stored number other than 1.
bool CalmMode::IsOn(engine::Application& app) { return app.Prefs().GetInt(kPreferenceKey, 0) == 1; }

bool CalmMode::Store(engine::Application& app, bool on) {
    engine::Preferences& prefs = app.Prefs();
    prefs.SetInt(kPreferenceKey, on ? 1 : 0);
    // The value is set before the write, so a failed save does not undo it.
    if (prefs.Save()) return true;
    engine::Log::Warning("CalmMode: the switch could not be saved; it holds until the game closes");
    return false;
}

void CalmMode::ApplyTo(engine::Scene& scene, bool on) {
    engine::AudioMix& mix = engine::AudioMix::Of(scene);
    mix.volume = on ? kEffectVolume : 1.0f;
    mix.oneShotRepeatGap = on ? kRepeatGapSeconds : 0.0f;
    std::vector<engine::Animator*> animators;
    for (engine::Transform* root : scene.RootTransforms()) root->GetObject().GetComponentsInChildren(animators, true);
    // The check keeps SetBool away from animators that lack the parameter.
    for (engine::Animator* animator : animators)
        if (KnowsCalm(*animator)) animator->SetBool(kAnimatorParameter, on);
}

}  // namespace game
