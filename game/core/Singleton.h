// Singleton: base of the scene-wide single instances (GameManager, HairPool, the
// service layer). The first instance to wake registers itself; a later one marks
// itself and destroys its own object. Destroying the registered instance clears
// the registration; the instance is not kept across scene loads.
#pragma once

#include "engine/Scene.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, or nullptr.
    static T* Instance() { return instance.Get(); }

    // Set on a duplicate being destroyed, so that its end leaves the registration alone.
    bool doNotClear = false;

    void Awake() override {
        if (instance) {
            doNotClear = true;
            GetScene().Destroy(GetObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (doNotClear) {
            doNotClear = false;
            return;
        }
        instance.Reset();
    }

private:
    static inline engine::Handle<T> instance;
};

}  // namespace game
