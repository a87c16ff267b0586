// Builders for the screens authored in code: a rectangle placed at one anchor
// of its parent, a centred label that lets taps through, a button drawn by an
// image (with an icon on it), and a root canvas laid out for the landscape phone and scaled with
// the screen's height.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

inline constexpr engine::Vector2 kUiReference{1280, 720};
inline constexpr engine::Color kUiInk{0.30f, 0.18f, 0.28f, 1};
inline constexpr engine::Color kUiCard{1.00f, 0.96f, 0.93f, 1};
inline constexpr engine::Color kUiPink{0.98f, 0.62f, 0.70f, 1};

engine::ui::RectTransform& Place(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size);
engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, int fontSize, std::string text,
                        engine::Color color = kUiInk);
engine::ui::Button& ImageButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, const engine::SpriteRef& sprite,
                                engine::Color color);
// A button drawn by `background` in `color` with `icon` on it (the child "Icon",
// which lets the press through to the button).
engine::ui::Button& IconButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const engine::SpriteRef& background,
                               engine::Color color, const engine::SpriteRef& icon);
engine::SceneObject& RootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);

}  // namespace content
