// The service layer's object: the facade, the backend, the ad system and the
// reminder on one object that lives across scene loads, made once by the first
// scene (or by the salon, when a test or a tool opens it directly).
#pragma once

#include "engine/Scene.h"

namespace content {

inline constexpr const char* kServicesObject = "Zumora";

// Builds the services object unless the scene has it already.
void BuildServices(engine::Scene& scene);

}  // namespace content
