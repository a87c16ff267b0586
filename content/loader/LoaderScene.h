// The game's scenes by name, and the first of them: the loader. It shows the
// logo, asks a grown-up for privacy consent on the first start, and fills a
// progress bar while the salon loads. It also sets up what lives across scenes:
// the service layer and the grown-up gate.
//
// Headless scripts reach the consent popup at
//   @Popups/Privacy/Card/Toggle       the "a grown-up agrees" toggle (opens the gate)
//   @Popups/Privacy/Card/Play         the play button, shown once the toggle is on
//   @Popups/Privacy/Card/PrivacyLink  the privacy policy (through the gate)
// and the gate at @GrownUpGate/Panel/Keypad/Key0 ... Key9 and @GrownUpGate/Panel/Close.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneLoader.h"

namespace content {

inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kSalonScene = "Salon";

// Registers "Loader" and "Salon" with the scene's loader.
void RegisterScenes(engine::Scene& scene);

void BuildLoader(engine::Scene& scene);
// What lives across scenes, unless the scene has it already: the service layer
// and the grown-up gate.
void BuildLasting(engine::Scene& scene);

}  // namespace content
