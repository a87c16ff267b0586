// salon: the game. Headless, it plays a script of commands against the salon
// scene at a fixed frame rate, writing the data folder as a player's session would.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/HeadlessScript.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

fs::path FindAssets(const fs::path& exeFolder) {
    for (const fs::path& candidate : {exeFolder / "assets", exeFolder / ".." / "share" / "pellory-hair-salon" / "assets"})
        if (fs::is_directory(candidate)) return candidate;
    return exeFolder / "assets";
}

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
    int fps = 60;
    std::string script;
};

int RunHeadless(const Options& options, engine::Application& app) {
    fs::path scriptPath = options.script.empty() ? app.AssetsFolder() / "scripts" / "demo.txt" : fs::path(options.script);
    auto text = engine::Files::ReadText(scriptPath);
    if (!text) {
        std::fprintf(stderr, "salon: cannot read the script %s\n", scriptPath.c_str());
        return 2;
    }
    engine::ScriptError error;
    auto script = engine::HeadlessScript::Parse(*text, error);
    if (!script) {
        std::fprintf(stderr, "salon: %s: %s\n", scriptPath.c_str(), error.ToString().c_str());
        return 2;
    }
    engine::Scene scene(app, options.seed);
    const float frame = 1.0f / static_cast<float>(options.fps);
    for (const auto& cmd : script->commands) {
        if (app.QuitRequested()) break;
        switch (cmd.kind) {
            case engine::ScriptCommand::Kind::Wait: {
                long frames = std::lround(cmd.seconds * static_cast<float>(options.fps));
                for (long i = 0; i < frames && !app.QuitRequested(); ++i) scene.Step(frame);
                break;
            }
            case engine::ScriptCommand::Kind::Quit: app.Quit(); break;
        }
    }
    engine::Log::Info("Headless run finished after {} frames ({:.2f} s of game time)", scene.time.frameCount,
                      scene.time.time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Pellory Hair Salon: a children's hair-salon game."};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window, driven by a script");
    cli.add_option("--data-dir", options.dataDir, "Folder for saves, photos and preferences");
    cli.add_option("--assets", options.assetsDir, "Folder of the game's assets");
    cli.add_option("--seed", options.seed, "Seed of the random source (repeatable runs)");
    cli.add_option("--fps", options.fps, "Frames per second of game time")->check(CLI::Range(1, 1000));
    cli.add_option("--script", options.script, "Headless script to play (default: the demo)");
    CLI11_PARSE(cli, argc, argv);

    fs::path exeFolder = ExecutableFolder(argv[0]);
    fs::path data = options.dataDir.empty() ? engine::Application::DefaultDataFolder() : fs::path(options.dataDir);
    fs::path assets = options.assetsDir.empty() ? FindAssets(exeFolder) : fs::path(options.assetsDir);
    if (!fs::is_directory(assets)) {
        std::fprintf(stderr, "salon: no assets folder at %s (use --assets DIR)\n", assets.c_str());
        return 2;
    }
    engine::Application app(data, assets);
    // Art painted at build time sits beside the executable.
    app.GetResources().AddFolder(exeFolder / "generated");
    if (!options.headless) engine::Log::Info("No window front end in this build yet; running headless");
    return RunHeadless(options, app);
}
