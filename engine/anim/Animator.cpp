/*
 * Plays a controller's states on an object: parameter values choose transitions, the current
 * state's clip is sampled onto child transforms, and the events passed on the way call listeners.
 * Work that needs the controller goes through Bind first, which resets the parameter values and
 * the state when the controller has changed. A step in Advance runs in a fixed order: pick a
 * transition, enter its state, move time on, pose the object, then fire events. Events come last
 * because a handler may change the state or destroy the animator.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// Brings the cached state in line with the public controller field, which can be assigned at any
// moment. It is const, with mutable members behind it, so that getters can bind too. The same
// controller as before leaves everything alone, which makes repeated calls cheap.
bool Animator::Bind() const {
    if (controller.get() == bound_) return bound_ != nullptr;
    bound_ = controller.get();
    values_.clear();
    warned_.clear();
    // -1 means no state; callers test for it before indexing states.
    state_ = -1;
    if (!bound_) return false;
    // values_ runs parallel to the controller's parameters, index for index. Triggers start unset
    // whatever default they carry.
    for (const auto& p : bound_->parameters)
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    // Clamped so that the index is always valid: a default of 5 with three states becomes 2.
    if (!bound_->states.empty()) state_ = std::clamp(bound_->defaultState, 0, int(bound_->states.size()) - 1);
    return true;
}

int Animator::Lookup(std::string_view name) const {
    if (!Bind()) return -1;
    int i = bound_->FindParameter(name);
    // insert reports true only the first time a name is added, so a call made every frame logs
    // once. Bind clears the set for a new controller.
    if (i < 0 && warned_.insert(std::string(name)).second)
        Log::Warning("Animator on '{}': no parameter '{}'", GetObject().name, name);
    return i;
}

void Animator::Set(std::string_view name, float value) {
    if (int i = Lookup(name); i >= 0) values_[i] = value;
}

float Animator::Get(std::string_view name) const {
    int i = Lookup(name);
    return i >= 0 ? values_[i] : 0.0f;
}

std::string_view Animator::CurrentState() const {
    // The view points into the controller's own data; copy the name if it must outlive the
    // controller.
    if (!Bind() || state_ < 0) return {};
    return bound_->states[state_].name;
}

bool Animator::Play(std::string_view state) {
    if (!Bind()) return false;
    int i = bound_->FindState(state);
    if (i < 0) {
        Log::Warning("Animator on '{}': no state '{}'", GetObject().name, state);
        return false;
    }
    // Playing the current state restarts it. The first pose is applied at once, but events at time
    // 0 wait for the next Advance, since Enter leaves entered_ set.
    Enter(i);
    Apply();
    return true;
}

void Animator::AddEventListener(std::string event, std::function<void()> handler) {
    listeners_.emplace(std::move(event), std::move(handler));
}

// All conditions must hold, and so must the exit time if there is one. A transition with neither
// holds at once. Needs a bound controller and a valid state_.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = bound_->FindParameter(c.parameter);
        if (i < 0) return false;
        float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    // exitTime counts clip lengths, not seconds: 1.5 s into a 2 s clip is 0.75, too early for an
    // exit time of 0.9. time_ is not wrapped, so a looping clip still satisfies it in later
    // rounds. Without a clip the length counts as 1 s.
    if (t.exitTime) {
        const auto& clip = bound_->states[state_].clip;
        float length = clip ? clip->length : 1.0f;
        if (time_ / length < *t.exitTime) return false;
    }
    return true;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
}

void Animator::Update() { Advance(GetTime().deltaTime); }

void Animator::Advance(float dt) {
    if (!Bind() || state_ < 0) return;
    const AnimatorTransition* taken = nullptr;
    // List order is priority: the first match wins, and at most one transition is taken per step.
    for (const auto& t : bound_->transitions)
        if (t.from == -1 && t.to != state_ && Holds(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : bound_->transitions)
            if (t.from == state_ && Holds(t)) {
                taken = &t;
                break;
            }
    // JSON controllers are checked when read; one built in code must name its states right.
    if (taken && !SALON_CHECK(taken->to >= 0 && taken->to < static_cast<int>(bound_->states.size()))) taken = nullptr;
    if (taken) {
        // Only the triggers this transition tested are used up; others stay set. Holds has already
        // found each of these parameters, so the index is valid.
        for (const auto& c : taken->conditions) {
            int i = bound_->FindParameter(c.parameter);
            if (bound_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0;
        }
        Enter(taken->to);
    }
    const AnimatorState& state = bound_->states[state_];
    // Events fire in the range (from, to]. Starting at -1 lets an event at time 0 pass on the
    // first step after Enter; later steps start from the old time, so an event on the boundary is
    // not fired twice.
    float from = entered_ ? -1.0f : time_;
    entered_ = false;
    time_ += dt * state.speed;
    Apply();
    FireEvents(from, time_);
}

void Animator::FireEvents(float from, float to) {
    const AnimationClipRef clip = bound_->states[state_].clip;  // held: a listener may change the controller
    if (!clip || clip->events.empty() || listeners_.empty()) return;
    const int state = state_;
    Handle<Animator> self(this);
    // Names are collected before any handler runs, so handlers cannot disturb the walk over the
    // events.
    std::vector<std::string> due;
    for (const auto& e : clip->events) {
        if (clip->loop) {
            // The first repeat at or after from: with length 1, an event at 0.3 and from = 1.2,
            // ceil(0.9) = 1 gives 1.3.
            float first = e.time + std::ceil((std::max(from, 0.0f) - e.time) / clip->length) * clip->length;
            if (from < 0 && e.time == 0) first = 0;
            // A long step can pass the same event several times, and each pass counts. The cap of
            // 1000 bounds the work when a step spans very many loops.
            for (float at = first; at <= to && due.size() < 1000; at += clip->length)
                if (at > from) due.push_back(e.name);
        } else if (e.time > from && e.time <= to) {
            due.push_back(e.name);
        }
    }
    for (const auto& name : due) {
        auto [begin, end] = listeners_.equal_range(name);
        // Copied so that a listener added by a handler does not join this round, and so that a
        // running handler outlives the animator if it destroys it.
        std::vector<std::function<void()>> handlers;
        for (auto it = begin; it != end; ++it) handlers.push_back(it->second);
        for (auto& h : handlers) {
            h();
            if (!self || state_ != state) return;  // destroyed, or the handler moved the animator on
        }
    }
}

void Animator::Apply() const {
    const AnimatorState& state = bound_->states[state_];
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    // A looping clip wraps, so 2.5 s in a 1 s clip samples 0.5; otherwise the pose holds at the
    // end.
    float t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    Transform& root = GetTransform();
    for (const auto& curve : clip.curves) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        // A curve whose child is not found is skipped without a log.
        if (!target) continue;
        float v = curve.Evaluate(t);
        // Read afresh for each curve, since each one writes a single axis and must keep what
        // earlier curves set on the others.
        Vector3 p = target->LocalPosition(), s = target->LocalScale(), r = target->LocalEulerAngles();
        switch (curve.property) {
            case ClipProperty::PositionX:
                p.x = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::PositionY:
                p.y = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::PositionZ:
                p.z = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::ScaleX:
                s.x = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::ScaleY:
                s.y = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::ScaleZ:
                s.z = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::RotationX:
                r.x = v;
                target->SetLocalEulerAngles(r);
                break;
            case ClipProperty::RotationY:
                r.y = v;
                target->SetLocalEulerAngles(r);
                break;
            case ClipProperty::RotationZ:
                r.z = v;
                target->SetLocalEulerAngles(r);
                break;
            case ClipProperty::Active:
                // Keys are interpolated here too, so going from 0 at 0 s to 1 at 1 s switches the
                // object on at 0.5 s.
                target->GetObject().SetActive(v >= 0.5f);
                break;
        }
    }
}

}  // namespace engine
