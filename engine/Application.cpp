/*
 * Settles which folders the process works in, opens the preferences and resources on them, and
 * answers quit and low-memory requests. The folder lookups and checks are static, so a front end
 * can choose and test both folders before it constructs an Application from them.
 */
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Files.h"
#include "engine/StopSignals.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A failed creation lands in the error code instead of throwing, and the path comes back unchanged
// either way; CheckDataFolder is what tells the caller why a folder is unusable. An empty path
// creates nothing.
fs::path PrepareFolder(fs::path folder) {
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    return folder;
}

// `name` beside the program, else in the installed share folder; the first when neither exists.
fs::path BesideOrShared(const fs::path& exeFolder, const char* name) {
    for (const fs::path& candidate : {exeFolder / name, exeFolder / ".." / "share" / "pellory-hair-salon" / name})
        if (fs::is_directory(candidate)) return candidate;
    return exeFolder / name;
}
}  // namespace

// Members initialise in the order the class declares them, so dataFolder_ is prepared before
// prefs_ builds its path from it; keep that order in the header. An empty data folder gives prefs_
// an empty path.
Application::Application(fs::path dataFolder, fs::path assetsFolder)
    : dataFolder_(PrepareFolder(std::move(dataFolder))),
      prefs_(dataFolder_.empty() ? fs::path{} : dataFolder_ / kPreferencesFile),
      resources_(std::move(assetsFolder)) {}

fs::path Application::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, here and for HOME. With neither, the
    // result is relative to the current folder.
    if (xdg && *xdg) return fs::path(xdg) / "pellory-hair-salon";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "pellory-hair-salon";
}

fs::path Application::ExecutableFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
}

fs::path Application::FindAssetsFolder(const fs::path& exeFolder) { return BesideOrShared(exeFolder, "assets"); }

fs::path Application::GeneratedFolder(const fs::path& exeFolder) { return BesideOrShared(exeFolder, "generated"); }

std::string Application::CheckAssetsFolder(const fs::path& folder, std::span<const std::string_view> required) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    Resources resources(folder);
    for (std::string_view path : required)
        if (!resources.Locate(path))
            return folder.string() + " holds no " + std::string(path) + ": not the game's assets";
    return {};
}

std::string Application::CheckDataFolder(const fs::path& folder) {
    std::string whyNot;
    return Files::CanWriteIn(folder, &whyNot) ? std::string() : whyNot;
}

bool Application::QuitRequested() const { return quitRequested_ || StopSignals::Received() != 0; }

void Application::NotifyLowMemory() {
    // Handlers run in the order they were added. A handler must not add another from in here,
    // because growing the vector would invalidate this loop.
    for (auto& h : lowMemoryHandlers_) h();
}

}  // namespace engine
