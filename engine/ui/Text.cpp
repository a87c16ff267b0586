/*
 * Turns a string into a textured quad. AddDraws works out the size in screen pixels and gets the
 * glyph texture from Rendered, which keeps its last result with the inputs that made it and
 * renders anew when one differs. Fonts come from one FontCache shared by the texts, and ToTexture
 * flips SDL's top-down rows into the bottom-up order that the quad's texture coordinates expect.
 */
#include "engine/ui/Text.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Mathf.h"

namespace engine::ui {

namespace {

// The UI font opened once per pixel size for the life of the process.
class FontCache {
public:
    static FontCache& Instance() {
        static FontCache cache;
        return cache;
    }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* Font(int pixelSize) {
        // One failure ends the lookup for every size, including sizes already open, so a missing
        // font file is not tried again each frame.
        if (failed_) return nullptr;
        if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
        if (!initialised_) {
            if (TTF_Init() != 0) {
                Fail(fmt::format("UI text: the font library did not start ({}); texts are not drawn", TTF_GetError()));
                return nullptr;
            }
            initialised_ = true;
        }
        TTF_Font* font = TTF_OpenFont(Text::kFontPath, pixelSize);
        if (!font) {
            Fail(fmt::format("UI text: font {} could not be opened ({}); texts are not drawn", Text::kFontPath,
                             TTF_GetError()));
            return nullptr;
        }
        fonts_[pixelSize] = font;
        return font;
    }

private:
    FontCache() = default;
    ~FontCache() {
        // Fonts have to be closed while the library is still running, so this comes before
        // TTF_Quit.
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }
    // Said once: every text of every frame would repeat it.
    void Fail(const std::string& line) {
        failed_ = true;
        Log::Warning(line);
    }

    std::map<int, TTF_Font*> fonts_;
    bool initialised_ = false;
    bool failed_ = false;
};

int WrapAlignOf(Text::Alignment a) {
    // The alignments are listed row by row in threes, so the remainder is the column: MiddleRight
    // is 5, and 5 % 3 = 2 means right.
    switch (static_cast<int>(a) % 3) {
        case 1:
            return TTF_WRAPPED_ALIGN_CENTER;
        case 2:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Copies a surface into a texture, turned so that row 0 is the bottom.
TextureRef ToTexture(SDL_Surface* rendered, TextureRef reuse) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Warning("UI text: the rendered text could not be converted ({})", SDL_GetError());
        return nullptr;
    }
    // Read before the object is overwritten below, so the count goes on from the old texture.
    unsigned version = reuse ? reuse->version + 1 : 0;
    Texture texture("text", rgba->w, rgba->h);
    auto& pixels = texture.MutablePixels();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found through pitch because SDL may pad them beyond four bytes a pixel.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        Color32* out = pixels.data() + static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) out[x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // The same texture object stays: a renderer holding it sees the new version.
    if (!reuse) reuse = std::make_shared<Texture>();
    *reuse = std::move(texture);
    reuse->version = version;
    return reuse;
}

}  // namespace

TextureRef Text::Rendered(int pixelSize, int wrapWidth) const {
    wrapWidth = std::max(0, wrapWidth);
    if (text == renderedText_ && pixelSize == renderedSize_ && wrapWidth == renderedWrap_ &&
        alignment == renderedAlignment_)
        return texture_;
    // The inputs are stored before rendering, so a failure is remembered too: the next call with
    // the same inputs returns the empty texture without another attempt or warning.
    renderedText_ = text;
    renderedSize_ = pixelSize;
    renderedWrap_ = wrapWidth;
    renderedAlignment_ = alignment;
    if (text.empty() || pixelSize <= 0) {
        texture_.reset();
        return nullptr;
    }
    TTF_Font* font = FontCache::Instance().Font(pixelSize);
    if (!font) {
        texture_.reset();
        return nullptr;
    }
    // The setting stays on the font, which other texts of this size share, so it is made before
    // each rendering.
    TTF_SetFontWrappedAlign(font, WrapAlignOf(alignment));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) {
        Log::Warning("UI text: \"{}\" could not be rendered ({})", text, TTF_GetError());
        texture_.reset();
        return nullptr;
    }
    texture_ = ToTexture(surface, texture_);
    SDL_FreeSurface(surface);
    return texture_;
}

void Text::AddDraws(DrawList& list, const Canvas::GraphicVisit& visit) const {
    Rect screen = visit.layout.ScreenRect();
    if (visit.clipped) {
        Rect seen = Intersect(screen, visit.clip);
        if (seen.width <= 0 || seen.height <= 0) return;
    }
    Color tint = DrawColor();
    if (tint.a <= 0 || text.empty()) return;
    // Rendering at the size on screen avoids stretching the glyphs: fontSize 14 at scale 1.5 asks
    // for 21 pixels.
    int pixelSize = Mathf::RoundToInt(float(fontSize) * std::fabs(visit.layout.scale.y));
    TextureRef glyphs = Rendered(pixelSize, static_cast<int>(std::floor(screen.width)));
    if (!glyphs) return;

    float w = float(glyphs->Width()), h = float(glyphs->Height());
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? screen.x : column == 1 ? screen.x + (screen.width - w) / 2 : screen.x + screen.width - w;
    // Screen y grows upwards, so the upper row starts at the top edge less the text height. With a
    // rectangle at y 50, height 100 and text height 30, the rows give 120, 85 and 50.
    float y = row == 0 ? screen.y + screen.height - h : row == 1 ? screen.y + (screen.height - h) / 2 : screen.y;
    // Whole pixels keep the glyphs sharp.
    x = std::round(x);
    y = std::round(y);
    const Vector3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawItem item = ScreenItem(visit);
    item.texture = glyphs;
    list.AddQuad(std::move(item), corners, uvs, tint);
}

}  // namespace engine::ui
