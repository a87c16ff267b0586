/*
 * Assembles UI objects from nested builders: Place makes a child with a rectangle, Label and
 * ImageButton add components to the object Place made, and IconButton builds on ImageButton. Each
 * returns a reference to something already attached in the scene, so callers adjust the result in
 * place and have nothing to free. RootCanvas makes the parentless object from which such a tree
 * can start.
 */
#include "content/ui/UiParts.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace content {

namespace ui = engine::ui;

ui::RectTransform& Place(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size) {
    auto& object = parent.GetScene().CreateObject(name, &parent.transform);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Equal anchors pin the rectangle to one point of the parent instead of stretching it, so
    // sizeDelta is its full size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

ui::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                engine::Vector2 size, int fontSize, std::string text, engine::Color color) {
    auto& label = Place(parent, name, anchor, position, size).GetObject().AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = ui::Text::Alignment::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

ui::Button& ImageButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, const engine::SpriteRef& sprite,
                        engine::Color color) {
    auto& object = Place(parent, name, anchor, position, size).GetObject();
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    // Image and button share one object, which lets IconButton hang its icon below the button
    // through GetObject().
    return object.AddComponent<ui::Button>();
}

ui::Button& IconButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const engine::SpriteRef& background,
                       engine::Color color, const engine::SpriteRef& icon) {
    auto& button = ImageButton(parent, name, anchor, position, size, background, color);
    // Centred, at two thirds of the button on both axes: a 90 by 60 button gets a 60 by 40 icon
    // rectangle.
    auto& image =
        Place(button.GetObject(), "Icon", {0.5f, 0.5f}, {}, size * (2.0f / 3.0f)).GetObject().AddComponent<ui::Image>();
    image.sprite = icon;
    image.raycastTarget = false;
    return button;
}

engine::SceneObject& RootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto& root = scene.CreateObject(name);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.referenceResolution = kUiReference;
    // 1 scales by height alone: a screen 1440 pixels high gives 1440 / 720 = 2, whatever its
    // width.
    scaler.matchWidthOrHeight = 1;
    return root;
}

}  // namespace content
