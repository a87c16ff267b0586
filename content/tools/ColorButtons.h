// The colouring station's colour buttons and the links of the tool-bar buttons
// that are modes of one tool. The ten colour buttons (Colors/Color0 … Color9, in
// the colour tables' order, each painted in its colour) choose the brush's
// colour; the two brushes and the two braiders are told which button is which.
#pragma once

#include "engine/SceneObject.h"

namespace content {

// Adds the colour buttons to the colouring station's page, beside its brushes.
void AddColorButtons(engine::SceneObject& page, engine::SceneObject& toolRoot);
// Gives toolSelector its two brush buttons and BraidedHair its two braider
// buttons, found on the tool bar's pages. Missing buttons stay none.
void LinkModeButtons(engine::SceneObject& pages, engine::SceneObject& toolRoot);

}  // namespace content
