#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

struct SdlRenderBackend::CameraDraw {
    // Consecutive items with the same texture and clip make one batch, drawn in one call.
    struct Batch {
        const Texture* texture = nullptr;
        SDL_Texture* upload = nullptr;
        SDL_Rect clip;
        std::size_t firstIndex = 0, indexCount = 0;
        PixelRect bounds;
        bool spritesOnly = true;  // every item so far is a sprite
    };
    struct Item {
        PixelRect bounds;  // every pixel its triangles may touch, within its clip
        std::size_t batch = 0;
        bool drawn = false;   // it has triangles to draw
        bool sprite = false;  // stretched as a sprite for sure (see UprightQuad)
    };
    PixelRect viewport;  // empty: the camera draws nothing
    bool clears = false;
    Color32 background;
    std::vector<RasterVertex> vertices;
    std::vector<int> indices;  // into vertices
    std::vector<Batch> batches;
    std::vector<Item> items;  // one per item of the list
};

struct SdlRenderBackend::Scratch {
    std::vector<CameraDraw> screen;  // the frame's screen cameras
    CameraDraw single;               // a camera drawn at once
    std::vector<Shown> marked;       // the marks of the frame being drawn
    std::vector<SDL_Vertex> sdlVertices;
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
SDL_Rect ToSdlRect(const PixelRect& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

// A rectangle in bottom-left pixels as SDL's top-left one, rounded outward.
SDL_Rect ToSdlRect(Rect r, int height) {
    int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.x + r.width));
    int y0 = int(std::floor(float(height) - (r.y + r.height))), y1 = int(std::ceil(float(height) - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel triangles with these corners may touch, within `clip`; all of
// it for a corner that is no number.
PixelRect Covered(std::span<const RasterVertex> corners, PixelRect clip) {
    if (corners.empty()) return {};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const RasterVertex& v : corners) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return clip;
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // Far beyond any screen the pixel numbers would not fit an int.
    auto cut = [](float f) { return std::clamp(f, -1e7f, 1e7f); };
    return Intersect(
        {int(std::floor(cut(x0))), int(std::floor(cut(y0))), int(std::ceil(cut(x1))) + 1, int(std::ceil(cut(y1))) + 1},
        clip);
}

// Marks that also change with another's.
std::uint64_t Combine(std::uint64_t mark, std::uint64_t other) {
    return mark ^ (other + 0x9e3779b97f4a7c15ull + (mark << 6) + (mark >> 2));
}

// Whether six indices make two triangles that our rasterizer surely stretches
// as a sprite: one colour, corners (0 1 2) and (0 2 3) of a rectangle upright
// on the screen, each texture coordinate the same along its side.
bool UprightQuad(std::span<const RasterVertex> vertices, std::span<const int> indices) {
    if (indices.size() != 6 || indices[3] != indices[0] || indices[4] != indices[2]) return false;
    const RasterVertex* v[4] = {&vertices[indices[0]], &vertices[indices[1]], &vertices[indices[2]],
                                &vertices[indices[5]]};
    for (const RasterVertex* corner : v)
        if (!(corner->color == v[0]->color)) return false;
    // Going round, the sides are level then upright, or upright then level.
    auto sides = [&](int level, int upright) {
        const RasterVertex &a = *v[0], &b = *v[level], &c = *v[2], &d = *v[upright];
        return a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x && a.x != b.x && a.y != d.y && a.v == b.v &&
               c.v == d.v && a.u == d.u && b.u == c.u;
    };
    return sides(1, 3) || sides(3, 1);
}

// What of a width x height screen is drawn again when `changed` did: on a grid
// of 32 pixels, so that the next frame's area is likely the same and the
// sprites stretched for it are found again, reaching left to every triangle it
// cuts (our rasterizer walks a triangle's row from the triangle's own left end:
// a row begun further right would take its texels and colours a rounding
// apart); the whole screen once that is most of it.
PixelRect RedrawnArea(PixelRect changed, std::span<const SdlRenderBackend::CameraDraw> draws, int width, int height) {
    constexpr int kGrid = 32;
    if (changed.Empty()) return {};
    PixelRect area = Intersect({changed.x0 / kGrid * kGrid, changed.y0 / kGrid * kGrid,
                                (changed.x1 + kGrid - 1) / kGrid * kGrid, (changed.y1 + kGrid - 1) / kGrid * kGrid},
                               {0, 0, width, height});
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& draw : draws)
            for (const auto& item : draw.items)
                if (item.drawn && !item.sprite && item.bounds.x0 < area.x0 && !Intersect(item.bounds, area).Empty()) {
                    area.x0 = item.bounds.x0;
                    grown = true;
                }
    }
    if (std::int64_t(area.x1 - area.x0) * (area.y1 - area.y0) * 4 >= std::int64_t(width) * height * 3)
        return {0, 0, width, height};
    return area;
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
      rasterCache_(std::make_unique<RasterCache>()),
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
        // The screen's cameras wait for EndFrame, which clears what it draws again.
        inFrame_ = true;
        screenCleared_ = false;
        marks_ = nullptr;
        camerasDrawn_ = 0;
        pending_.clear();
        return;
    }
    SDL_SetRenderTarget(renderer_, screen_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::BeginMarkedFrame(const FrameSignature& marks) {
    BeginFrame();
    if (software_) marks_ = &marks;
}

void SdlRenderBackend::EndFrame() {
    if (software_ && inFrame_) DrawScreen();
    inFrame_ = false;
    if (software_ && screen_ && !lastDrawn_.Empty()) {
        const SDL_Rect rows = ToSdlRect(lastDrawn_);
        const int pitch = letterbox_.screenWidth;
        if (SDL_UpdateTexture(screen_, &rows, canvas_.data() + std::size_t(rows.y) * pitch + rows.x,
                              pitch * int(sizeof(Color32))) != 0)
            Log::Error("Render: cannot put the drawn screen into the window: {}", SDL_GetError());
    }
    if (screen_) ShowScreenInWindow();
    SDL_RenderPresent(renderer_);
    DropDeadTextures();
    rasterCache_->EndFrame();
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
        // SDL counts rows from the top, the texture from the bottom: the rows go
        // over turned, a band at a time, so that the copy stays small (a whole
        // customer atlas would keep 9 MB here).
        constexpr int kBandRows = 64;
        const int w = texture->Width(), h = texture->Height();
        const auto& src = texture->Pixels();
        auto& band = scratch_->pixels;
        band.resize(static_cast<std::size_t>(w) * std::min(h, kBandRows) * 4);
        for (int top = 0; top < h; top += kBandRows) {
            const int rows = std::min(kBandRows, h - top);
            CopyRowsFlipped(&src[static_cast<std::size_t>(h - top - rows) * w], static_cast<std::size_t>(w),
                            reinterpret_cast<Color32*>(band.data()), w, rows);
            const SDL_Rect rect{0, top, w, rows};
            SDL_UpdateTexture(up.texture, &rect, band.data(), w * 4);
        }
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
    const std::size_t order = inFrame_ ? camerasDrawn_++ : 0;
    const TextureRef& target = camera.targetTexture;
    if (target && (target->Width() == 0 || target->Height() == 0)) return;
    CameraDraw& draw = scratch_->single;
    if (software_) {
        if (!target) {
            if (inFrame_) {
                pending_.push_back({&camera, &list, order});
                return;
            }
            // Straight onto the screen, which then shows no frame's marks.
            const Canvas screen = ScreenCanvas();
            Build(camera, list, screen.width, screen.height, true, draw);
            SoftwareRasterizer raster(screen.pixels, screen.width, screen.height, screen.pitch, rasterCache_.get());
            Draw(draw, &raster, {0, 0, screen.width, screen.height});
            shownKnown_ = false;
            return;
        }
        // What lies on the screen so far may show this target as it was: draw it first.
        if (!pending_.empty()) {
            marks_ = nullptr;
            DrawScreen();
        }
        // A target starts from the camera's background or, without one, from clear.
        const int w = target->Width(), h = target->Height();
        auto& pixels = scratch_->target;
        pixels.assign(static_cast<std::size_t>(w) * h, Color32{0, 0, 0, 0});
        Build(camera, list, w, h, true, draw);
        SoftwareRasterizer raster(pixels.data(), w, h, w, rasterCache_.get());
        Draw(draw, &raster, {0, 0, w, h});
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
        Build(camera, list, target->Width(), target->Height(), false, draw);
        Draw(draw, nullptr, {});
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
    Build(camera, list, ScreenWidth(), ScreenHeight(), false, draw);
    Draw(draw, nullptr, {});
}

void SdlRenderBackend::DrawScreen() {
    const Canvas screen = ScreenCanvas();
    const PixelRect whole{0, 0, screen.width, screen.height};
    auto& draws = scratch_->screen;
    if (draws.size() < pending_.size()) draws.resize(pending_.size());
    auto& marked = scratch_->marked;
    marked.resize(pending_.size());
    bool known = marks_ != nullptr;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        CameraDraw& draw = draws[i];
        Build(*p.camera, *p.list, screen.width, screen.height, true, draw);
        if (!known) continue;
        const FrameSignature::CameraMarks marks = marks_->Marks(p.order);
        if (!SALON_CHECK(marks.items.size() == draw.items.size())) {
            known = false;
            continue;
        }
        marked[i].camera = marks.camera;
        auto& items = marked[i].items;
        items.resize(draw.items.size());
        for (std::size_t k = 0; k < items.size(); ++k) items[k] = {marks.items[k], draw.items[k].bounds};
        // Two triangles that make a rectangle are stretched as a sprite, also
        // across neighbours in a batch: an item's pixels go with its neighbours'.
        std::size_t previous = items.size();
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!draw.items[k].drawn) continue;
            if (previous < items.size() && draw.items[previous].batch == draw.items[k].batch) {
                items[k].mark = Combine(items[k].mark, marks.items[previous]);
                items[previous].mark = Combine(items[previous].mark, marks.items[k]);
            }
            previous = k;
        }
    }

    PixelRect area = whole;
    if (known && shownKnown_ && !screenCleared_ && shown_.size() == marked.size() &&
        std::ranges::equal(shown_, marked, [](const Shown& a, const Shown& b) { return a.camera == b.camera; })) {
        PixelRect changed;
        for (std::size_t i = 0; i < marked.size(); ++i)
            changed = Union(changed, ChangedArea(shown_[i].items, marked[i].items));
        area = RedrawnArea(changed, std::span(draws).first(pending_.size()), screen.width, screen.height);
    }
    SoftwareRasterizer raster(screen.pixels, screen.width, screen.height, screen.pitch, rasterCache_.get());
    // A second batch of screen cameras in one frame draws over the first. The
    // black beneath is left out where the first camera fills all of it anyway.
    const bool filledByFirst = !pending_.empty() && draws[0].clears && Intersect(draws[0].viewport, area) == area;
    if (!screenCleared_ && !filledByFirst) raster.Fill(area, {0, 0, 0, 255});
    for (std::size_t i = 0; i < pending_.size(); ++i) Draw(draws[i], &raster, area);
    lastDrawn_ = screenCleared_ ? whole : area;
    screenCleared_ = true;
    shownKnown_ = known;
    if (known) shown_.swap(marked);
    pending_.clear();
}

void SdlRenderBackend::Build(const Camera& camera, const DrawList& list, int targetWidth, int targetHeight,
                             bool software, CameraDraw& out) {
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();
    out.items.assign(list.Items().size(), {});
    out.viewport = {};
    out.clears = false;
    const Rect& r = camera.rect;
    SDL_Rect viewport = ToSdlRect({r.x * float(targetWidth), r.y * float(targetHeight), r.width * float(targetWidth),
                                   r.height * float(targetHeight)},
                                  targetHeight);
    SDL_Rect full{0, 0, targetWidth, targetHeight};
    if (!SDL_IntersectRect(&viewport, &full, &viewport)) return;
    out.viewport = ToPixelRect(viewport);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        out.clears = true;
        out.background = Color32::From(camera.backgroundColor);
    }

    const Matrix4x4 flip = FlipY(targetHeight);
    const Matrix4x4 worldToSdl = flip * WorldToPixels(camera);
    auto& vertices = out.vertices;
    auto& indices = out.indices;
    out.batches.push_back({nullptr, nullptr, viewport, 0, 0, {}});
    const auto& ownVertices = list.Vertices();
    const auto& ownIndices = list.Indices();
    for (std::size_t n = 0; n < list.Items().size(); ++n) {
        const DrawItem& item = list.Items()[n];
        SDL_Rect clip = viewport;
        if (item.clip.width > 0 && item.clip.height > 0) {
            SDL_Rect itemClip = ToSdlRect(item.clip, targetHeight);
            if (!SDL_IntersectRect(&viewport, &itemClip, &clip)) continue;
        }
        const Texture* texture =
            item.texture && item.texture->Width() > 0 && item.texture->Height() > 0 ? item.texture.get() : nullptr;
        if (item.texture && !texture) continue;
        // The software path reads the texture's own pixels; a graphics card needs them uploaded.
        SDL_Texture* upload = texture && !software ? TextureFor(item.texture) : nullptr;
        if (texture && !software && !upload) continue;
        if (texture != out.batches.back().texture || !SDL_RectEquals(&clip, &out.batches.back().clip)) {
            if (software && texture) rasterCache_->Hold(item.texture);
            out.batches.push_back({texture, upload, clip, indices.size(), 0, {}});
        }
        CameraDraw::Batch& batch = out.batches.back();
        const Matrix4x4 m = (item.space == DrawSpace::World ? worldToSdl : flip) * item.transform;
        const int base = int(vertices.size());
        const std::size_t firstIndex = indices.size();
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
        batch.indexCount = indices.size() - batch.firstIndex;
        CameraDraw::Item& placed = out.items[n];
        placed.batch = out.batches.size() - 1;
        placed.drawn = indices.size() > firstIndex;
        if (placed.drawn) placed.bounds = Covered(std::span(vertices).subspan(std::size_t(base)), ToPixelRect(clip));
        // The rasterizer pairs a batch's triangles from its start: an item is
        // surely a sprite only after sprites.
        if (placed.drawn) {
            placed.sprite = batch.spritesOnly && UprightQuad(vertices, std::span(indices).subspan(firstIndex));
            batch.spritesOnly = placed.sprite;
        }
        batch.bounds = Union(batch.bounds, placed.bounds);
    }
}

void SdlRenderBackend::Draw(const CameraDraw& draw, SoftwareRasterizer* raster, PixelRect area) {
    if (draw.viewport.Empty()) return;
    if (draw.clears) {
        if (raster) {
            raster->Fill(Intersect(draw.viewport, area), draw.background);
        } else {
            const SDL_Rect viewport = ToSdlRect(draw.viewport);
            const Color32 bg = draw.background;
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderFillRect(renderer_, &viewport);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    if (raster) {
        for (const CameraDraw::Batch& batch : draw.batches) {
            const PixelRect clip = Intersect(ToPixelRect(batch.clip), area);
            if (batch.indexCount == 0 || clip.Empty() || Intersect(batch.bounds, area).Empty()) continue;
            raster->DrawTriangles(batch.texture, draw.vertices,
                                  std::span(draw.indices).subspan(batch.firstIndex, batch.indexCount), clip);
        }
        return;
    }
    auto& sdl = scratch_->sdlVertices;
    sdl.clear();
    for (const RasterVertex& v : draw.vertices)
        sdl.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, 1 - v.v}});
    for (const CameraDraw::Batch& batch : draw.batches) {
        if (batch.indexCount == 0) continue;
        SDL_RenderSetClipRect(renderer_, &batch.clip);
        if (SDL_RenderGeometry(renderer_, batch.upload, sdl.data(), int(sdl.size()),
                               draw.indices.data() + batch.firstIndex, int(batch.indexCount)) != 0)
            Log::Error("Render: drawing failed: {}", SDL_GetError());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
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
