// The tool bar along the bottom of the editing screen: a horizontally paged strip
// of stations, each a page of tool buttons (icons painted at build time). A
// button is named after its tool's component (…/ToolBar/Stations/Pages/Cutting/
// Scissor) and shown only when that tool is on the tool root, so no button is
// ever dead; a station with no tool shown is left out. Pressing a button picks
// its tool up or puts it away (toolSelector), and the bar pages with ToolSwipe.
#pragma once

#include "engine/SceneObject.h"

namespace content {

inline constexpr const char* kToolBarStations = "Stations";
inline constexpr const char* kToolBarPages = "Pages";

// Fills the tool bar's area (a rectangle stretched along the bottom) with the
// stations of the tools on toolRoot. Call it after AddSalonTools.
void BuildToolBar(engine::SceneObject& area, engine::SceneObject& toolRoot);

}  // namespace content
