// SdlRenderBackend: draws through an SDL renderer, with SDL_RenderGeometry for
// every item (vertex colours times the item's tint, texture coordinates with v
// up). Textures are uploaded once and again whenever their version changes;
// uploads of textures no longer alive are dropped after each frame.
// Headless() draws into a surface with SDL's software renderer and needs no
// display; SdlWindow makes one for a window.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // Takes ownership of the renderer (and of the surface it draws into, if any).
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // A software renderer over a width x height surface; nullptr (logged) if SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> Headless(int width, int height);

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void BeginFrame() override;
    void DrawCamera(const Camera& camera, const DrawList& list) override;
    void EndFrame() override;
    [[nodiscard]] bool ReadScreen(Texture& out) override;

    SDL_Renderer* Renderer() const { return renderer_; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int width = 0, height = 0;
    };
    SDL_Texture* TextureFor(const TextureRef& texture);
    SDL_Texture* TargetFor(const TextureRef& texture);
    void DrawItems(const Camera& camera, const DrawList& list, int targetWidth, int targetHeight);
    void DropDeadTextures();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unordered_map<const Texture*, Upload> targets_;
    // Buffers of the batch being built and of read-backs, kept between frames.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
