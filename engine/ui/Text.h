// Text: a string drawn in the UI font (DejaVu Sans) at fontSize canvas units,
// wrapped at the rectangle's width (a "\n" always breaks the line) and placed
// by alignment inside the rectangle; lines longer than the rectangle is high
// overflow it. The glyphs are rendered into a texture once per change (string,
// size on screen or width) and tinted by colour when drawn, so changing the
// colour costs nothing. Without the font file a log line says so and no text
// shows; nothing else is affected.
#pragma once

#include <string>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;

    // The glyphs (white on clear) for this text at `pixelSize` pixels a line,
    // wrapped at `wrapWidth` pixels (0: only at line breaks); none for an empty
    // text or without the font. Rendered again only when an input changed.
    TextureRef Rendered(int pixelSize, int wrapWidth) const;

    void AddDraws(DrawList& list, const Canvas::GraphicVisit& visit) const override;

private:
    mutable TextureRef texture_;
    mutable std::string renderedText_;
    mutable int renderedSize_ = -1;
    mutable int renderedWrap_ = -1;
    mutable Alignment renderedAlignment_ = Alignment::UpperLeft;
};

}  // namespace engine::ui
