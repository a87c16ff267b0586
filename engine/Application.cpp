#include "engine/Application.h"

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path PrepareFolder(fs::path folder) {
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    return folder;
}
}  // namespace

Application::Application(fs::path dataFolder, fs::path assetsFolder)
    : dataFolder_(PrepareFolder(std::move(dataFolder))),
      prefs_(dataFolder_.empty() ? fs::path{} : dataFolder_ / kPreferencesFile),
      resources_(std::move(assetsFolder)) {}

fs::path Application::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "pellory-hair-salon";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "pellory-hair-salon";
}

void Application::NotifyLowMemory() {
    for (auto& h : lowMemoryHandlers_) h();
}

}  // namespace engine
