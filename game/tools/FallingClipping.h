// FallingClipping: the cut-off tip of a strand, dropped to the floor. The
// cutting tools take a spare strand from the HairPool ring (old clippings are
// reused), make it a copy of the cut strand placed at the cut, with the cut-off
// length, and drop it under 2D physics; the strand switches it off once it has
// fallen below the floor. Rules a caller must know:
// - Make returns nullptr (logged) when the pool has nothing to hand out;
//   the cut itself goes on without a clipping.
// - Split runs after Make and before the two Refresh calls: the clipping shows
//   the tip end of the texture, the strand its whole span again.
#pragma once

#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace game {

class HairScript;

namespace FallingClipping {

// A pooled strand copied from `strand`, at `cutPoint` with the strand's rotation,
// marked as a cut piece of `length`. `go` is the tool's record of its last clipping.
HairScript* Make(HairScript& strand, engine::Vector3 cutPoint, float length, engine::Handle<engine::SceneObject>& go);
// Shares the texture span between the strand and its clipping by the share cut
// off (`length` of the strand's `lengthBefore`).
void Split(HairScript& strand, HairScript* clipping, float length, float lengthBefore);
// Switches the clipping's colliders off and throws it: a small random push up
// and sideways, strong gravity and a spin.
void Drop(HairScript& clipping, engine::Random& random);

}  // namespace FallingClipping
}  // namespace game
