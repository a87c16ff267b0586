#include "game/hair/HairAtlas.h"

namespace game::HairAtlas {

namespace {

using Style = HairScript::HairStyle;

float RowOffset(Style style) {
    switch (style) {
        case Style::curly:
            return 0.25f;
        case Style::wavy:
            return 0.5f;
        case Style::braided:
            return 0.75f;
        default:
            return 0;
    }
}

float LayerOffset(HairLayer layer) { return static_cast<float>(static_cast<int>(layer)) * kRowHeight; }

}  // namespace

engine::Vector2 Map(engine::Vector2 raw, Style style, HairLayer layer, bool isClone, float remainingSize) {
    // A ponytail is a bunch of straight hair: it wears the straight rows, so that it
    // reads as hair and not as a flat band of colour.
    if (style == Style::rubberBand) style = Style::straight;
    const float s = raw.x, t = raw.y;
    const float column = style == Style::braided2 ? 0.5f : 0;
    const float u = isClone ? s * remainingSize + (0.5f - remainingSize) + column : s * 0.5f + column;

    // The authored atlas has a few rows that sit a hair off the grid; these
    // coordinates match it.
    if (layer == HairLayer::Highlight && style == Style::straight)
        return {u, 1 - (t * (isClone ? 0.064f : 0.05f) + 0.064f)};
    if (layer == HairLayer::Base && style == Style::curly && isClone) return {u, 1 - (t * kRowHeight + 0.248f)};
    if (layer == HairLayer::Shadow && style == Style::curly && !isClone)
        return {u, 1 - (t * kRowHeight + 0.248f + 0.125f)};
    return {u, 1 - (t * kRowHeight + RowOffset(style) + LayerOffset(layer))};
}

}  // namespace game::HairAtlas
