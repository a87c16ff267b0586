// salon-style: the style-file tool for authors (presets), support (a player's
// broken save) and tests. `inspect` prints a style as JSON, `pack` writes JSON back
// into style files, `render` draws a style on a customer. Exit status: 0 done, 1 usage error, 2 a file that cannot be
// read or written.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RenderStyle.h"
#include "StyleJson.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleFiles.h"
#include "game/persistence/StyleStream.h"

namespace fs = std::filesystem;
using game::persistence::RawHairFile;
using game::persistence::SaveData_RawHairData;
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

// The pair BASE names (given with or without its extension); nullopt, after
// saying why, when it names no file of its own: an empty name or a folder would
// give hidden ".bytes" files.
std::optional<StyleFiles> FilesOf(std::string base) {
    if (base.ends_with("_raw.bytes"))
        base.resize(base.size() - 10);
    else if (base.ends_with(".bytes"))
        base.resize(base.size() - 6);
    const fs::path path(base);
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") {
        std::fprintf(stderr,
                     "salon-style: BASE \"%s\" names no style: give its path without .bytes, e.g. Photos/snap_3\n",
                     base.c_str());
        return std::nullopt;
    }
    return StyleFiles::At(path.parent_path(), name);
}

// A style's files as read, and what they hold.
struct ReadStyle {
    salonstyle::StyleDocument document;
    std::vector<std::uint8_t> main;
    std::optional<std::vector<std::uint8_t>> raw;
};

// Reads the style (main file and, when there is one, raw file); 0, or 2 with the
// reason on standard error. Raw data that cannot be read, or only in part, is
// warned about and the rest of the style kept, as the game does.
int Read(const StyleFiles& files, ReadStyle& style) {
    std::string whyNot;
    auto main = engine::Files::ReadBytes(files.main, game::persistence::kMaxMainFileBytes, &whyNot);
    if (!main) {
        std::fprintf(stderr, "salon-style: cannot read %s\n", whyNot.c_str());
        return 2;
    }
    try {
        style.document.style = StyleStream::Read(*main);
    } catch (const std::exception& e) {
        std::string name = files.main.filename().string();
        name.resize(name.size() - 6);
        std::fprintf(stderr, "Deserialize error of %s. %s\n", name.c_str(), e.what());
        return 2;
    }
    style.main = std::move(*main);
    std::error_code ec;
    if (fs::exists(files.PairRecord(), ec))
        std::fprintf(stderr,
                     "salon-style: note: a save of this style was cut short; the game finishes or undoes it when it "
                     "next loads the style\n");
    if (!files.RawExists()) return 0;
    auto raw = engine::Files::ReadBytes(files.raw, game::persistence::kMaxRawFileBytes, &whyNot);
    if (!raw) {
        std::fprintf(stderr, "salon-style: warning: cannot read %s; the strands keep no shape or colour of their own\n",
                     whyNot.c_str());
        style.raw.emplace();
        return 0;
    }
    if (raw->empty())
        std::fprintf(stderr, "salon-style: warning: %s is empty; the strands keep no shape or colour of their own\n",
                     files.raw.c_str());
    auto rest = RawHairFile::Rest(*raw);
    if (!rest.empty())
        std::fprintf(stderr,
                     "salon-style: warning: %s is %zu bytes, not whole strands of %d; its last %zu bytes belong to no "
                     "strand\n",
                     files.raw.c_str(), raw->size(), SaveData_RawHairData::kFileBytesPerSlot, rest.size());
    style.document.raw = RawHairFile::Unpack(*raw);
    style.document.rawRest.assign(rest.begin(), rest.end());
    style.raw = std::move(raw);
    return 0;
}

int Inspect(const StyleFiles& files) {
    ReadStyle style;
    if (int status = Read(files, style)) return status;
    std::string json = salonstyle::ToJson(style.document);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

int Pack(const std::string& jsonPath, const StyleFiles& files) {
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
    auto main = std::visit([](const auto& style) { return StyleStream::Write(style); }, document.style);
    fs::path failed = files.main;
    bool written = false;
    if (document.raw) {
        std::vector<std::uint8_t> raw = RawHairFile::Pack(*document.raw);
        raw.insert(raw.end(), document.rawRest.begin(), document.rawRest.end());
        written = files.Write(main, raw, std::nullopt, &failed);
    } else {
        written = files.WriteMain(main);
    }
    if (!written) {
        std::fprintf(stderr, "salon-style: cannot write %s\n", failed.c_str());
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
    auto files = FilesOf(base);
    if (!files) return 1;
    if (inspect->parsed()) return Inspect(*files);
    if (render->parsed()) {
        // A style the game could not read would only show the preset: say so instead.
        ReadStyle style;
        if (int status = Read(*files, style)) return status;
        return salonstyle::RenderStyle(style.main, style.raw, customer, picture);
    }
    return Pack(json, *files);
}
