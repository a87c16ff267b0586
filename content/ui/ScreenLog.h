// ScreenLog: the developer's on-screen log (game::ScreenLogger) on a canvas of
// its own over every screen and ad, kept across scene loads; build it once,
// before the first scene. It never takes the pointer. Hidden unless `shown`
// (salon's --screen-log) or SALON_SCREEN_LOG=1; F12 shows and hides it.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace content {

inline constexpr int kScreenLogSortingOrder = 32500;

engine::SceneObject& BuildScreenLog(engine::Scene& scene, bool shown);

}  // namespace content
