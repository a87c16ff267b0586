// The salon scene as the game opens it: the main camera, the game manager with
// the hair textures, colour tables and strand template, and the tool root that
// the tools will sit on. RegisterContent puts the templates where Resources finds
// them; BuildSalon fills an empty scene.
#pragma once

#include "engine/Resources.h"
#include "engine/Scene.h"

namespace content {

inline constexpr const char* kToolRootName = "Game";

void RegisterContent(engine::Resources& resources);
// Returns the object carrying the GameManager.
engine::SceneObject& BuildSalon(engine::Scene& scene);

}  // namespace content
