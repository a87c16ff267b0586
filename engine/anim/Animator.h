// Animator: runs an AnimatorController on its object. Bool, int, float and
// trigger parameters are set by the game (SetBool("photoEnable", true),
// SetTrigger("takePhoto")); each frame step the first transition whose
// conditions hold moves to its state (transitions from any state are checked
// first and never restart the current state), then the state's clip advances,
// moves the object's children and fires the events it passes to the listeners
// of their names. A trigger stays set until a transition uses it or it is
// reset. Disabling the animator freezes it where it is. Unknown parameter names
// are logged once each and otherwise ignored.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    AnimatorControllerRef controller;  // a new controller starts over from its defaults

    void SetBool(std::string_view name, bool value) { Set(name, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return Get(name) != 0; }
    void SetInteger(std::string_view name, int value) { Set(name, float(value)); }
    int GetInteger(std::string_view name) const { return int(Get(name)); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    float GetFloat(std::string_view name) const { return Get(name); }
    void SetTrigger(std::string_view name) { Set(name, 1); }
    void ResetTrigger(std::string_view name) { Set(name, 0); }

    // Jumps to a state at the start of its clip; false if there is none of that name.
    bool Play(std::string_view state);
    // The current state's name; empty without a controller.
    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // Seconds into the current state's clip.
    float StateTime() const { return time_; }

    // Hold Handles in the handler: it may run after other objects are gone.
    void AddEventListener(std::string event, std::function<void()> handler);

    // One step of `deltaTime` seconds; the frame step calls it.
    void Advance(float deltaTime);
    void Update() override;

private:
    bool Bind() const;
    void Set(std::string_view name, float value);
    float Get(std::string_view name) const;
    int Lookup(std::string_view name) const;
    bool Holds(const AnimatorTransition& t) const;
    void Enter(int state);
    void Apply() const;
    void FireEvents(float from, float to);

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<float> values_;
    mutable int state_ = -1;
    mutable std::set<std::string, std::less<>> warned_;
    float time_ = 0;
    bool entered_ = false;  // the state's events at time 0 are still to fire
    std::multimap<std::string, std::function<void()>, std::less<>> listeners_;
};

}  // namespace engine
