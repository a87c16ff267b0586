/*
 * Builds animator controllers in code, a new one on each call, out of clips that only scale the
 * object. Transitions refer to states by their position in the states list, so reordering states
 * means renumbering transitions. Every controller carries the calm parameter, which leads to a
 * gentler or motionless state. Where the conditions of two transitions can hold together, their
 * order matters, and the one meant to win stands first.
 */
#include "content/ui/ScreenAnimations.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace content {

namespace {

using engine::ClipProperty;
using engine::Keyframe;

// A clip that scales the object evenly through `keys`.
engine::AnimationClipRef ScaleClip(std::string name, std::vector<Keyframe> keys, bool loop = false) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    // The last key sets the length, so the keys must be in time order and there must be at least
    // one.
    clip->length = keys.back().time;
    clip->loop = loop;
    clip->curves = {{"", ClipProperty::ScaleX, keys}, {"", ClipProperty::ScaleY, keys}};
    return clip;
}

engine::AnimatorCondition If(const char* parameter) { return {parameter, engine::ConditionMode::If, 0}; }
engine::AnimatorCondition IfNot(const char* parameter) { return {parameter, engine::ConditionMode::IfNot, 0}; }

// Calm mode's bool: screens come in without a bounce, or simply appear.
constexpr const char* kCalm = "calm";
const engine::AnimatorParameter kCalmParameter{kCalm, engine::AnimatorParameterType::Bool, 0};

// A gentle entrance: a slight, slow grow with no overshoot.
engine::AnimationClipRef GentleEntrance(std::string name) {
    return ScaleClip(std::move(name), {{0, 0.98f}, {0.5f, 1}});
}

// Standing at full size: a cut to the screen as it rests.
engine::AnimationClipRef Still(std::string name) { return ScaleClip(std::move(name), {{0, 1}, {0.01f, 1}}); }

}  // namespace

// The intro overshoots to 1.04 and settles at 1 after 0.4 seconds. Either intro moves on to idle
// when its clip has played through once.
engine::AnimatorControllerRef MenuIntroController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "MainMenu";
    c->parameters = {{"nointro", engine::AnimatorParameterType::Bool, 0}, kCalmParameter};
    c->states = {{"intro", ScaleClip("menu intro", {{0, 0.85f}, {0.25f, 1.04f}, {0.4f, 1}})},
                 {"idle", Still("menu idle")},
                 {"calm intro", GentleEntrance("menu calm intro")}};
    // The nointro jump stands before the calm one, so with both set the menu goes straight to
    // idle.
    c->transitions = {
        {0, 1, {If("nointro")}, std::nullopt}, {0, 2, {If(kCalm)}, std::nullopt}, {0, 1, {}, 1.0f}, {2, 1, {}, 1.0f}};
    return c;
}

engine::AnimatorControllerRef PhotoScreenController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PhotoScreen";
    c->parameters = {{"photoEnable", engine::AnimatorParameterType::Bool, 0}, kCalmParameter};
    // Hidden means scaled to zero; the object itself stays active, so its animator can still react
    // to photoEnable.
    c->states = {{"hidden", ScaleClip("photo hidden", {{0, 0}, {0.01f, 0}})},
                 {"shown", ScaleClip("photo shown", {{0, 0.2f}, {0.2f, 1.05f}, {0.3f, 1}})},
                 {"shown still", Still("photo shown still")}};
    // In calm mode both ways out of hidden would fit, so the narrower one comes first. Each shown
    // state needs its own way back.
    c->transitions = {{0, 2, {If("photoEnable"), If(kCalm)}, std::nullopt},
                      {0, 1, {If("photoEnable")}, std::nullopt},
                      {1, 0, {IfNot("photoEnable")}, std::nullopt},
                      {2, 0, {IfNot("photoEnable")}, std::nullopt}};
    return c;
}

engine::AnimatorControllerRef SelectorIntroController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Selector";
    c->parameters = {kCalmParameter};
    c->states = {{"intro", ScaleClip("selector intro", {{0, 0.9f}, {0.3f, 1.02f}, {0.45f, 1}})},
                 {"calm intro", GentleEntrance("selector calm intro")}};
    // There is no way back to the first state, so switching calm off later does not replay the
    // entrance. Neither clip loops, and both end at full size, so no idle state is needed.
    c->transitions = {{0, 1, {If(kCalm)}, std::nullopt}};
    return c;
}

engine::AnimatorControllerRef PulseController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Pulse";
    c->parameters = {kCalmParameter};
    // Each loop ends on the scale it began with, so it repeats without a jump. The slow pulse
    // swings by 0.08 over 2.4 seconds, the normal one by 0.3 over 0.8.
    c->states = {{"pulse", ScaleClip("pulse", {{0, 0.85f}, {0.4f, 1.15f}, {0.8f, 0.85f}}, true)},
                 {"slow pulse", ScaleClip("slow pulse", {{0, 0.96f}, {1.2f, 1.04f}, {2.4f, 0.96f}}, true)}};
    c->transitions = {{0, 1, {If(kCalm)}, std::nullopt}, {1, 0, {IfNot(kCalm)}, std::nullopt}};
    return c;
}

engine::AnimatorControllerRef MessagePopController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "MessagePop";
    // A trigger is used up by the transition it causes, so each firing shows the message once.
    c->parameters = {{"noAd", engine::AnimatorParameterType::Trigger, 0}, kCalmParameter};
    c->states = {{"hidden", ScaleClip("message hidden", {{0, 0}, {0.01f, 0}})},
                 {"shown", ScaleClip("message shown", {{0, 0.2f}, {0.2f, 1.1f}, {0.3f, 1}, {2.2f, 1}, {2.4f, 0}})},
                 {"shown still", ScaleClip("message shown still", {{0, 1}, {2.3f, 1}, {2.31f, 0}})}};
    c->transitions = {{0, 2, {If("noAd"), If(kCalm)}, std::nullopt},
                      {0, 1, {If("noAd")}, std::nullopt},
                      {1, 0, {}, 1.0f},
                      {2, 0, {}, 1.0f}};
    return c;
}

engine::AnimatorControllerRef GlowController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Glow";
    c->parameters = {{"glow", engine::AnimatorParameterType::Bool, 0}, kCalmParameter};
    c->states = {{"still", Still("glow still")}, {"glow", ScaleClip("glow", {{0, 1}, {0.3f, 1.08f}, {0.6f, 1}}, true)}};
    // Conditions within one transition must all hold, so stopping for either reason, glow off or
    // calm on, takes two separate transitions.
    c->transitions = {{0, 1, {If("glow"), IfNot(kCalm)}, std::nullopt},
                      {1, 0, {IfNot("glow")}, std::nullopt},
                      {1, 0, {If(kCalm)}, std::nullopt}};
    return c;
}

}  // namespace content
