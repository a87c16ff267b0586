// Component: a behaviour attached to a scene object. Override the hooks you need;
// the frame loop calls them in this order each frame (see Scene::Step):
//   Awake      once, when the object is first active in the hierarchy (fields set
//              by a template's factory are in place by then)
//   OnEnable   each time it becomes enabled and active (right after Awake too)
//   Start      once, before the first physics or frame step it receives
//   FixedUpdate  each fixed physics step of 0.02 s (none, one or several a frame)
//   Update     each frame                    LateUpdate  after every Update
//   OnDisable  when disabled, deactivated or destroyed
//   OnDestroy  at the end of the frame in which it or its object was destroyed
//   OnTriggerEnter2D/Stay2D/Exit2D  after each physics step, for 2D trigger contacts
// A disabled component or one on an inactive object gets no steps.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
struct Time;
class Random;
class Application;
class Collider2D;

using RoutineId = std::uint64_t;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Application& GetApp() const;
    const Time& GetTime() const;
    Random& GetRandom() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine now up to its first wait; 0 if the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // 2D trigger contacts, after the physics step that found them (see Collider2D).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The run is ending (window closed, quit asked, a stop signal): the last
    // chance to save, with no frame to follow.
    virtual void OnApplicationQuit() {}

    // Which stepping hooks a component type overrides, so that the frame loop
    // visits only components with work in each phase.
    enum Hooks : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    std::uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroyPending_ = false;
    bool dead_ = false;
};

}  // namespace engine

#include "engine/SceneObject.h"
