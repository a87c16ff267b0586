#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/ImageCodec.h"

namespace engine {

void RenderSystem::BuildDrawList(const Scene& scene, const Camera& camera, DrawList& list) {
    list.Clear();
    for (Drawable* drawable : scene.FindObjectsOfType<Drawable>()) {
        auto* component = dynamic_cast<const Component*>(drawable);
        if (!component || !component->IsActiveAndEnabled() || !camera.Draws(component->GetObject().layer)) continue;
        drawable->CollectDraws(list, camera);
    }
    list.Sort();
}

void RenderSystem::Render(Scene& scene) {
    Application& app = scene.GetApp();
    app.screenWidth = backend_.ScreenWidth();
    app.screenHeight = backend_.ScreenHeight();
    std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    backend_.BeginFrame();
    for (Camera* camera : cameras) {
        BuildDrawList(scene, *camera, list_);
        backend_.DrawCamera(*camera, list_);
    }
    backend_.EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
    BuildDrawList(camera.GetScene(), camera, list_);
    backend_.DrawCamera(camera, list_);
}

bool RenderSystem::SaveScreenshot(Scene& scene, const std::filesystem::path& path) {
    Render(scene);
    Texture shot(path.filename().string(), 0, 0);
    if (!backend_.ReadScreen(shot)) {
        Log::Error("Render: could not read the screen back for {}", path.string());
        return false;
    }
    return ImageCodec::Save(shot, path);
}

}  // namespace engine
