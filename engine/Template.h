// Template: a named factory that builds an object tree (the authored prefabs).
// Scene::Instantiate creates the root, runs the factory, places the root, then
// wakes every component of the new tree, so the factory can set fields first.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace engine
