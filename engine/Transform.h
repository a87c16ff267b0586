// Transform: where a scene object is. Local pose (position, rotation, scale)
// relative to the parent, ordered children, and the world pose derived from the
// chain of parents (cached, recomputed only after something above it moved).
#pragma once

#include <string_view>
#include <vector>

#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return owner_; }

    // Hierarchy. With worldPositionStays the world pose is kept and the local
    // pose recomputed; without it the local pose is kept.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names ("a/b/c"), or nullptr.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for any of its descendants.
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the chain (exact when no parent is rotated and scaled unevenly).
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    // Directions turn with the rotation only; vectors also scale.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocalMatrix().MultiplyVector(world); }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

private:
    friend class Scene;
    void MarkDirty();
    void Detach();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable Matrix4x4 worldInverse_;
    mutable Quaternion worldRotation_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace engine
