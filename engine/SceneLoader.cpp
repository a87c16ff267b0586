/*
 * Swaps one scene for another in steps spread over frames. LoadSceneAsync only records the request
 * and hands back the shared operation; BeginFrame then does the work, destroying the roots that
 * are not kept in one call and running the registered builder in the next. running_ and stage_
 * carry the load from one call to the other.
 */
#include "engine/SceneLoader.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

SceneLoader& SceneLoader::Of(Scene& scene) {
    if (auto* found = scene.GetSystem<SceneLoader>()) return *found;
    return scene.AddSystem<SceneLoader>();
}

void SceneLoader::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneLoader::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Only the root of this moment is remembered. If it is later put under another parent, it is no
// longer a root itself and IsKept won't match the new one.
void SceneLoader::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.transform.Root().GetObject();
    std::erase_if(kept_, [](const Handle<SceneObject>& h) { return !h; });
    if (!IsKept(root)) kept_.emplace_back(root);
}

bool SceneLoader::IsKept(const SceneObject& root) const {
    return std::any_of(kept_.begin(), kept_.end(), [&](const Handle<SceneObject>& h) { return h.Get() == &root; });
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("SceneLoader: no scene named '{}'", name);
        return nullptr;
    }
    if (running_) Log::Warning("SceneLoader: loading '{}' instead of '{}'", name, running_->sceneName);
    running_ = std::make_shared<SceneLoadOperation>();
    running_->sceneName = std::string(name);
    stage_ = Stage::ClearOld;
    return running_;
}

void SceneLoader::BeginFrame(Scene& scene) {
    if (!running_) return;
    if (stage_ == Stage::ClearOld) {
        // Copied first: destroying changes nothing now (destroys are deferred),
        // but the list is the scene's.
        std::vector<Transform*> roots = scene.RootTransforms();
        for (Transform* root : roots)
            if (!IsKept(root->GetObject())) scene.Destroy(root->GetObject());
        running_->progress = kLoadedProgress;
        stage_ = Stage::BuildNew;
        return;
    }
    // Both fields are reset before the builder runs, because a builder may ask for another load;
    // resetting them afterwards would wipe out that new request.
    auto operation = std::move(running_);
    stage_ = Stage::Idle;
    // A copy: a builder may register scenes itself.
    Builder build = builders_.find(operation->sceneName)->second;
    build(scene);
    activeScene_ = operation->sceneName;
    operation->progress = 1;
    operation->isDone = true;
    Log::Info("SceneLoader: '{}' loaded", activeScene_);
}

}  // namespace engine
