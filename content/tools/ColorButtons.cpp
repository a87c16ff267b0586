/*
 * Makes one swatch for each hair colour and ties the tool bar's brush and braider buttons to the
 * tools they switch. A tap on a swatch goes to the toolSelector first and then to CurrentTool,
 * both found on the tool root. Both functions quietly skip a tool component they do not find, so
 * AddSalonTools has to run on that root beforehand.
 */
#include "content/tools/ColorButtons.h"

#include <string>

#include "content/TextureAssets.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/hair/HairList.h"
#include "game/hair/HairScript.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/toolSelector.h"

namespace content {

namespace {

// Two rows of five swatches to the right of the two brushes.
constexpr int kPerRow = 5;
constexpr float kSwatch = 58;
// Measured from swatch to swatch: 66 minus the 58 of a swatch leaves a gap of 8.
constexpr float kSwatchSpacing = 66;
constexpr float kFirstX = 190;
constexpr float kRowY = 34;

// Gives null both for a path that is not there and for a button that is switched off, so a tool is
// never linked to a disabled button.
engine::SceneObject* Button(engine::SceneObject& pages, const char* path) {
    engine::Transform* found = pages.transform.Find(path);
    return found && found->GetObject().ActiveSelf() ? &found->GetObject() : nullptr;
}

}  // namespace

void AddColorButtons(engine::SceneObject& page, engine::SceneObject& toolRoot) {
    const game::GameManager* manager = game::GameManager::Instance();
    auto* selector = toolRoot.GetComponent<game::toolSelector>();
    if (!manager || !selector) return;
    const engine::SpriteRef round = LoadSprite(page.GetScene().GetApp().GetResources(), "ui/button_round");
    auto& colors = Place(page, "Colors", {0.5f, 0.5f}, {}, {});
    auto& list = colors.GetObject().AddComponent<game::HairList>();
    engine::Handle<game::toolSelector> selectorHandle = *selector;
    engine::Handle<game::CurrentTool> current = toolRoot.GetComponent<game::CurrentTool>();
    // With five to a row, colour 7 has column 2 and sits at x = 190 + 2 * 66 = 322, y = -34. There
    // are only two heights, so an eleventh colour would land on top of Color5.
    for (int i = 0; i < game::HairScript::kHairColorCount; ++i) {
        const float x = kFirstX + kSwatchSpacing * static_cast<float>(i % kPerRow);
        const float y = i < kPerRow ? kRowY : -kRowY;
        const engine::Color tone = manager->GetHairColor(i, game::GameManager::ColorType::BASE);
        auto& button = ImageButton(colors.GetObject(), "Color" + std::to_string(i), {0.5f, 0.5f}, {x, y},
                                   {kSwatch, kSwatch}, round, tone);
        // The colour is chosen before the tool is told it was selected, so SelectedTool runs with
        // the new colour in place. Each handle is tested on its own, as either component may be
        // gone.
        button.onClick.push_back([selectorHandle, current, i] {
            if (game::toolSelector* s = selectorHandle.Get()) s->SelectHairColor(i);
            if (game::CurrentTool* c = current.Get()) c->SelectedTool();
        });
        // Added in loop order, so a button's place in the list matches its colour index.
        list.hairButtons.emplace_back(&button.GetObject());
    }
}

// The result of each lookup is stored even when it is null, so running this again also clears
// links to buttons that have since gone or been switched off.
void LinkModeButtons(engine::SceneObject& pages, engine::SceneObject& toolRoot) {
    if (auto* selector = toolRoot.GetComponent<game::toolSelector>()) {
        selector->colorBrush = Button(pages, "Colouring/ColorHair");
        selector->colorBrush2 = Button(pages, "Colouring/HighlightHair");
    }
    if (auto* braider = toolRoot.GetComponent<game::BraidedHair>()) {
        braider->hairbraider1 = Button(pages, "Braiding/BraidedHair");
        braider->hairbraider2 = Button(pages, "Braiding/BraidedHair2");
    }
}

}  // namespace content
