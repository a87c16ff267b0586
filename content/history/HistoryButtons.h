// The editing screen's history buttons down its left side: undo, redo (greyed
// out while there is no step that way), before (held: the customer as it sat
// down) and the time-lapse of the makeover. They drive the scene's HistoryRecorder.
#pragma once

#include "engine/SceneObject.h"

namespace content {

// Paths below the editing screen: "Undo", "Redo", "Before", "TimeLapse".
void BuildHistoryButtons(engine::SceneObject& editingScreen);

}  // namespace content
