// Application: what outlives a scene: the data and assets folders, the preference
// store, the resources, and the requests the game makes of the process (quit,
// screen sleep, low-memory notices).
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {

class Application {
public:
    static constexpr const char* kPreferencesFile = "preferences.json";

    Application(std::filesystem::path dataFolder, std::filesystem::path assetsFolder);

    // $XDG_DATA_HOME/pellory-hair-salon, else ~/.local/share/pellory-hair-salon.
    static std::filesystem::path DefaultDataFolder();
    // The folder of the running program.
    static std::filesystem::path ExecutableFolder();
    // The assets beside the program (or in ../share/pellory-hair-salon/); the
    // first candidate when none exists, so the caller can say where it looked.
    static std::filesystem::path FindAssetsFolder(const std::filesystem::path& exeFolder);
    // The art painted at build time: beside the program in a build, in
    // ../share/pellory-hair-salon/generated/ once installed.
    static std::filesystem::path GeneratedFolder(const std::filesystem::path& exeFolder);
    // Why `folder` cannot be the assets folder (not a folder, or without one of
    // the `required` resources, named as Resources looks them up); empty when it can.
    static std::string CheckAssetsFolder(const std::filesystem::path& folder,
                                         std::span<const std::string_view> required);
    // Why `folder` cannot be the data folder (it cannot be made, or no file can
    // be created in it); empty when it can. Made when missing.
    static std::string CheckDataFolder(const std::filesystem::path& folder);

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    const std::filesystem::path& AssetsFolder() const { return resources_.AssetsFolder(); }
    Preferences& Prefs() { return prefs_; }
    Resources& GetResources() { return resources_; }

    void Quit() { quitRequested_ = true; }
    // The game asked to quit, or the process was asked to stop (StopSignals).
    bool QuitRequested() const;

    // -1: the screen never dims.
    int sleepTimeout = 0;
    Input input;

    // The window's drawable size in pixels; cameras without a target draw into it.
    int screenWidth = 1280;
    int screenHeight = 720;
    // The part of the screen no notch or rounded corner covers, in pixels from the
    // bottom left. A desktop window has none of those, so it is the whole screen.
    Rect SafeArea() const { return {0, 0, float(screenWidth), float(screenHeight)}; }

    void AddLowMemoryHandler(std::function<void()> handler) { lowMemoryHandlers_.push_back(std::move(handler)); }
    void NotifyLowMemory();

    // Pause and focus notices from the front end (a window minimised or restored,
    // its focus lost or gained). The scene hands them to its components at the
    // start of its next frame, in the order they came.
    struct AppNotice {
        enum class Kind { Pause, Focus } kind;
        bool value;
    };
    void QueueNotice(AppNotice notice) { notices_.push_back(notice); }
    std::vector<AppNotice> TakeNotices() { return std::exchange(notices_, {}); }

private:
    std::filesystem::path dataFolder_;
    Preferences prefs_;
    Resources resources_;
    bool quitRequested_ = false;
    std::vector<std::function<void()>> lowMemoryHandlers_;
    std::vector<AppNotice> notices_;
};

}  // namespace engine
