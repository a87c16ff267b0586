// SceneLoader: changes what the scene holds from one authored scene to another
// (the loader, then the salon). Scenes are builders registered by name. Loading
// one destroys every root object that is not kept across loads, then builds the
// new one; objects kept across loads (the service layer, a loading screen) live
// on untouched. Scene systems (rendering, the UI's event system) are the
// world's, not a scene's: they stay.
//
// LoadSceneAsync spreads the change over frames so that a screen showing the
// progress keeps drawing: the old objects go in the next frame, and the new
// scene is built the frame after, once they are gone (so a single instance of
// the new scene never meets its predecessor). Its progress stops at 0.9 until
// the build is done, then the operation is done with progress 1.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"

namespace engine {

class SceneObject;

// A running load, shared by the loader and whoever asked for it.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
};

class SceneLoader : public SceneSystem {
public:
    using Builder = std::function<void(Scene&)>;
    // The progress a load reports until its scene is built.
    static constexpr float kLoadedProgress = 0.9f;

    // The scene's loader, made on first use.
    static SceneLoader& Of(Scene& scene);

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Keeps an object (its root, with everything under it) across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // Starts loading a registered scene; none (and an error line) for a name
    // that is not registered. A load asked for while another runs replaces it.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // A load was asked for and its scene is not built yet.
    bool IsLoading() const { return running_ != nullptr; }
    // The name of the last scene built ("" before the first).
    const std::string& ActiveSceneName() const { return activeScene_; }

    void BeginFrame(Scene& scene) override;

private:
    enum class Stage { Idle, ClearOld, BuildNew };

    bool IsKept(const SceneObject& root) const;

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Handle<SceneObject>> kept_;
    std::shared_ptr<SceneLoadOperation> running_;
    Stage stage_ = Stage::Idle;
    std::string activeScene_;
};

}  // namespace engine
