/*
 * Forwards to the std::function that is set; calling an empty one would throw, so the fallback
 * value or a log line stands in.
 */
#include "game/services/AdSettings.h"

#include "engine/Log.h"

namespace game {

int AdServices::GetConfigInt(std::string_view key, int fallback) const {
    return getConfigInt ? getConfigInt(key, fallback) : fallback;
}

void AdServices::LogEvent(std::string_view event, std::string_view parameter, std::string_view value) const {
    if (logEvent)
        logEvent(event, parameter, value);
    else
        engine::Log::Info("Analytics event '{}' ({} = '{}')", event, parameter, value);
}

}  // namespace game
