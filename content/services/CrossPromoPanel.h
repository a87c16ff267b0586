// The cross-promotion: the CrossPromo keeper of the promotion data and its
// dialog, built once into the first scene and kept across scene loads. The
// dialog sits on its own canvas below the grown-up gate: a shade, a card with
// the promoted app's icon (a tap on it asks the gate, then opens the app's
// page) and a close button. Headless scripts reach them as
// `@CrossPromo/Panel/Card/Icon` and `@CrossPromo/Panel/Card/Close`.
#pragma once

#include "engine/Scene.h"
#include "game/services/CrossPromoDialog.h"

namespace content {

inline constexpr const char* kCrossPromoObject = "CrossPromo";
inline constexpr int kCrossPromoSortingOrder = 900;

// Builds the keeper and the closed dialog unless the scene has them already.
void BuildCrossPromo(engine::Scene& scene);

}  // namespace content
