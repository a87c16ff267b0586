// ui_contact_sheet OUT.png: every UI sprite on one sheet, on a soft salon-pink
// background in a grid, to look at the whole set at once.
#include <algorithm>
#include <cstdio>

#include "engine/render/ImageCodec.h"
#include "tools/art/UiPainter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_contact_sheet OUT.png\n");
        return 1;
    }
    std::vector<engine::Texture> sprites;
    for (const std::string& name : art::UiSpriteNames()) sprites.push_back(art::PaintUiSprite(name));
    // Each sprite gets a cell as wide as it needs, in rows of up to 8 icon cells.
    constexpr int kCell = 144, kRowWidth = kCell * 8, kGap = 8;
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = 0, y = 0, rowHeight = kCell;
    for (const engine::Texture& t : sprites) {
        int w = std::max(kCell, t.Width() + 2 * kGap), h = std::max(kCell, t.Height() + 2 * kGap);
        if (x + w > kRowWidth && x > 0) x = 0, y += rowHeight, rowHeight = kCell;
        at.push_back({x + (w - t.Width()) / 2, y + (h - t.Height()) / 2});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    int height = y + rowHeight;
    engine::Texture sheet("ui_contact_sheet", kRowWidth, height, {255, 232, 240, 255});
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const engine::Texture& t = sprites[i];
        for (int py = 0; py < t.Height(); ++py)
            for (int px = 0; px < t.Width(); ++px) {
                engine::Color32 s = t.GetPixel(px, py);
                int sx = at[i].x + px, sy = height - 1 - (at[i].y + t.Height() - 1 - py);
                engine::Color32 d = sheet.GetPixel(sx, sy);
                auto mix = [&](std::uint8_t a, std::uint8_t b) {
                    return std::uint8_t((a * s.a + b * (255 - s.a)) / 255);
                };
                sheet.SetPixel(sx, sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
            }
    }
    return engine::ImageCodec::Save(sheet, argv[1]) ? 0 : 2;
}
