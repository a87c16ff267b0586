/*
 * Chooses the backend from the two addresses: one of them, say only eventsUrl, is enough for the
 * HTTP backend.
 */
#include "platform/backend/CreateBackend.h"

#include "platform/backend/HttpBackend.h"
#include "platform/backend/OfflineBackend.h"

namespace platform::backend {

std::unique_ptr<Backend> CreateBackend(const BackendSettings& settings) {
    if (settings.backendUrl.empty() && settings.eventsUrl.empty()) return std::make_unique<OfflineBackend>(settings);
    return std::make_unique<HttpBackend>(settings);
}

}  // namespace platform::backend
