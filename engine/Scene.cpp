/*
 * Keeps the scene's objects and drives their hooks frame by frame. A component is registered,
 * woken and enabled, then queued for Start; the stepping hooks reach it only once it is started
 * and live. RefreshActivity carries activity changes down the tree, and RefreshComponent turns
 * them into OnEnable or OnDisable. Destruction is queued, torn down near the end of Step and then
 * swept out by Compact, so raw pointers in the lists stay usable while hooks run. Hooks may add or
 * destroy things in the middle of a loop, hence the index loops and swapped-out queues.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/Application.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/RoutineTask.h"

namespace engine {

namespace {
// Catch-up limit for a long frame: at most this much time goes to physics steps.
constexpr double kMaxPhysicsCatchUp = 1.0 / 3.0;
// Lets a wait of exactly N frames' length end on the Nth frame despite float steps.
constexpr double kTimeTolerance = 1e-6;
// Hooks that create more work for their own phase (a Start that adds a component,
// an OnDestroy that destroys another object) are followed this many rounds deep.
constexpr int kMaxCascade = 64;

// Rethrowing is how the stored exception's type and message are reached.
void LogRoutineError(const Component& owner, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Routine of '{}' stopped by an error: {}", owner.GetObject().name, e.what());
    } catch (...) {
        Log::Error("Routine of '{}' stopped by an unknown error", owner.GetObject().name);
    }
}
}  // namespace

Scene::Scene(Application& app, std::uint32_t seed) : random(seed), app_(app) {}

Scene::~Scene() {
    // Routine frames go first, so their locals are destroyed while the scene's objects still
    // exist.
    for (auto& task : routines_)
        if (task->top) task->top.destroy();
    routines_.clear();
    // Each pass covers every component before the next begins, so an OnDisable or OnDestroy hook
    // can still reach other objects. The memory itself goes last, when objects_ is cleared.
    for (Component* c : components_)
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    for (Component* c : components_)
        if (c->awoken_ && !c->dead_) c->OnDestroy();
    for (Component* c : components_) c->Kill();
    for (auto& o : objects_) o->Kill();
    components_.clear();
    roots_.clear();
    objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    roots_.push_back(&o.transform);
    // Inside Instantiate the object is marked as waking, which holds back Awake on its components
    // until the whole tree is built.
    if (constructionDepth_ > 0) {
        o.waking_ = true;
        pendingWake_.push_back(&o);
    }
    if (parent) o.transform.SetParent(parent, false);
    return o;
}

SceneObject& Scene::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    // Counts nested calls: when a template's build instantiates another template, only the
    // outermost call wakes the objects. Awake therefore sees the complete tree, with the root
    // already at its final position.
    ++constructionDepth_;
    SceneObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    root.transform.SetPosition(position);
    root.transform.SetRotation(rotation);
    if (--constructionDepth_ == 0) FinishConstruction();
    return root;
}

SceneObject* Scene::Instantiate(const TemplateRef& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!tmpl) {
        Log::Error("Scene: asked to instantiate an empty template (under '{}'); nothing made",
                   parent ? parent->GetObject().name : std::string("the scene"));
        return nullptr;
    }
    return &Instantiate(*tmpl, position, rotation, parent);
}

void Scene::FinishConstruction() {
    std::vector<SceneObject*> woken;
    // Taking the list first lets an Awake call Instantiate: the inner call fills and wakes a list
    // of its own, without touching the objects still waiting here.
    woken.swap(pendingWake_);
    // All marks are cleared before the first Awake, so a component that an Awake adds to another
    // object of the tree is woken at once if that object is active.
    for (SceneObject* o : woken) o->waking_ = false;
    for (SceneObject* o : woken) {
        // An inactive object is skipped here; RefreshActivity wakes its components when it first
        // becomes active.
        if (o->dead_ || !o->activeInHierarchy_) continue;
        // Index loop: an Awake may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_ && !c.dead_) WakeComponent(c);
        }
    }
}

void Scene::RegisterComponent(Component& c) {
    components_.push_back(&c);
    if (c.hooks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(&c);
    if (c.hooks_ & Component::kUpdate) updaters_.push_back(&c);
    if (c.hooks_ & Component::kLateUpdate) lateUpdaters_.push_back(&c);
    if (!c.object_->waking_ && c.object_->activeInHierarchy_) WakeComponent(c);
}

void Scene::WakeComponent(Component& c) {
    // Set before the hook, so an Awake that switches its own object off and on is not woken a
    // second time.
    c.awoken_ = true;
    c.Awake();
    RefreshComponent(c);
}

void Scene::RefreshComponent(Component& c) {
    // Comparing the wanted state with live_ makes OnEnable and OnDisable alternate, however often
    // this is called. live_ changes before the hook runs, so a nested refresh from inside the hook
    // sees the new state.
    bool want = c.awoken_ && c.enabled_ && c.object_->activeInHierarchy_ && !c.dead_;
    if (want && !c.live_) {
        c.live_ = true;
        // Start is queued once, at the first enabling, and runs later from RunPendingStarts;
        // enabling again after Start does not repeat it.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

void Scene::RefreshActivity(SceneObject& o) {
    const Transform* parent = o.transform.Parent();
    bool active = o.activeSelf_ && (!parent || parent->GetObject().activeInHierarchy_);
    if (active != o.activeInHierarchy_) {
        o.activeInHierarchy_ = active;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.dead_) continue;
            // Routines stop before OnDisable runs, and they stop for disabled components too,
            // since this depends on the object's activity alone.
            if (!active) StopRoutinesOf(c);
            if (active && !c.awoken_) {
                if (!o.waking_) WakeComponent(c);
            } else {
                RefreshComponent(c);
            }
        }
    }
    // Children follow even when this object did not change: it may have just moved under a new parent.
    for (Transform* child : o.transform.Children()) {
        SceneObject& co = child->GetObject();
        bool childActive = co.activeSelf_ && o.activeInHierarchy_;
        // Descends only where a child's state is out of date. With the parent switched off, a
        // child whose own flag is off was already inactive, so its subtree is left alone.
        if (childActive != co.activeInHierarchy_) RefreshActivity(co);
    }
}

void Scene::Destroy(SceneObject& o) {
    // Repeated requests within a frame queue the object once. It stays usable and keeps receiving
    // hooks until ProcessDestroys.
    if (o.destroyPending_ || o.dead_) return;
    o.destroyPending_ = true;
    pendingDestroyObjects_.emplace_back(&o);
}

void Scene::Destroy(Component& c) {
    if (c.destroyPending_ || c.dead_) return;
    c.destroyPending_ = true;
    pendingDestroyComponents_.emplace_back(&c);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/Menu/Play" splits into the root name "Canvas" and the rest "Menu/Play". If one root
    // of that name has no active match, later roots with the same name are still tried.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : roots_) {
        if (root->GetObject().name != first || root->GetObject().dead_) continue;
        Transform* t = rest.empty() ? root : root->Find(rest);
        if (t && t->GetObject().activeInHierarchy_) return &t->GetObject();
    }
    return nullptr;
}

void Scene::Step(float deltaTime) {
    const auto started = std::chrono::steady_clock::now();
    if (deltaTime < 0) deltaTime = 0;
    time.frameDeltaTime = deltaTime;
    time.deltaTime = deltaTime;
    // The first frame has no history and is taken as it is. After that, a smoothed 0.02 followed
    // by a 0.12 s frame gives 0.016 + 0.024 = 0.04.
    time.smoothDeltaTime = time.frameCount == 0 ? deltaTime : time.smoothDeltaTime * 0.8f + deltaTime * 0.2f;
    time.time += deltaTime;
    ++time.frameCount;

    RunPendingStarts();
    app_.input.BeginFrame();
    for (const Application::AppNotice& notice : app_.TakeNotices()) {
        if (notice.kind == Application::AppNotice::Kind::Pause)
            SetApplicationPause(notice.value);
        else
            SetApplicationFocus(notice.value);
    }
    // By index: a system may add another (a scene being built makes its event system).
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);

    // The cap drops physics time that a long frame cannot catch up on. With a 0.02 s step it is
    // about 0.353, so a 2 s frame runs 17 steps and carries about 0.013 over.
    fixedAccumulator_ = std::min(fixedAccumulator_ + deltaTime, kMaxPhysicsCatchUp + time.fixedDeltaTime);
    while (fixedAccumulator_ + kTimeTolerance >= time.fixedDeltaTime) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        time.inFixedStep = true;
        // During a physics step deltaTime reads as the fixed step; it is set back below so Update
        // and routines see the frame's own length.
        time.deltaTime = time.fixedDeltaTime;
        StepAll(fixedUpdaters_, &Component::FixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this, time.fixedDeltaTime);
        time.inFixedStep = false;
        time.deltaTime = deltaTime;
    }

    StepAll(updaters_, &Component::Update);
    StepRoutines();
    StepAll(lateUpdaters_, &Component::LateUpdate);
    ProcessDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
    lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void Scene::StepAll(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the phase wait for their Start, so the count is fixed
    // at the beginning; the vector itself may grow (and move) meanwhile.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // Checked at each call, because an earlier hook in the same pass may have disabled this
        // component.
        if (c->started_ && c->live_) (c->*hook)();
    }
}

void Scene::RunPendingStarts() {
    // A Start that adds components queues more starts, which the next round runs in the same
    // frame. Whatever remains after the last round waits for the next frame.
    for (int round = 0; round < kMaxCascade && !pendingStarts_.empty(); ++round) {
        std::vector<Handle<Component>> starting;
        starting.swap(pendingStarts_);
        for (auto& h : starting) {
            Component* c = h.Get();
            if (!c || c->dead_) continue;
            // Cleared even when Start is skipped, so that RefreshComponent can queue the component
            // again once it is enabled.
            c->startQueued_ = false;
            // A component disabled before its first frame starts when it is enabled again.
            if (!c->live_ || c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Runs the farewell hooks in order: routines stop, OnDisable if live, OnDestroy if it was ever
// woken. The memory stays until Compact, so list entries still point at a valid component whose
// dead_ flag can be read.
void Scene::TearDown(Component& c) {
    if (c.dead_) return;
    StopRoutinesOf(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.dead_ = true;
    c.Kill();
    needsCompact_ = true;
}

void Scene::TearDownTree(SceneObject& o) {
    if (o.dead_) return;
    // An object's own components are torn down before its children, so a parent's OnDestroy still
    // finds the children intact.
    for (std::size_t i = 0; i < o.components_.size(); ++i) TearDown(*o.components_[i]);
    // Copy: an OnDestroy may reparent a child.
    std::vector<Transform*> children = o.transform.Children();
    for (Transform* child : children) TearDownTree(child->GetObject());
    o.dead_ = true;
    o.Kill();
    needsCompact_ = true;
}

void Scene::ProcessDestroys() {
    for (int round = 0; round < kMaxCascade; ++round) {
        if (pendingDestroyComponents_.empty() && pendingDestroyObjects_.empty()) break;
        std::vector<Handle<Component>> comps;
        // Both queues are swapped out because OnDestroy may ask for more destroys; those land in
        // the fresh queues and are handled in the next round.
        comps.swap(pendingDestroyComponents_);
        std::vector<Handle<SceneObject>> objs;
        objs.swap(pendingDestroyObjects_);
        for (auto& h : comps)
            if (Component* c = h.Get()) TearDown(*c);
        for (auto& h : objs)
            if (SceneObject* o = h.Get()) {
                TearDownTree(*o);
                o->transform.Detach();
            }
    }
    if (needsCompact_) Compact();
}

void Scene::Compact() {
    needsCompact_ = false;
    auto dead = [](Component* c) { return c->dead_; };
    // The raw pointer lists are swept before the owners are freed, because the test reads dead_
    // through each pointer. For the same reason roots_ is swept before objects_.
    std::erase_if(components_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    // Dead objects are passed over here, as their components are freed together with them below.
    for (auto& o : objects_)
        if (!o->dead_) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
    std::erase_if(roots_, [](Transform* t) { return t->GetObject().dead_; });
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dead_; });
}

void Scene::SetApplicationPause(bool paused) {
    // By index, since a hook may add components and make the vector move.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->dead_) components_[i]->OnApplicationPause(paused);
}

void Scene::NotifyApplicationQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->dead_) components_[i]->OnApplicationQuit();
}

void Scene::SetApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->dead_) components_[i]->OnApplicationFocus(focused);
}

// Takes over the coroutine and runs it to its first wait before returning. The id is 0 when the
// routine was empty or has already finished, so a nonzero id means it is still waiting.
RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::CoHandle h = routine.Release();
    if (!h) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->scene = this;
    task->owner = &owner;
    task->id = nextRoutineId_++;
    task->top = h;
    task->current = h;
    h.promise().task = task.get();
    RoutineTask& ref = *task;
    // Stored before it runs, so the routine can be stopped from within its own first steps. The
    // reference stays valid if the vector grows, because the task is held by pointer.
    routines_.push_back(std::move(task));
    Resume(ref);
    return ref.finished ? 0 : ref.id;
}

void Scene::Resume(RoutineTask& task) {
    if (!SALON_CHECK(!task.running && task.top && task.current)) return;
    task.wait = RoutineTask::Wait::None;
    task.running = true;
    task.current.resume();
    task.running = false;
    // A coroutine cannot be destroyed while it is executing, so a stop requested from inside is
    // only flagged, and carried out here once control is back.
    if (!task.top.done() && !task.stopped) return;
    // An error no routine of the chain caught reaches the top; it is told here, once.
    if (std::exception_ptr error = task.top.done() ? task.top.promise().error : nullptr)
        LogRoutineError(*task.owner, error);
    // Routines awaited further down live in their parents' frames, so destroying the top one frees
    // the whole chain.
    task.top.destroy();
    task.top = {};
    task.finished = true;
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& t : routines_)
        if (t->id == id && !t->finished) {
            t->stopped = true;
            // A running routine keeps its frame for now; Resume destroys it after it next suspends
            // or ends.
            if (!t->running) {
                t->top.destroy();
                t->top = {};
                t->finished = true;
            }
        }
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& t : routines_)
        if (t->owner == &owner && !t->finished) StopRoutine(t->id);
}

void Scene::StepRoutines() {
    // The count is fixed first, so a routine started by another during this phase gets its next
    // turn in a later frame.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineTask& t = *routines_[i];
        if (t.finished || t.running) continue;
        // A 0.1 s wait begun at time 1.0 with 0.02 s frames resumes on the fifth later frame, the
        // tolerance absorbing rounding around 1.1.
        bool ready = false;
        if (t.wait == RoutineTask::Wait::Frame)
            ready = time.frameCount > t.yieldFrame;
        else if (t.wait == RoutineTask::Wait::Seconds)
            ready = time.frameCount > t.yieldFrame && time.time + kTimeTolerance >= t.resumeAt;
        if (ready) Resume(t);
    }
    // Finished tasks are removed only here, after the loop, so no index or task reference is lost
    // while routines run.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

}  // namespace engine
