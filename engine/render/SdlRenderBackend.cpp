#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteCache.h"

namespace engine {

struct SdlRenderBackend::Scratch {
    std::vector<RasterVertex> vertices;
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<int> indices;
    std::vector<std::uint8_t> pixels;
    std::vector<Color32> target;
};

namespace {

// The affine map from world to the camera's screen pixels, read off the camera's
// own conversion so that drawing and picking can never disagree.
Matrix4x4 WorldToPixels(const Camera& camera) {
    Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
    Vector3 axes[3] = {camera.WorldToScreenPoint({1, 0, 0}) - o, camera.WorldToScreenPoint({0, 1, 0}) - o,
                       camera.WorldToScreenPoint({0, 0, 1}) - o};
    Matrix4x4 m;
    for (int c = 0; c < 3; ++c) {
        m.m[0][c] = axes[c].x;
        m.m[1][c] = axes[c].y;
        m.m[2][c] = axes[c].z;
    }
    m.m[0][3] = o.x;
    m.m[1][3] = o.y;
    m.m[2][3] = o.z;
    return m;
}

// Screen pixels (origin bottom left) to SDL's (origin top left).
Matrix4x4 FlipY(int height) {
    Matrix4x4 m;
    m.m[1][1] = -1;
    m.m[1][3] = float(height);
    return m;
}

PixelRect ToPixelRect(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// A rectangle in bottom-left pixels as SDL's top-left one, rounded outward.
SDL_Rect ToSdlRect(Rect r, int height) {
    int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.x + r.width));
    int y0 = int(std::floor(float(height) - (r.y + r.height))), y1 = int(std::ceil(float(height) - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rows of `height` pixels copied upside down: between the screen's rows
// (top first) and a texture's (bottom first).
void CopyRowsFlipped(const Color32* from, std::size_t fromPitch, Color32* to, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::size_t>(height - 1 - y) * width, from + y * fromPitch,
                    static_cast<std::size_t>(width) * sizeof(Color32));
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      sprites_(std::make_unique<SpriteCache>()),
      scratch_(std::make_unique<Scratch>()) {
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [key, up] : uploads_) SDL_DestroyTexture(up.texture);
    for (auto& [key, up] : targets_) SDL_DestroyTexture(up.texture);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Headless(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Render: cannot make a {}x{} drawing surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("Render: cannot make the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, surface);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Renderer* renderer, Letterbox letterbox) {
    auto backend = std::make_unique<SdlRenderBackend>(renderer, nullptr);
    backend->screen_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                         letterbox.screenWidth, letterbox.screenHeight);
    if (!backend->screen_) {
        Log::Warning("Render: cannot make the {}x{} screen: {}", letterbox.screenWidth, letterbox.screenHeight,
                     SDL_GetError());
        return nullptr;
    }
    // The screen replaces what lies under it and is smoothed when scaled.
    SDL_SetTextureBlendMode(backend->screen_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(backend->screen_, SDL_ScaleModeLinear);
    backend->letterbox_ = letterbox;
    if (backend->software_)
        backend->canvas_.assign(static_cast<std::size_t>(letterbox.screenWidth) * letterbox.screenHeight, Color32{});
    return backend;
}

int SdlRenderBackend::ScreenWidth() const {
    if (screen_) return letterbox_.screenWidth;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::ScreenHeight() const {
    if (screen_) return letterbox_.screenHeight;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::BeginFrame() {
    if (software_) {
        const Canvas screen = ScreenCanvas();
        SoftwareRasterizer(screen.pixels, screen.width, screen.height, screen.pitch)
            .Fill({0, 0, screen.width, screen.height}, {0, 0, 0, 255});
        return;
    }
    SDL_SetRenderTarget(renderer_, screen_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::EndFrame() {
    if (software_ && screen_ &&
        SDL_UpdateTexture(screen_, nullptr, canvas_.data(), letterbox_.screenWidth * int(sizeof(Color32))) != 0)
        Log::Error("Render: cannot put the drawn screen into the window: {}", SDL_GetError());
    if (screen_) ShowScreenInWindow();
    SDL_RenderPresent(renderer_);
    DropDeadTextures();
    sprites_->EndFrame();
}

void SdlRenderBackend::ShowScreenInWindow() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox::Area area = letterbox_.Fit(w, h);
    const SDL_Rect place{area.x, area.y, area.width, area.height};
    if (!SDL_RectEmpty(&place) && SDL_RenderCopy(renderer_, screen_, nullptr, &place) != 0)
        Log::Error("Render: cannot show the screen in the window: {}", SDL_GetError());
}

SDL_Texture* SdlRenderBackend::TextureFor(const TextureRef& texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return nullptr;
    Upload& up = uploads_[texture.get()];
    // A different texture at the address of a dead one: start over.
    if (up.texture && up.source.lock() != texture) {
        SDL_DestroyTexture(up.texture);
        up = {};
    }
    if (up.texture && (up.width != texture->Width() || up.height != texture->Height())) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                       texture->Height());
        if (!up.texture) {
            Log::Error("Render: cannot upload the texture '{}': {}", texture->name, SDL_GetError());
            uploads_.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        up.source = texture;
        up.width = texture->Width();
        up.height = texture->Height();
        up.version = texture->version - 1;
    }
    if (up.version != texture->version) {
        // SDL counts rows from the top, the texture from the bottom.
        const int w = texture->Width(), h = texture->Height();
        scratch_->pixels.resize(static_cast<std::size_t>(w) * h * 4);
        const auto& src = texture->Pixels();
        for (int y = 0; y < h; ++y)
            std::memcpy(&scratch_->pixels[static_cast<std::size_t>(h - 1 - y) * w * 4],
                        &src[static_cast<std::size_t>(y) * w], static_cast<std::size_t>(w) * 4);
        SDL_UpdateTexture(up.texture, nullptr, scratch_->pixels.data(), w * 4);
        up.version = texture->version;
        // The card has its copy now; a picture read from a file decodes it again if ever read.
        texture->DropPixels();
    }
    return up.texture;
}

SDL_Texture* SdlRenderBackend::TargetFor(const TextureRef& texture) {
    Upload& up = targets_[texture.get()];
    if (up.texture && (up.source.lock() != texture || up.width != texture->Width() || up.height != texture->Height())) {
        SDL_DestroyTexture(up.texture);
        up = {};
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, texture->Width(),
                                       texture->Height());
        if (!up.texture) {
            Log::Error("Render: cannot make a render target for '{}': {}", texture->name, SDL_GetError());
            targets_.erase(texture.get());
            return nullptr;
        }
        up.source = texture;
        up.width = texture->Width();
        up.height = texture->Height();
    }
    return up.texture;
}

void SdlRenderBackend::DropDeadTextures() {
    for (auto* map : {&uploads_, &targets_})
        std::erase_if(*map, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
}

void SdlRenderBackend::DrawCamera(const Camera& camera, const DrawList& list) {
    const TextureRef& target = camera.targetTexture;
    if (target && (target->Width() == 0 || target->Height() == 0)) return;
    if (software_) {
        if (!target) {
            const Canvas screen = ScreenCanvas();
            SoftwareRasterizer raster(screen.pixels, screen.width, screen.height, screen.pitch, sprites_.get());
            DrawItems(camera, list, screen.width, screen.height, &raster);
            return;
        }
        // A target starts from the camera's background or, without one, from clear.
        const int w = target->Width(), h = target->Height();
        auto& pixels = scratch_->target;
        pixels.assign(static_cast<std::size_t>(w) * h, Color32{0, 0, 0, 0});
        SoftwareRasterizer raster(pixels.data(), w, h, w, sprites_.get());
        DrawItems(camera, list, w, h, &raster);
        CopyRowsFlipped(pixels.data(), static_cast<std::size_t>(w), target->MutablePixels().data(), w, h);
        ++target->version;
        return;
    }
    if (target) {
        SDL_Texture* tex = TargetFor(target);
        if (!tex || SDL_SetRenderTarget(renderer_, tex) != 0) {
            Log::Error("Render: camera '{}' cannot draw into '{}': {}", camera.GetObject().name, target->name,
                       SDL_GetError());
            SDL_SetRenderTarget(renderer_, screen_);
            return;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        DrawItems(camera, list, target->Width(), target->Height(), nullptr);
        const int w = target->Width(), h = target->Height();
        scratch_->pixels.resize(static_cast<std::size_t>(w) * h * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, scratch_->pixels.data(), w * 4) == 0) {
            CopyRowsFlipped(reinterpret_cast<const Color32*>(scratch_->pixels.data()), static_cast<std::size_t>(w),
                            target->MutablePixels().data(), w, h);
            ++target->version;
        } else {
            Log::Error("Render: cannot read back '{}': {}", target->name, SDL_GetError());
        }
        SDL_SetRenderTarget(renderer_, screen_);
        return;
    }
    DrawItems(camera, list, ScreenWidth(), ScreenHeight(), nullptr);
}

void SdlRenderBackend::DrawItems(const Camera& camera, const DrawList& list, int targetWidth, int targetHeight,
                                 SoftwareRasterizer* raster) {
    const Rect& r = camera.rect;
    SDL_Rect viewport = ToSdlRect({r.x * float(targetWidth), r.y * float(targetHeight), r.width * float(targetWidth),
                                   r.height * float(targetHeight)},
                                  targetHeight);
    SDL_Rect full{0, 0, targetWidth, targetHeight};
    if (!SDL_IntersectRect(&viewport, &full, &viewport)) return;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color32 bg = Color32::From(camera.backgroundColor);
        if (raster) {
            raster->Fill(ToPixelRect(viewport), bg);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderFillRect(renderer_, &viewport);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }

    const Matrix4x4 flip = FlipY(targetHeight);
    const Matrix4x4 worldToSdl = flip * WorldToPixels(camera);
    auto& vertices = scratch_->vertices;
    auto& indices = scratch_->indices;
    vertices.clear();
    indices.clear();
    // Consecutive items with the same texture and clip are drawn in one call.
    const Texture* batchTexture = nullptr;
    SDL_Texture* batchUpload = nullptr;
    SDL_Rect batchClip = viewport;

    auto flush = [&] {
        if (indices.empty()) return;
        if (raster) {
            raster->DrawTriangles(batchTexture, vertices, indices, ToPixelRect(batchClip));
        } else {
            auto& sdl = scratch_->sdlVertices;
            sdl.clear();
            for (const RasterVertex& v : vertices)
                sdl.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, 1 - v.v}});
            SDL_RenderSetClipRect(renderer_, &batchClip);
            if (SDL_RenderGeometry(renderer_, batchUpload, sdl.data(), int(sdl.size()), indices.data(),
                                   int(indices.size())) != 0)
                Log::Error("Render: drawing failed: {}", SDL_GetError());
        }
        vertices.clear();
        indices.clear();
    };

    const auto& ownVertices = list.Vertices();
    const auto& ownIndices = list.Indices();
    for (const DrawItem& item : list.Items()) {
        SDL_Rect clip = viewport;
        if (item.clip.width > 0 && item.clip.height > 0) {
            SDL_Rect itemClip = ToSdlRect(item.clip, targetHeight);
            if (!SDL_IntersectRect(&viewport, &itemClip, &clip)) continue;
        }
        const Texture* texture =
            item.texture && item.texture->Width() > 0 && item.texture->Height() > 0 ? item.texture.get() : nullptr;
        if (item.texture && !texture) continue;
        // The software path reads the texture's own pixels; a graphics card needs them uploaded.
        SDL_Texture* upload = texture && !raster ? TextureFor(item.texture) : nullptr;
        if (texture && !raster && !upload) continue;
        if (texture != batchTexture || !SDL_RectEquals(&clip, &batchClip)) {
            flush();
            if (raster && texture) sprites_->Hold(item.texture);
            batchTexture = texture;
            batchUpload = upload;
            batchClip = clip;
        }
        const Matrix4x4 m = (item.space == DrawSpace::World ? worldToSdl : flip) * item.transform;
        const int base = int(vertices.size());
        if (item.mesh) {
            const Mesh& mesh = *item.mesh;
            const auto& pos = mesh.Vertices();
            const auto& uv = mesh.UV();
            const auto& colors = mesh.Colors();
            const bool hasUv = uv.size() == pos.size(), hasColors = colors.size() == pos.size();
            for (std::size_t i = 0; i < pos.size(); ++i) {
                Vector3 p = m.MultiplyPoint(pos[i]);
                Vector2 t = hasUv ? uv[i] : Vector2{};
                vertices.push_back({p.x, p.y, Color32::From(hasColors ? colors[i] * item.tint : item.tint), t.x, t.y});
            }
            // A Mesh only ever holds whole triangles whose indices lie within its vertices.
            for (int index : mesh.Triangles()) indices.push_back(base + index);
        } else {
            for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
                const DrawVertex& v = ownVertices[item.firstVertex + i];
                Vector3 p = m.MultiplyPoint(v.position);
                vertices.push_back({p.x, p.y, Color32::From(v.color * item.tint), v.uv.x, v.uv.y});
            }
            for (std::uint32_t i = 0; i < item.indexCount; ++i)
                indices.push_back(base + ownIndices[item.firstIndex + i] - int(item.firstVertex));
        }
    }
    flush();
    if (!raster) SDL_RenderSetClipRect(renderer_, nullptr);
}

SdlRenderBackend::Canvas SdlRenderBackend::ScreenCanvas() {
    if (surface_) return {static_cast<Color32*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4};
    return {canvas_.data(), letterbox_.screenWidth, letterbox_.screenHeight, letterbox_.screenWidth};
}

bool SdlRenderBackend::ReadScreen(Texture& out) {
    const int w = ScreenWidth(), h = ScreenHeight();
    if (w <= 0 || h <= 0) return false;
    Texture shot(out.name, w, h);
    if (software_) {
        const Canvas screen = ScreenCanvas();
        CopyRowsFlipped(screen.pixels, static_cast<std::size_t>(screen.pitch), shot.MutablePixels().data(), w, h);
    } else {
        scratch_->pixels.resize(static_cast<std::size_t>(w) * h * 4);
        SDL_SetRenderTarget(renderer_, screen_);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, scratch_->pixels.data(), w * 4) != 0) {
            Log::Error("Render: cannot read the screen: {}", SDL_GetError());
            return false;
        }
        CopyRowsFlipped(reinterpret_cast<const Color32*>(scratch_->pixels.data()), static_cast<std::size_t>(w),
                        shot.MutablePixels().data(), w, h);
    }
    shot.version = out.version + 1;
    out = std::move(shot);
    return true;
}

}  // namespace engine
