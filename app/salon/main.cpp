// salon: the game. With a display it opens the window and runs in real time;
// headless (or with no display) it plays a script of commands against the salon
// scene at a fixed frame rate, writing screenshots and the data folder as a
// player's session would. Exit status: see kExitStatus.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/customers/CustomerLibrary.h"
#include "content/hair/HairColorTables.h"
#include "content/loader/LoaderScene.h"
#include "content/photo/PhotoContent.h"
#include "content/services/ServiceOptions.h"
#include "content/ui/FrameTimeOverlay.h"
#include "content/ui/ScreenLog.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/HeadlessRunner.h"
#include "engine/HeadlessScript.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlWindow.h"
#include "game/core/GameState.h"
#include "game/services/NotificationCenter.h"
#include "platform/backend/DynamicLink.h"
#include "platform/notifications/LocalNotifications.h"

namespace fs = std::filesystem;

namespace {

// A script of a million bytes is tens of thousands of lines; nothing longer is a test.
constexpr std::uintmax_t kMaxScriptBytes = engine::Files::kMiB;

// The most frames --list-objects waits for its scene to be built (ten seconds at the default 60 fps).
constexpr int kMaxStartFrames = 600;
// Frames after the scene is built, so that its objects have started and laid out.
constexpr int kSettleFrames = 3;

constexpr int kUsage = 1;
constexpr int kUnusableInput = 2;
constexpr const char* kExitStatus =
    "Exit status: 0 done, 1 wrong command line, 2 an unusable script, assets or data folder (or a script that "
    "names a missing object, or a screenshot or state file that cannot be written), 128+N stopped by signal N (SIGINT, "
    "SIGTERM).";

// What the salon reads at start: a folder without them is not the game's assets.
constexpr std::string_view kRequiredAssets[] = {content::CustomerLibrary::kDescriptionPath, content::kHairColorsPath};

struct Options {
    bool headless = false;
    bool listObjects = false;
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
    int fps = 60;
    std::string script;
    std::string screenshots;
    std::string scene = content::kLoaderScene;
    std::string backendUrl;
    std::string eventsUrl;
    bool noAds = false;
    std::vector<std::string> adNetworks;
    bool fromNotification = false;
    bool screenLog = false;
    bool showFps = false;
    std::string renderer = "auto";
    std::string link;
};

// Everything the game's scenes need before the first of them is built.
void OpenScenes(engine::Scene& scene, const Options& options, bool headless) {
    auto& services = content::ServiceOptions::Of(scene);
    services.backend.dataFolder = scene.GetApp().DataFolder();
    services.backend.backendUrl = options.backendUrl;
    services.backend.eventsUrl = options.eventsUrl;
    services.launchLink = options.link;
    services.noAds = options.noAds;
    services.adNetworkOptions = options.adNetworks;
    // A scripted run never opens a browser nor puts reminders on the desktop.
    services.openWebPages = !headless;
    // Nor copies photos to the user's pictures or opens the mail composer.
    content::PhotoOptions::Of(scene).desktop = !headless;
    if (!headless) {
        std::error_code ec;
        std::string self = fs::read_symlink("/proc/self/exe", ec).string();
        scene.AddSystem<game::NotificationCenter>(platform::notifications::LocalNotifications::ForDesktop(
            scene.GetApp().DataFolder(), self, options.fromNotification));
    }
    content::BuildScreenLog(scene, options.screenLog);
    content::BuildFrameTimeOverlay(scene, options.showFps);
    content::RegisterScenes(scene);
    engine::SceneLoader::Of(scene).LoadSceneAsync(options.scene);
}

// Builds the start scene headless, prints every active object and ends.
int ListObjects(const Options& options, engine::Application& app) {
    auto backend = engine::SdlRenderBackend::Headless(app.screenWidth, app.screenHeight);
    if (!backend) return kUnusableInput;
    engine::Scene scene(app, options.seed);
    scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
    OpenScenes(scene, options, true);
    const float frame = 1.0f / float(options.fps);
    auto& loader = engine::SceneLoader::Of(scene);
    for (int i = 0; i < kMaxStartFrames && loader.ActiveSceneName() != options.scene; ++i) scene.Step(frame);
    if (loader.ActiveSceneName() != options.scene)
        engine::Log::Warning("The scene {} was not built after {} frames; listing what there is", options.scene,
                             kMaxStartFrames);
    for (int i = 0; i < kSettleFrames; ++i) scene.Step(frame);
    for (const std::string& line : engine::HeadlessRunner::ListObjects(scene)) std::printf("%s\n", line.c_str());
    return 0;
}

int RunHeadless(const Options& options, engine::Application& app) {
    fs::path scriptPath =
        options.script.empty() ? app.AssetsFolder() / "scripts" / "demo.txt" : fs::path(options.script);
    std::string whyNot;
    auto text = engine::Files::ReadText(scriptPath, kMaxScriptBytes, &whyNot);
    if (!text) {
        std::fprintf(stderr, "salon: cannot read the script %s\n", whyNot.c_str());
        return kUnusableInput;
    }
    engine::ScriptError error;
    auto script = engine::HeadlessScript::Parse(*text, error);
    if (!script) {
        std::fprintf(stderr, "salon: %s: %s\n", scriptPath.c_str(), error.ToString().c_str());
        return kUnusableInput;
    }
    fs::path shots = options.screenshots.empty() ? app.DataFolder() / "screenshots" : fs::path(options.screenshots);
    bool writesFiles = std::ranges::any_of(script->commands, [](const auto& c) {
        return c.kind == engine::ScriptCommand::Kind::Screenshot || c.kind == engine::ScriptCommand::Kind::State;
    });
    if (writesFiles && !engine::Files::CanWriteIn(shots, &whyNot)) {
        std::fprintf(stderr, "salon: the screenshot folder is unusable: %s\n", whyNot.c_str());
        return kUnusableInput;
    }
    auto backend = engine::SdlRenderBackend::Headless(app.screenWidth, app.screenHeight);
    if (!backend) return kUnusableInput;
    std::printf("salon: screenshots go to %s\n", fs::absolute(shots).c_str());
    std::fflush(stdout);

    engine::Scene scene(app, options.seed);
    auto& render = scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
    OpenScenes(scene, options, true);
    engine::HeadlessRunner runner(scene, options.fps, &render, shots);
    runner.SetSnapshot([&scene] { return game::GameState::Snapshot(scene); });
    int status = runner.Run(*script);
    scene.NotifyApplicationQuit();
    engine::Log::Info("Headless run finished after {} frames ({:.2f} s of game time)", scene.time.frameCount,
                      scene.time.time);
    if (status != 0) std::fprintf(stderr, "salon: %s: %s\n", scriptPath.c_str(), runner.Failure().c_str());
    return status;
}

// The frame loop of the window: real time, each frame at most 0.1 s so that a
// stall (a dragged window) does not throw the game forward. A frame that shows
// what the window already shows is not drawn, and between frames the loop sleeps
// in the window's event queue, so a still salon costs next to nothing. Once
// nobody has touched the game for a while it runs slower (FramePacer: a
// customer's breathing needs no more) until the next input.
int RunWindow(const Options& options, engine::Application& app, engine::SdlWindow& window) {
    engine::Scene scene(app, options.seed);
    auto& render = scene.AddSystem<engine::RenderSystem>(window.Backend());
    render.skipUnchanged = true;
    OpenScenes(scene, options, false);
    using Clock = engine::FramePacer::Clock;
    const engine::FramePacer pacer(options.fps);
    auto last = Clock::now();
    while (window.PumpEvents(app) && !app.QuitRequested()) {
        if (window.TakePictureLost()) render.Invalidate();
        const auto began = Clock::now();
        const auto processorBefore = engine::FramePacer::ProcessorTime();
        float dt = std::clamp(std::chrono::duration<float>(began - last).count(), 0.001f, 0.1f);
        last = began;
        scene.Step(dt);
        const auto due =
            pacer.NextFrame(began, engine::FramePacer::ProcessorTime() - processorBefore, window.LastInput());
        if (!window.WaitEvents(app, began + pacer.Budget(), false)) break;
        if (due > began + pacer.Budget() && !window.WaitEvents(app, due, true)) break;
    }
    scene.NotifyApplicationQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Pellory Hair Salon: a children's hair-salon game.", "salon"};
    cli.footer(kExitStatus);
    Options options;
    auto* headless = cli.add_flag("--headless", options.headless, "Run without a window, driven by a script");
    cli.add_flag("--list-objects", options.listObjects,
                 "Print every active object of the start scene (path, screen rectangle, takes the pointer) and exit")
        ->needs(headless);
    cli.add_option("--data-dir", options.dataDir, "Folder for saves, photos and preferences");
    cli.add_option("--assets", options.assetsDir, "Folder of the game's assets");
    cli.add_option("--seed", options.seed, "Seed of the random source (repeatable runs)");
    cli.add_option("--fps", options.fps, "Frames per second of game time")->check(CLI::Range(1, 1000));
    cli.add_option("--script", options.script, "Headless script to play (default: the demo)");
    cli.add_option("--screenshots", options.screenshots,
                   "Folder for the script's screenshots (default: DATA/screenshots)");
    cli.add_option("--scene", options.scene, "Scene to start in: Loader (the default) or Salon")
        ->check(CLI::IsMember({content::kLoaderScene, content::kSalonScene}));
    cli.add_option("--backend-url", options.backendUrl, "Base address of the configuration documents (http or https)");
    cli.add_option("--events-url", options.eventsUrl, "Address the analytics events are sent to (http or https)");
    cli.add_flag("--no-ads", options.noAds, "Show no ads at all");
    cli.add_option("--ad-network", options.adNetworks,
                   "How a stand-in ad network behaves, e.g. kids:fillRate=0 or mediation:latency=20,failure=midshow");
    cli.add_flag(std::string(platform::notifications::LocalNotifications::kFromNotificationFlag),
                 options.fromNotification, "Started by a click on the reminder");
    cli.add_flag("--screen-log", options.screenLog,
                 "Start with the developer's log shown over the game (F12 in the window shows and hides it)");
    cli.add_flag("--show-fps", options.showFps,
                 "Start with the frame-time readout shown (F3 in the window shows and hides it)");
    cli.add_option("--renderer", options.renderer,
                   "What draws the window: auto (the graphics card, or our software renderer where the card is "
                   "itself a software rasterizer), gpu or software")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    cli.add_option("link", options.link, "A pellory-hair-salon:// link to open")
        ->check(CLI::Validator(
            [](const std::string& link) {
                return link.starts_with(platform::backend::kLinkScheme)
                           ? std::string()
                           : link + " is not a " + std::string(platform::backend::kLinkScheme) + " link";
            },
            "LINK"));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return kUsage;
    }
    // Before SDL starts: it would otherwise turn the signals into a quit event
    // that the headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::StopSignals::Install();

    fs::path exeFolder = engine::Application::ExecutableFolder();
    fs::path data = options.dataDir.empty() ? engine::Application::DefaultDataFolder() : fs::path(options.dataDir);
    fs::path assets =
        options.assetsDir.empty() ? engine::Application::FindAssetsFolder(exeFolder) : fs::path(options.assetsDir);
    if (auto why = engine::Application::CheckAssetsFolder(assets, kRequiredAssets); !why.empty()) {
        std::fprintf(stderr, "salon: no usable assets folder: %s (use --assets DIR)\n", why.c_str());
        return kUnusableInput;
    }
    if (auto why = engine::Application::CheckDataFolder(data); !why.empty()) {
        std::fprintf(stderr, "salon: the data folder is unusable: %s (use --data-dir DIR)\n", why.c_str());
        return kUnusableInput;
    }
    engine::Application app(data, assets);
    app.GetResources().AddFolder(engine::Application::GeneratedFolder(exeFolder));
    std::unique_ptr<engine::SdlWindow> window;
    if (!options.headless) {
        const auto renderer = options.renderer == "gpu"        ? engine::WindowRenderer::Gpu
                              : options.renderer == "software" ? engine::WindowRenderer::Software
                                                               : engine::WindowRenderer::Automatic;
        window = engine::SdlWindow::Open("Pellory Hair Salon", app.screenWidth, app.screenHeight, renderer);
        if (!window) engine::Log::Warning("No display: playing the headless script instead");
    }
    engine::AudioDevice::Open(window != nullptr);  // headless runs are silent
    int status = window                ? RunWindow(options, app, *window)
                 : options.listObjects ? ListObjects(options, app)
                                       : RunHeadless(options, app);
    if (int signal = engine::StopSignals::Received()) {
        engine::Log::Info("Stopped by signal {}", signal);
        return 128 + signal;
    }
    return status;
}
