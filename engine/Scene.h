// Scene: owns the scene objects, their components and routines, the clock and
// the random source, and runs the frame loop. One frame (Step) is, in order:
//   1. pending Start hooks      2. input (Application::input), systems' BeginFrame
//   3. physics steps at the fixed 0.02 s: FixedUpdate hooks, then systems' PhysicsStep
//   4. Update hooks             5. routines
//   6. LateUpdate hooks         7. deferred destroys (OnDisable, OnDestroy, free)
//   8. systems' EndFrame (render)
// Include this header to write components: it brings the whole object model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/SceneSystem.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Vector3.h"

namespace engine {

class Application;
struct RoutineTask;

class Scene {
public:
    explicit Scene(Application& app, std::uint32_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Application& GetApp() const { return app_; }
    Time time;
    Random random;

    // A new empty object, active, at the origin of its parent (or of the scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template's tree and places its root at a world position and rotation.
    SceneObject& Instantiate(const Template& tmpl, Vector3 position = {}, Quaternion rotation = {},
                             Transform* parent = nullptr);
    // The same for a shared template; an empty ref (a template that failed to load)
    // builds nothing: an error line and nullptr.
    SceneObject* Instantiate(const TemplateRef& tmpl, Vector3 position = {}, Quaternion rotation = {},
                             Transform* parent = nullptr);
    // Deferred to the end of the frame; an object takes its children with it.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Lookups over active objects.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // A path of names from a root object: "Canvas/Menu/Play".
    SceneObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (!c->dead_ && c->object_->activeInHierarchy_)
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->dead_ && c->object_->activeInHierarchy_)
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Runs one frame of `deltaTime` seconds.
    void Step(float deltaTime);
    // The wall-clock seconds the last Step took, drawing included.
    double LastStepSeconds() const { return lastStepSeconds_; }

    void SetApplicationPause(bool paused);
    // Hands OnApplicationQuit to every live component; the front end calls it
    // once, when its frame loop ends.
    void NotifyApplicationQuit();
    void SetApplicationFocus(bool focused);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend struct WaitSeconds;
    friend struct NextFrame;

    std::vector<Transform*>& MutableRootTransforms() { return roots_; }
    void RegisterComponent(Component& c);
    void WakeComponent(Component& c);
    void RefreshComponent(Component& c);
    void RefreshActivity(SceneObject& object);
    void OnParentChanged(SceneObject& object) { RefreshActivity(object); }
    void FinishConstruction();
    void RunPendingStarts();
    void ProcessDestroys();
    void TearDown(Component& c);
    void TearDownTree(SceneObject& object);
    void Compact();
    static void StepAll(const std::vector<Component*>& list, void (Component::*hook)());

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void Resume(RoutineTask& task);
    void StepRoutines();

    Application& app_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;
    // The components that override each stepping hook, in creation order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<SceneObject*> pendingWake_;
    std::vector<Handle<SceneObject>> pendingDestroyObjects_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<RoutineTask>> routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    int constructionDepth_ = 0;
    double fixedAccumulator_ = 0;
    double lastStepSeconds_ = 0;
    RoutineId nextRoutineId_ = 1;
    bool needsCompact_ = false;
};

}  // namespace engine
