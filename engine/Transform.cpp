/*
 * Keeps the tree of transforms and their world poses. Local position, rotation and scale are the
 * stored truth; the world matrix, world rotation and inverse are caches, rebuilt on demand from
 * the parent chain. Setters change the local values and call MarkDirty, and the world getters go
 * through LocalToWorldMatrix to refresh what is stale. A transform without a parent is listed
 * among the scene's roots, so sibling order works the same at both levels.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_.GetScene().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : owner_.GetScene().MutableRootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts positions after this transform is taken out: moving A to 1 in A, B, C
    // leaves B, C and then gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : owner_.GetScene().MutableRootTransforms();
    // The size still includes this transform, so it is one past the last valid place;
    // SetSiblingIndex clamps it to the end.
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

// Walks down one name at a time; an empty path gives this transform itself. The first child with a
// matching name is taken, without going back to try a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "/arm//hand" finds the same as "arm/hand".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Leaves the transform in no list at all, not even among the roots, until SetParent adds it to
// one.
void Transform::Detach() {
    auto& siblings = parent_ ? parent_->children_ : owner_.GetScene().MutableRootTransforms();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A transform can't become a child of its own subtree.
    if (parent && parent->IsChildOf(*this)) return;
    // The world pose must be read before parent_ changes, since it is computed through the old
    // parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    Detach();
    parent_ = parent;
    (parent ? parent->children_ : owner_.GetScene().MutableRootTransforms()).push_back(this);
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(pos);
            localRotation_ = (parent->Rotation().Inverse() * rot).Normalized();
            Vector3 ps = parent->LossyScale();
            // A parent scale of nearly zero can't be divided out, so the world value is kept as it
            // is. Otherwise a world scale of 6 under a parent scale of 2 gives a local 3.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
            localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    // Needed even when the local values are kept, because the new parent changes the world pose of
    // the whole subtree.
    MarkDirty();
    owner_.GetScene().OnParentChanged(owner_);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes worldRotation_ along with the matrix.
    LocalToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q);
}

// Multiplies the local scales up to the root, one axis at a time, and leaves rotations out of
// account.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // Asking the parent first rebuilds any stale ancestors from the top down.
            world_ = parent_->LocalToWorldMatrix() * local;
            worldRotation_ = parent_->Rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    // Must come before the test below, because rebuilding the world matrix is what marks the
    // inverse as stale.
    const Matrix4x4& w = LocalToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = w.InverseAffine();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

void Transform::MarkDirty() {
    // A dirty transform's whole subtree is already dirty: nothing below can have
    // recomputed its world pose without recomputing this one first.
    if (worldDirty_) return;
    worldDirty_ = true;
    inverseDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

}  // namespace engine
