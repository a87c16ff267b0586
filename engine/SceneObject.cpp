/*
 * Passes a node's activity changes and new components on to its Scene; setting the flag it already
 * has does not reach the scene.
 */
#include "engine/SceneObject.h"

#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), transform(*this), scene_(scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.RefreshActivity(*this);
}

void SceneObject::Register(Component& c) { scene_.RegisterComponent(c); }

}  // namespace engine
