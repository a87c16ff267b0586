// salon-style: the style-file tool for authors (presets), support (a player's
// broken save) and tests. `inspect` prints a style as JSON, `pack` writes JSON back
// into style files, `render` draws a style on a customer. Exit status: 0 done, 1 usage error, 2 a file that cannot be
// read or written.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "RenderStyle.h"
#include "StyleJson.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleFiles.h"
#include "game/persistence/StyleStream.h"

namespace fs = std::filesystem;
using game::persistence::RawHairFile;
using game::persistence::StyleFiles;
using game::persistence::StyleStream;

namespace {

constexpr const char* kDescription = R"(salon-style: look inside hair style files and write them.

A style is two files with one base name: BASE.bytes (the strands' settings,
accessories and clothing) and BASE_raw.bytes (the strands' control points and
colours; missing in old styles). Photos keep theirs in the game's data folder
under Photos/ (e.g. Photos/snap_2025-01-02_14-05-09_3), the last state of each
customer under Photos/Last/, presets under the assets folder's HairStyles/.

  salon-style inspect Photos/snap_2025-01-02_14-05-09_3 > style.json
  (edit style.json)
  salon-style pack style.json Photos/snap_2025-01-02_14-05-09_3
  salon-style render Photos/snap_2025-01-02_14-05-09_3 --customer 3 look.png

Exit status: 0 done, 1 wrong command line, 2 a file that cannot be read or written.)";

// The JSON of the largest style the game reads: `inspect` prints about 700 bytes
// a strand, and a hand-edited file may be indented more widely.
constexpr std::uintmax_t kMaxJsonBytes = game::persistence::kMaxStrands * 2 * engine::Files::kKiB;

// A base given with its extension still names the pair.
std::string BaseOf(std::string base) {
    if (base.ends_with("_raw.bytes")) base.resize(base.size() - 10);
    else if (base.ends_with(".bytes")) base.resize(base.size() - 6);
    return base;
}

// Reads the style BASE (main file and, when there is one, raw file); 0, or 2 with
// the reason on standard error.
int ReadStyle(const std::string& base, salonstyle::StyleDocument& document) {
    StyleFiles files = StyleFiles::At(fs::path(base).parent_path(), fs::path(base).filename().string());
    std::string whyNot;
    auto main = engine::Files::ReadBytes(files.main, game::persistence::kMaxMainFileBytes, &whyNot);
    if (!main) {
        std::fprintf(stderr, "salon-style: cannot read %s\n", whyNot.c_str());
        return 2;
    }
    try {
        document.style = StyleStream::Read(*main);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Deserialize error of %s. %s\n", fs::path(base).filename().c_str(), e.what());
        return 2;
    }
    if (files.RawExists()) {
        auto raw = engine::Files::ReadBytes(files.raw, game::persistence::kMaxRawFileBytes, &whyNot);
        if (!raw) {
            std::fprintf(stderr, "salon-style: cannot read %s\n", whyNot.c_str());
            return 2;
        }
        document.raw = RawHairFile::Unpack(*raw);
    }
    return 0;
}

int Inspect(const std::string& baseArg) {
    salonstyle::StyleDocument document;
    if (int status = ReadStyle(BaseOf(baseArg), document)) return status;
    std::string json = salonstyle::ToJson(document);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

int Pack(const std::string& jsonPath, const std::string& baseArg) {
    std::string whyNot;
    auto text = engine::Files::ReadText(jsonPath, kMaxJsonBytes, &whyNot);
    if (!text) {
        std::fprintf(stderr, "salon-style: cannot read %s\n", whyNot.c_str());
        return 2;
    }
    salonstyle::StyleDocument document;
    try {
        document = salonstyle::FromJson(*text);
    } catch (const salonstyle::JsonError& e) {
        std::fprintf(stderr, "salon-style: %s: %s\n", jsonPath.c_str(), e.what());
        return 2;
    }
    std::string base = BaseOf(baseArg);
    StyleFiles files = StyleFiles::At(fs::path(base).parent_path(), fs::path(base).filename().string());
    auto main = std::visit([](const auto& style) { return StyleStream::Write(style); }, document.style);
    bool written = document.raw ? files.Write(main, RawHairFile::Pack(*document.raw))
                                : engine::Files::WriteAtomically(files.main, main);
    if (!written) {
        std::fprintf(stderr, "salon-style: cannot write %s\n", files.main.c_str());
        return 2;
    }
    if (!document.raw && files.RawExists())
        std::fprintf(stderr,
                     "salon-style: note: %s was left as it is; the game reads it together with %s, so remove it "
                     "if it does not belong to this style\n",
                     files.raw.c_str(), files.main.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
    CLI::App app{kDescription, "salon-style"};
    app.require_subcommand(1);
    std::string base, json, picture;
    int customer = 1;
    auto* inspect = app.add_subcommand("inspect", "Print the style BASE (BASE.bytes and BASE_raw.bytes) as JSON");
    inspect->add_option("BASE", base, "The style's base name: its path without .bytes")->required();
    auto* pack = app.add_subcommand("pack", "Write the style in FILE.json as BASE.bytes (and BASE_raw.bytes)");
    pack->add_option("FILE.json", json, "A style as `inspect` prints it")->required();
    pack->add_option("BASE", base, "The style's base name: its path without .bytes")->required();
    auto* render = app.add_subcommand("render", "Draw the style BASE on a customer into OUT.png, as the game shows it");
    render->add_option("BASE", base, "The style's base name: its path without .bytes")->required();
    render->add_option("--customer", customer, "The customer wearing it, 1 to 9")->check(CLI::Range(1, 9));
    render->add_option("OUT.png", picture, "The picture to write (PNG, 1280x720)")->required();
    app.footer("Run 'salon-style COMMAND --help' for one command.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 1;
    }
    if (inspect->parsed()) return Inspect(base);
    if (render->parsed()) {
        // A style the game could not read would only show the preset: say so instead.
        salonstyle::StyleDocument document;
        if (int status = ReadStyle(BaseOf(base), document)) return status;
        return salonstyle::RenderStyle(BaseOf(base), customer, picture);
    }
    return Pack(json, base);
}
