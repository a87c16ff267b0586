// CreateBackend: the backend the settings ask for: HTTP when a backend or
// events address is given, else offline.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendSettings.h"

namespace platform::backend {

std::unique_ptr<Backend> CreateBackend(const BackendSettings& settings);

}  // namespace platform::backend
