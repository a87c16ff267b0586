/*
 * Builds a root canvas that survives scene loads, with a single child in its top left corner
 * carrying both the text and the logger.
 */
#include "content/ui/ScreenLog.h"

#include "content/ui/UiParts.h"
#include "engine/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenLogger.h"

namespace content {

namespace ui = engine::ui;

engine::SceneObject& BuildScreenLog(engine::Scene& scene, bool shown) {
    auto& root = RootCanvas(scene, "ScreenLog", kScreenLogSortingOrder);
    engine::SceneLoader::Of(scene).KeepAcrossLoads(root);
    // The logger's twenty lines down the left of the screen, clear of its edges.
    auto& lines = Place(root, "Lines", {0, 1}, {20, -20}, {900, 440});
    // The pivot matches the top left anchor, so the offset {20, -20} places the block's own top
    // left corner.
    lines.pivot = {0, 1};
    auto& text = lines.GetObject().AddComponent<ui::Text>();
    text.fontSize = 16;
    text.color = kUiInk;
    text.raycastTarget = false;
    auto& logger = lines.GetObject().AddComponent<game::ScreenLogger>();
    // With false the logger is left as it is, not told to hide.
    if (shown) logger.SetShown(true);
    return root;
}

}  // namespace content
