// AnimatorController: the authored state machine an Animator runs, shared by
// every animator that uses it: parameters with their defaults, states (each may
// play a clip at a speed), and transitions. A transition leaves its state ("*"
// in JSON: any state, checked first) when all its conditions hold and, if it has
// an exit time, once that fraction of the clip has played. Triggers used by a
// transition are consumed by it. Authored in code or from JSON:
//   {"parameters": [{"name": "show", "type": "bool|int|float|trigger", "default": 0}],
//    "clips": [{"name": "pop", "length": 0.5, "loop": false,
//               "curves": [{"path": "Icon", "property": "scale.x", "keys": [[0, 1], [0.5, 2]]}],
//               "events": [{"time": 0.5, "name": "Popped"}]}],
//    "states": [{"name": "idle"}, {"name": "pop", "clip": "pop", "speed": 1}],
//    "defaultState": "idle",
//    "transitions": [{"from": "idle", "to": "pop", "exitTime": 0.9,
//                     "conditions": [{"parameter": "show", "mode": "if|ifNot|greater|less|equals|notEqual",
//                                     "threshold": 0}]}]}
// Properties: position.x|y|z, scale.x|y|z, rotation.x|y|z (degrees), active.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;  // none: the state only waits for its transitions
    float speed = 1;
};

struct AnimatorTransition {
    int from = -1;  // a state index; -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // a fraction of the clip's length
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // nullptr (logged with the reason) when the JSON is broken or names what it does not define.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view json, std::string name = {});
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
