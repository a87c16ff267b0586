// SceneObject: a node of the scene: name, tag, layer, active flag, transform and
// components. Objects are owned by their Scene; hold them by Handle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// Layers the game uses by number.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Shaved = 10;
}  // namespace Layers

class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = Layers::Default;
    Transform transform;

    Scene& GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (auto* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform.Children())
            if (auto* c = child->GetObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform.Children())
            child->GetObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    void Register(Component& c);

    Scene& scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool waking_ = false;  // being built by a template; components wake when it is done
    bool dead_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// A hook counts as overridden unless T plainly inherits Component's own (a hook
// that T hides from us counts as overridden, which only costs a visit).
#define SALON_OVERRIDES(hook)                                                  \
    template <class T>                                                         \
    constexpr bool Overrides##hook() {                                         \
        if constexpr (requires { &T::hook; })                                  \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)()>; \
        else                                                                   \
            return true;                                                       \
    }
SALON_OVERRIDES(FixedUpdate)
SALON_OVERRIDES(Update)
SALON_OVERRIDES(LateUpdate)
#undef SALON_OVERRIDES
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.object_ = this;
    ref.hooks_ = (detail::OverridesFixedUpdate<T>() ? Component::kFixedUpdate : 0) |
                 (detail::OverridesUpdate<T>() ? Component::kUpdate : 0) |
                 (detail::OverridesLateUpdate<T>() ? Component::kLateUpdate : 0);
    components_.push_back(std::move(owned));
    Register(ref);
    return ref;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
