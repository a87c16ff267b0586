// AnimationClip: authored movement of an object and its children over time:
// curves of keys (linearly interpolated, held before the first and after the
// last) on a child's local position, scale, Euler rotation or active flag, and
// named events at times. A curve's path names a descendant ("" is the object).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationX,
    RotationY,
    RotationZ,
    Active
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::vector<Keyframe> keys;  // by time

    float Evaluate(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
