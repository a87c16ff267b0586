// AnimationState: plays a skeleton data's animations on track 0. The current
// entry advances by frame time x timeScale (Update) and poses a skeleton made
// from the same data (Apply). Queued entries follow without delay: after a
// one-shot animation at its end, after a looping one at the end of the loop
// running when it was queued; the time left over from that frame carries into
// the next entry. A one-shot animation that has ended holds its last pose and
// stays current until something replaces it. Switching animations is
// immediate (no crossfade); what the old animation keyed and the new one does
// not goes back to the setup pose.
#pragma once

#include <deque>
#include <string_view>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float trackTime = 0;  // seconds since the entry started, scaled by timeScale
    // For a queued entry: the previous entry's trackTime at which this one starts.
    float startAfter = 0;

    // Where in the animation's timeline the entry is now.
    float AnimationTime() const;
};

class AnimationState {
public:
    // `data` must not be null.
    explicit AnimationState(SkeletonDataRef data);

    float timeScale = 1;

    // Replaces the current animation and drops the queue; the entry starts
    // `startTime` seconds into its timeline. False (and a warning) for an
    // unknown name, leaving the track as it was.
    bool SetAnimation(std::string_view name, bool loop, float startTime = 0);
    // Queues after the last entry of the track (or starts now on an empty track).
    bool AddAnimation(std::string_view name, bool loop);
    void ClearTrack();

    void Update(float deltaTime);
    // Poses the skeleton; a skeleton of other data is refused with an error.
    void Apply(Skeleton& skeleton);

    const TrackEntry* Current() const { return queue_.empty() ? nullptr : &queue_.front(); }
    // Empty when the track is empty.
    std::string_view CurrentAnimationName() const;
    std::size_t QueuedCount() const { return queue_.empty() ? 0 : queue_.size() - 1; }

private:
    const Animation* Find(std::string_view name) const;

    SkeletonDataRef data_;
    std::deque<TrackEntry> queue_;  // front: current
    const Animation* applied_ = nullptr;
    const Skeleton* appliedTo_ = nullptr;
};

}  // namespace platform::skeleton
