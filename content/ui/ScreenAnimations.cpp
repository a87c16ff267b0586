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
    clip->length = keys.back().time;
    clip->loop = loop;
    clip->curves = {{"", ClipProperty::ScaleX, keys}, {"", ClipProperty::ScaleY, keys}};
    return clip;
}

engine::AnimatorCondition If(const char* parameter) { return {parameter, engine::ConditionMode::If, 0}; }
engine::AnimatorCondition IfNot(const char* parameter) { return {parameter, engine::ConditionMode::IfNot, 0}; }

}  // namespace

engine::AnimatorControllerRef MenuIntroController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "MainMenu";
    c->parameters = {{"nointro", engine::AnimatorParameterType::Bool, 0}};
    c->states = {{"intro", ScaleClip("menu intro", {{0, 0.85f}, {0.25f, 1.04f}, {0.4f, 1}})},
                 {"idle", ScaleClip("menu idle", {{0, 1}, {0.01f, 1}})}};
    c->transitions = {{0, 1, {If("nointro")}, std::nullopt}, {0, 1, {}, 1.0f}};
    return c;
}

engine::AnimatorControllerRef PhotoScreenController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PhotoScreen";
    c->parameters = {{"photoEnable", engine::AnimatorParameterType::Bool, 0}};
    c->states = {{"hidden", ScaleClip("photo hidden", {{0, 0}, {0.01f, 0}})},
                 {"shown", ScaleClip("photo shown", {{0, 0.2f}, {0.2f, 1.05f}, {0.3f, 1}})}};
    c->transitions = {{0, 1, {If("photoEnable")}, std::nullopt}, {1, 0, {IfNot("photoEnable")}, std::nullopt}};
    return c;
}

engine::AnimatorControllerRef SelectorIntroController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Selector";
    c->states = {{"intro", ScaleClip("selector intro", {{0, 0.9f}, {0.3f, 1.02f}, {0.45f, 1}})}};
    return c;
}

engine::AnimatorControllerRef PulseController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Pulse";
    c->states = {{"pulse", ScaleClip("pulse", {{0, 0.85f}, {0.4f, 1.15f}, {0.8f, 0.85f}}, true)}};
    return c;
}

engine::AnimatorControllerRef MessagePopController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "MessagePop";
    c->parameters = {{"noAd", engine::AnimatorParameterType::Trigger, 0}};
    c->states = {{"hidden", ScaleClip("message hidden", {{0, 0}, {0.01f, 0}})},
                 {"shown", ScaleClip("message shown", {{0, 0.2f}, {0.2f, 1.1f}, {0.3f, 1}, {2.2f, 1}, {2.4f, 0}})}};
    c->transitions = {{0, 1, {If("noAd")}, std::nullopt}, {1, 0, {}, 1.0f}};
    return c;
}

engine::AnimatorControllerRef GlowController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Glow";
    c->parameters = {{"glow", engine::AnimatorParameterType::Bool, 0}};
    c->states = {{"still", ScaleClip("glow still", {{0, 1}, {0.01f, 1}})},
                 {"glow", ScaleClip("glow", {{0, 1}, {0.3f, 1.08f}, {0.6f, 1}}, true)}};
    c->transitions = {{0, 1, {If("glow")}, std::nullopt}, {1, 0, {IfNot("glow")}, std::nullopt}};
    return c;
}

}  // namespace content
