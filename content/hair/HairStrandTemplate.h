// The hair strand template (GameManager.hairPiece): a strand object carrying
// HairScript with four layer children, hairBase (with the mesh collider tools
// hit), hairShadow, hairHighlight and solid, each with a mesh filter, a mesh
// renderer and a LayerSort whose offset orders the layers of one strand
// (solid under base under shadow under highlight).
#pragma once

#include "engine/Resources.h"
#include "engine/Template.h"

namespace content {

// Resource path of the strand template.
inline constexpr const char* kHairPiecePath = "Hair/HairPiece";

// LayerSort offsets of the four layers.
inline constexpr int kSolidOffset = 0;
inline constexpr int kBaseOffset = 1;
inline constexpr int kShadowOffset = 2;
inline constexpr int kHighlightOffset = 3;

engine::TemplateRef MakeHairStrandTemplate();
void RegisterHairStrandTemplate(engine::Resources& resources);

}  // namespace content
