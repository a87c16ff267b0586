/*
 * Lays out the grown-up gate and connects it: the gate component receives pointers to its three
 * text labels and to its panel, and the digit keys and the close button pass their taps back to
 * it. Nothing here decides whether an answer is right; that is left to the gate. There is no check
 * for an existing gate, so each call builds another, and the caller keeps the returned reference
 * to the one it made.
 */
#include "content/services/GrownUpGatePanel.h"

#include <string>

#include "content/TextureAssets.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

using engine::Vector2;
namespace ui = engine::ui;

const Vector2 kPanelSize{640, 620};
constexpr float kKeySize = 84;
constexpr float kKeyGap = 14;
const engine::Color kShade{0.10f, 0.06f, 0.12f, 0.72f};

}  // namespace

game::GrownUpGate& BuildGrownUpGate(engine::Scene& scene) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto round = LoadSprite(resources, "ui/button_round");
    auto close = LoadSprite(resources, "ui/close");

    engine::SceneObject& root = RootCanvas(scene, "GrownUpGate", kGrownUpGateSortingOrder);
    auto& gate = root.AddComponent<game::GrownUpGate>();

    // The shade catches every tap that misses the panel.
    engine::SceneObject& panel = scene.CreateObject("Panel", &root.transform);
    auto& shadeRect = panel.AddComponent<ui::RectTransform>();
    shadeRect.StretchToParent();
    panel.AddComponent<ui::Image>().color = kShade;

    auto& card = Place(panel, "Card", {0.5f, 0.5f}, {}, kPanelSize).GetObject();
    card.AddComponent<ui::Image>().color = kUiCard;
    Label(card, "Title", {0.5f, 1}, {0, -40}, {560, 50}, 34, "For grown-ups");
    // These three labels start empty. The gate keeps their addresses, so they must live as long as
    // it does.
    gate.messageText = &Label(card, "Message", {0.5f, 1}, {0, -85}, {580, 40}, 22, "");
    gate.questionText = &Label(card, "Question", {0.5f, 1}, {0, -130}, {580, 46}, 30, "");
    gate.typedText = &Label(card, "Typed", {0.5f, 1}, {0, -180}, {300, 50}, 40, "");

    // Keys 1-9 in three rows, 0 below the middle column, as on a phone.
    engine::SceneObject& keypad = Place(panel, "Keypad", {0.5f, 0.5f}, {0, -95}, {300, 380}).GetObject();
    for (int digit = 0; digit <= 9; ++digit) {
        // Digit 7 gives row 6 / 3 = 2 and column 6 % 3 = 0, the left of the third row. Zero does
        // not fit the formula and is put in row 3, column 1 by hand.
        int row = digit == 0 ? 3 : (digit - 1) / 3;
        int column = digit == 0 ? 1 : (digit - 1) % 3;
        // Keys sit 98 apart (84 plus 14). Columns fall at -98, 0 and 98; rows at 147, 49, -49 and
        // -147, centred on zero and then lowered by 10. Key 7 lands at (-98, -59).
        Vector2 at{(column - 1) * (kKeySize + kKeyGap), (1.5f - row) * (kKeySize + kKeyGap) - 10};
        // The key's name ends in its digit, and scripts tap keys by that name.
        auto& key =
            ImageButton(keypad, "Key" + std::to_string(digit), {0.5f, 0.5f}, at, {kKeySize, kKeySize}, round, kUiPink);
        // The anchor is the key's top edge, so half a key down brings the label to the middle of
        // its height.
        auto& label = Label(key.GetObject(), "Label", {0.5f, 1}, {0, -kKeySize / 2}, {kKeySize, kKeySize}, 38,
                            std::to_string(digit));
        label.color = engine::Color::White();
        engine::Handle<game::GrownUpGate> target(gate);
        key.onClick.push_back([target, digit] {
            if (target) target->PressDigit(digit);
        });
    }
    // The button belongs to the panel, not the card, so its place is worked out from the centre:
    // 310 across and 300 up, just inside the card's top right corner.
    auto& closeButton = ImageButton(panel, "Close", {0.5f, 0.5f}, {kPanelSize.x / 2 - 10, kPanelSize.y / 2 - 10},
                                    {64, 64}, close, engine::Color::White());
    engine::Handle<game::GrownUpGate> target(gate);
    closeButton.onClick.push_back([target] {
        if (target) target->PressClose();
    });

    gate.panel = &panel;
    // The root stays active with the gate on it; only the panel is hidden.
    panel.SetActive(false);
    return gate;
}

}  // namespace content
