#include "content/services/GrownUpGatePanel.h"

#include <string>

#include "content/TextureAssets.h"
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

// Laid out for a landscape phone, scaled with the screen's height.
const Vector2 kReference{1280, 720};
const Vector2 kPanelSize{640, 620};
constexpr float kKeySize = 84;
constexpr float kKeyGap = 14;
const engine::Color kShade{0.10f, 0.06f, 0.12f, 0.72f};
const engine::Color kPanelColor{1.00f, 0.96f, 0.93f, 1};
const engine::Color kInk{0.30f, 0.18f, 0.28f, 1};
const engine::Color kKeyColor{0.98f, 0.62f, 0.70f, 1};

ui::RectTransform& Place(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, Vector2 anchor,
                         Vector2 position, Vector2 size) {
    auto& object = scene.CreateObject(name, &parent.transform);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

ui::Text& AddText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, Vector2 position,
                  Vector2 size, int fontSize, std::string text) {
    auto& label = Place(scene, name, parent, {0.5f, 1}, position, size).GetObject().AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = ui::Text::Alignment::MiddleCenter;
    label.color = kInk;
    label.raycastTarget = false;
    return label;
}

ui::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, Vector2 anchor,
                      Vector2 position, Vector2 size, const engine::SpriteRef& sprite, engine::Color color) {
    auto& object = Place(scene, name, parent, anchor, position, size).GetObject();
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    return object.AddComponent<ui::Button>();
}

}  // namespace

game::GrownUpGate& BuildGrownUpGate(engine::Scene& scene) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto round = engine::Sprite::FromTexture(LoadTexture(resources, "ui/button_round"));
    auto close = engine::Sprite::FromTexture(LoadTexture(resources, "ui/close"));

    engine::SceneObject& root = scene.CreateObject("GrownUpGate");
    root.AddComponent<ui::RectTransform>();
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = kGrownUpGateSortingOrder;
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.matchWidthOrHeight = 1;
    auto& gate = root.AddComponent<game::GrownUpGate>();

    // The shade catches every tap that misses the panel.
    engine::SceneObject& panel = scene.CreateObject("Panel", &root.transform);
    auto& shadeRect = panel.AddComponent<ui::RectTransform>();
    shadeRect.StretchToParent();
    panel.AddComponent<ui::Image>().color = kShade;

    auto& card = Place(scene, "Card", panel, {0.5f, 0.5f}, {}, kPanelSize).GetObject();
    card.AddComponent<ui::Image>().color = kPanelColor;
    AddText(scene, "Title", card, {0, -40}, {560, 50}, 34, "For grown-ups");
    gate.messageText = &AddText(scene, "Message", card, {0, -85}, {580, 40}, 22, "");
    gate.questionText = &AddText(scene, "Question", card, {0, -130}, {580, 46}, 30, "");
    gate.typedText = &AddText(scene, "Typed", card, {0, -180}, {300, 50}, 40, "");

    // Keys 1-9 in three rows, 0 below the middle column, as on a phone.
    engine::SceneObject& keypad = Place(scene, "Keypad", panel, {0.5f, 0.5f}, {0, -95}, {300, 380}).GetObject();
    for (int digit = 0; digit <= 9; ++digit) {
        int row = digit == 0 ? 3 : (digit - 1) / 3;
        int column = digit == 0 ? 1 : (digit - 1) % 3;
        Vector2 at{(column - 1) * (kKeySize + kKeyGap), (1.5f - row) * (kKeySize + kKeyGap) - 10};
        auto& key = AddButton(scene, "Key" + std::to_string(digit), keypad, {0.5f, 0.5f}, at, {kKeySize, kKeySize},
                              round, kKeyColor);
        auto& label = AddText(scene, "Label", key.GetObject(), {0, -kKeySize / 2}, {kKeySize, kKeySize}, 38,
                              std::to_string(digit));
        label.color = engine::Color::White();
        engine::Handle<game::GrownUpGate> target(gate);
        key.onClick.push_back([target, digit] {
            if (target) target->PressDigit(digit);
        });
    }
    auto& closeButton = AddButton(scene, "Close", panel, {0.5f, 0.5f}, {kPanelSize.x / 2 - 10, kPanelSize.y / 2 - 10},
                                  {64, 64}, close, engine::Color::White());
    engine::Handle<game::GrownUpGate> target(gate);
    closeButton.onClick.push_back([target] {
        if (target) target->PressClose();
    });

    gate.panel = &panel;
    panel.SetActive(false);
    return gate;
}

}  // namespace content
