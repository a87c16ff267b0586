/*
 * Turns JSON text into a controller that animators can share, and holds the lookups and curve
 * sampling they use while running. Loading is all or nothing: helpers throw on a bad name, and
 * FromJson catches, logs and returns null. Sections are read in the order of their dependence,
 * clips before states and states before transitions, so that names can be resolved on the spot.
 * Curve sampling in turn relies on the key order set up during loading.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

// Keys must be sorted by time, because the search is binary. A curve without keys gives 0.
float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above guarantee that it exists and has
    // a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    // Between keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5. Two inner keys at
    // the same time make a step: from that time on, the later one in the list is the start.
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

// Exact, case-sensitive match; with duplicate names the first one wins. Returns -1 when there is
// none, so test before indexing.
int AnimatorController::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

namespace {

using Json = nlohmann::json;

// Carries the reason a well-formed document is unusable. It is not a std::exception, so FromJson
// catches it separately and logs it with its own message.
struct Broken {
    std::string why;
};

ClipProperty PropertyNamed(const std::string& s) {
    static const std::pair<const char*, ClipProperty> names[] = {
        {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
        {"position.z", ClipProperty::PositionZ}, {"scale.x", ClipProperty::ScaleX},
        {"scale.y", ClipProperty::ScaleY},       {"scale.z", ClipProperty::ScaleZ},
        {"rotation.x", ClipProperty::RotationX}, {"rotation.y", ClipProperty::RotationY},
        {"rotation.z", ClipProperty::RotationZ}, {"active", ClipProperty::Active}};
    for (auto& [n, p] : names)
        if (s == n) return p;
    throw Broken{"unknown clip property '" + s + "'"};
}

AnimatorParameterType TypeNamed(const std::string& s) {
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    throw Broken{"unknown parameter type '" + s + "'"};
}

ConditionMode ModeNamed(const std::string& s) {
    static const std::pair<const char*, ConditionMode> names[] = {
        {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
    for (auto& [n, m] : names)
        if (s == n) return m;
    throw Broken{"unknown condition mode '" + s + "'"};
}

// Lets key values and parameter defaults be written as true or false, stored as 1 and 0. Any other
// non-number makes get throw, which ends the load.
float Number(const Json& j) {
    if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
    return j.get<float>();
}

}  // namespace

AnimatorControllerRef AnimatorController::FromJson(std::string_view text, std::string name) {
    try {
        Json doc = Json::parse(text);
        auto c = std::make_shared<AnimatorController>();
        // Copied rather than moved: the catch blocks still need the name for their messages.
        c->name = name;
        // Parameters, clips and transitions may be absent and then count as empty; only states are
        // required.
        for (const Json& p : doc.value("parameters", Json::array()))
            c->parameters.push_back({p.at("name").get<std::string>(), TypeNamed(p.value("type", std::string("bool"))),
                                     p.contains("default") ? Number(p.at("default")) : 0.0f});
        // Local to the load: states keep shared references to the clips they play, and a clip that
        // no state uses is released on return.
        std::vector<AnimationClipRef> clips;
        for (const Json& j : doc.value("clips", Json::array())) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = j.at("name").get<std::string>();
            clip->length = j.value("length", 1.0f);
            clip->loop = j.value("loop", false);
            // The animator divides by the length and steps looped events by it, so zero must not
            // get through.
            if (!(clip->length > 0)) throw Broken{"clip '" + clip->name + "' needs a positive length"};
            for (const Json& cj : j.value("curves", Json::array())) {
                ClipCurve curve;
                curve.path = cj.value("path", std::string());
                curve.property = PropertyNamed(cj.at("property").get<std::string>());
                // A key is written as an array, time first and then value.
                for (const Json& k : cj.at("keys")) curve.keys.push_back({k.at(0).get<float>(), Number(k.at(1))});
                // Evaluate needs time order, but the file may list keys in any order. The sort is
                // stable so that keys at equal times keep their file order, which decides the
                // direction of a step.
                std::stable_sort(curve.keys.begin(), curve.keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                clip->curves.push_back(std::move(curve));
            }
            for (const Json& e : j.value("events", Json::array()))
                clip->events.push_back({e.at("time").get<float>(), e.at("name").get<std::string>()});
            clips.push_back(std::move(clip));
        }
        for (const Json& s : doc.at("states")) {
            AnimatorState state{s.at("name").get<std::string>(), nullptr, s.value("speed", 1.0f)};
            // A state without a clip is allowed and keeps a null reference; a clip name that
            // matches nothing fails the load.
            if (s.contains("clip")) {
                std::string clipName = s.at("clip").get<std::string>();
                auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& k) { return k->name == clipName; });
                if (it == clips.end())
                    throw Broken{"state '" + state.name + "' plays the unknown clip '" + clipName + "'"};
                state.clip = *it;
            }
            c->states.push_back(std::move(state));
        }
        if (c->states.empty()) throw Broken{"no states"};
        // Turns a state name into its index, or ends the load. The indexes stay right because no
        // state is added after this point.
        auto stateIndex = [&](const std::string& n) {
            int i = c->FindState(n);
            if (i < 0) throw Broken{"unknown state '" + n + "'"};
            return i;
        };
        // Without a named default, the first state in the file is used.
        c->defaultState = doc.contains("defaultState") ? stateIndex(doc.at("defaultState").get<std::string>()) : 0;
        for (const Json& t : doc.value("transitions", Json::array())) {
            AnimatorTransition tr;
            std::string from = t.at("from").get<std::string>();
            // "*" becomes -1, which Animator::Advance reads as a transition from any state.
            tr.from = from == "*" ? -1 : stateIndex(from);
            tr.to = stateIndex(t.at("to").get<std::string>());
            // An explicit null counts the same as leaving exitTime out.
            if (t.contains("exitTime") && !t.at("exitTime").is_null()) tr.exitTime = t.at("exitTime").get<float>();
            for (const Json& cj : t.value("conditions", Json::array())) {
                // With only a parameter given, the condition tests that it is not zero, which
                // suits bools and triggers.
                AnimatorCondition cond{cj.at("parameter").get<std::string>(),
                                       ModeNamed(cj.value("mode", std::string("if"))), cj.value("threshold", 0.0f)};
                // Checked here so that a misspelt name is reported at load; in Animator::Holds it
                // would only keep the transition from ever being taken.
                if (c->FindParameter(cond.parameter) < 0) throw Broken{"unknown parameter '" + cond.parameter + "'"};
                tr.conditions.push_back(std::move(cond));
            }
            c->transitions.push_back(std::move(tr));
        }
        return c;
    } catch (const Broken& b) {
        Log::Warning("Animator controller '{}' is broken: {}", name, b.why);
    } catch (const std::exception& e) {
        Log::Warning("Animator controller '{}' is not valid JSON for a controller: {}", name, e.what());
    }
    // Whatever was built before the error is discarded. An animator given this null has nothing to
    // bind and stays idle.
    return nullptr;
}

}  // namespace engine
