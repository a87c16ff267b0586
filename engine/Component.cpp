/*
 * Reaches the scene and its services through the owning object. object_ starts out null, so a
 * component's constructor must not call these; hooks such as Awake are the place for it.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->transform; }
Scene& Component::GetScene() const { return object_->GetScene(); }
Application& Component::GetApp() const { return object_->GetScene().GetApp(); }
const Time& Component::GetTime() const { return object_->GetScene().time; }
Random& Component::GetRandom() const { return object_->GetScene().random; }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the scene refreshes a component only on a real
    // change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetScene().RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // A dead component is refused even while its object is still active.
    if (!object_->ActiveInHierarchy() || dead_) {
        Log::Warning("Routine not started: '{}' is inactive", object_->name);
        return 0;
    }
    return GetScene().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene().StopRoutine(id); }
void Component::StopAllRoutines() { GetScene().StopRoutinesOf(*this); }

}  // namespace engine
