/*
 * Plays a queue of entries whose front is the current one. SetAnimation and AddAnimation fill it,
 * Update moves the front's time on and drops it once a queued entry is due, and Apply samples the
 * front into a skeleton. The entries point at animations inside data_, which the state keeps
 * alive.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

#include "engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace platform::skeleton {

namespace {

// The previous entry's trackTime at which an entry queued now starts.
float EndOf(const TrackEntry& e) {
    float duration = e.animation->duration;
    if (duration <= 0) return e.trackTime;
    // The end of the loop now running: with duration 2 and trackTime 5, floor gives 2 and the
    // result is 6. Exactly on a boundary, at 4, a new loop has begun, so the result is 6 as well.
    if (e.loop) return duration * (1 + std::floor(e.trackTime / duration));
    // A one-shot past its end is over now, so the next entry starts at its beginning: duration 2
    // and trackTime 3 give 3, not 2.
    return std::fmax(duration, e.trackTime);
}

}  // namespace

float TrackEntry::AnimationTime() const {
    float duration = animation->duration;
    if (duration <= 0) return 0;
    // fmod keeps the sign of its first argument, so a negative time is raised to 0 first.
    if (loop) return std::fmod(std::fmax(trackTime, 0.0f), duration);
    return std::fmin(std::fmax(trackTime, 0.0f), duration);
}

AnimationState::AnimationState(SkeletonDataRef data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) engine::Log::Warning("Skeleton: \"{}\" has no animation \"{}\"", data_->name, name);
    return a;
}

bool AnimationState::SetAnimation(std::string_view name, bool loop, float startTime) {
    const Animation* a = Find(name);
    if (!a) return false;
    queue_.clear();
    queue_.push_back({a, loop, std::isfinite(startTime) ? startTime : 0.0f, 0});
    return true;
}

bool AnimationState::AddAnimation(std::string_view name, bool loop) {
    const Animation* a = Find(name);
    if (!a) return false;
    if (queue_.empty()) {
        queue_.push_back({a, loop, 0, 0});
        return true;
    }
    const TrackEntry& last = queue_.back();
    // startAfter is fixed here and not worked out again. If the last entry is still waiting, its
    // trackTime is 0, so a looping one gets one full loop.
    queue_.push_back({a, loop, 0, EndOf(last)});
    return true;
}

void AnimationState::ClearTrack() { queue_.clear(); }

void AnimationState::Update(float deltaTime) {
    if (queue_.empty()) return;
    float step = deltaTime * timeScale;
    if (!std::isfinite(step)) return;
    queue_.front().trackTime += step;
    // A long frame may run through several short entries.
    while (queue_.size() > 1 && queue_.front().trackTime >= queue_[1].startAfter) {
        // Read before the pop discards the old time. With trackTime 2.5 and startAfter 2, the next
        // entry begins at 0.5, which the loop then tests against the entry behind it.
        float leftover = queue_.front().trackTime - queue_[1].startAfter;
        queue_.pop_front();
        queue_.front().trackTime = leftover;
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    if (skeleton.DataRef() != data_) {
        engine::Log::Error("Skeleton: animations of \"{}\" cannot pose a skeleton of \"{}\"", data_->name,
                           skeleton.Data().name);
        return;
    }
    const TrackEntry* current = Current();
    const Animation* now = current ? current->animation : nullptr;
    // The reset has to come before the new pose, or it would wipe properties both animations key.
    // It also runs after ClearTrack, when there is no new animation.
    if (applied_ && applied_ != now && appliedTo_ == &skeleton) applied_->ResetToSetup(skeleton);
    applied_ = now;
    appliedTo_ = &skeleton;
    if (current) current->animation->Apply(skeleton, current->AnimationTime());
}

std::string_view AnimationState::CurrentAnimationName() const {
    const TrackEntry* current = Current();
    return current ? std::string_view(current->animation->name) : std::string_view{};
}

}  // namespace platform::skeleton
