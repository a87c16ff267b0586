/*
 * Turns a scene into sorted draw lists, one for each enabled camera, and passes them to the
 * backend between its begin and end calls. When unchanged frames may be skipped, the lists are
 * also summed up in a signature, which is compared with that of the picture on screen before the
 * backend is called at all. Screenshots take the same path without the comparison, then read the
 * screen back.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/ImageCodec.h"

namespace engine {

void RenderSystem::BuildDrawList(const Scene& scene, const Camera& camera, DrawList& list) {
    list.Clear();
    for (Drawable* drawable : scene.FindObjectsOfType<Drawable>()) {
        // A Drawable need not be a Component; one that is not has no object or layer to test and
        // is left out.
        auto* component = dynamic_cast<const Component*>(drawable);
        if (!component || !component->IsActiveAndEnabled() || !camera.Draws(component->GetObject().layer)) continue;
        drawable->CollectDraws(list, camera);
    }
    list.Sort();
}

void RenderSystem::Render(Scene& scene) { Draw(scene, false); }

void RenderSystem::Draw(Scene& scene, bool onlyIfChanged) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Application& app = scene.GetApp();
    app.screenWidth = backend_.ScreenWidth();
    app.screenHeight = backend_.ScreenHeight();
    std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    // The frame between two scenes has no camera: the last picture stays up
    // rather than a black screen blinking between them.
    if (cameras.empty() && pictureShown_) {
        cost_ = {std::chrono::duration<double>(Clock::now() - started).count(), 0, false};
        return;
    }
    // A target camera at depth 5 still goes before a screen camera at depth -1, so its texture is
    // filled by the time the screen shows it.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    // Sized before the loop and left alone afterwards: the backend may hold pointers to these
    // lists until its EndFrame.
    cameraLists_.resize(cameras.size());
    FrameSignature signature(app.screenWidth, app.screenHeight);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        BuildDrawList(scene, *cameras[i], cameraLists_[i]);
        if (onlyIfChanged) signature.Add(*cameras[i], cameraLists_[i]);
    }
    const auto listed = Clock::now();
    cost_.drawListSeconds = std::chrono::duration<double>(listed - started).count();
    // With no kept signature there is nothing to compare with, so the frame is drawn.
    cost_.drawn = !onlyIfChanged || !shown_ || !signature.LooksLike(*shown_);
    if (cost_.drawn) {
        if (onlyIfChanged)
            backend_.BeginMarkedFrame(signature);
        else
            backend_.BeginFrame();
        for (std::size_t i = 0; i < cameras.size(); ++i) backend_.DrawCamera(*cameras[i], cameraLists_[i]);
        // This must come before the signature is moved into shown_, because the backend may read
        // its marks until the frame ends.
        backend_.EndFrame();
        pictureShown_ = true;
        // Without a signature the picture is unknown to the next comparison.
        if (onlyIfChanged)
            shown_ = std::move(signature);
        else
            shown_.reset();
    }
    cost_.backendSeconds = std::chrono::duration<double>(Clock::now() - listed).count();
}

// Calls neither BeginFrame nor EndFrame, so nothing is presented, and uses list_ to leave the
// lists of the last whole frame alone.
void RenderSystem::RenderCamera(Camera& camera) {
    BuildDrawList(camera.GetScene(), camera, list_);
    backend_.DrawCamera(camera, list_);
}

bool RenderSystem::SaveScreenshot(Scene& scene, const std::filesystem::path& path) {
    // Draws even an unchanged frame and drops the kept signature, so the next frame that compares
    // is drawn again. With no camera and a picture already up, that picture is what gets saved.
    Render(scene);
    Texture shot(path.filename().string(), 0, 0);
    if (!backend_.ReadScreen(shot)) {
        Log::Error("Render: could not read the screen back for {}", path.string());
        return false;
    }
    return ImageCodec::Save(shot, path);
}

}  // namespace engine
