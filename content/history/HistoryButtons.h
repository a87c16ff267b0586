// The editing screen's history buttons down its left side: undo, redo (greyed
// out while there is no step that way), before (held: the customer as it sat
// down), the "before | after" photo, the time-lapse played and the time-lapse written into the gallery,
// with its progress bar. They drive the scene's HistoryRecorder.
#pragma once

#include "engine/SceneObject.h"

namespace content {

// Paths below the editing screen: "Undo", "Redo", "Before", "BeforeAfterPhoto", "TimeLapse",
// "SaveTimeLapse" and "TimeLapseProgress" (shown while one is written).
void BuildHistoryButtons(engine::SceneObject& editingScreen);

}  // namespace content
