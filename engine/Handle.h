// Weak handles to scene objects and components. Every tracked thing owns a life
// token; a handle keeps the token and reads as none once the thing is destroyed,
// so a stale reference (even one held across a co_await) is detected, never used.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/Check.h"

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point to.
class Tracked {
public:
    Tracked() : life_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    // Called when the scene destroys this thing: every handle now reads as none.
    void Kill() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}

    // The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        SALON_CHECK(target && "dereferenced a handle whose target is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
