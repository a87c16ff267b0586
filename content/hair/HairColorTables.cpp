/*
 * Turns the colour file into three parallel tables on the game manager. The loader fetches the
 * text and passes it to the parser, which first fills the tables with magenta and then overwrites
 * them colour by colour from the JSON array. Failure therefore leaves full-sized tables behind, so
 * a lookup by hair colour index stays in range whatever the file contained.
 */
#include "content/hair/HairColorTables.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "game/hair/HairScript.h"

namespace content {

namespace {

// The order sets the table index and must match HairColor; the file's own order does not matter,
// since entries are found by name.
constexpr std::array<const char*, game::HairScript::kHairColorCount> kNames = {
    "black", "brown", "hazel", "blonde", "red", "purple", "blue", "green", "orange", "pink"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseHex(const std::string& text) {
    // The length check also keeps text[i + 1] in range below, as the digits then come in whole
    // pairs.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha starts at 1 for the six-digit form: "#FF8000" gives 1, 128/255 = 0.502, 0 and 1.
    std::array<float, 4> channels = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

engine::Color Tone(const nlohmann::json& entry, const char* colorName, const char* tone) {
    auto it = entry.find(tone);
    std::optional<engine::Color> c;
    if (it != entry.end() && it->is_string()) c = ParseHex(it->get<std::string>());
    if (!c) {
        engine::Log::Warning("Hair colours: {} has no usable {} tone", colorName, tone);
        return engine::Color::Magenta();
    }
    return *c;
}

void FillMagenta(game::GameManager& manager) {
    manager.baseColors.assign(kNames.size(), engine::Color::Magenta());
    manager.shadowColors.assign(kNames.size(), engine::Color::Magenta());
    manager.highlightColors.assign(kNames.size(), engine::Color::Magenta());
}

}  // namespace

bool ParseHairColorTables(std::string_view text, game::GameManager& manager) {
    FillMagenta(manager);
    // The false turns exceptions off, so broken JSON comes back as a discarded value and is caught
    // by the next test.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("colors") || !doc["colors"].is_array()) {
        engine::Log::Warning("Hair colours: the file is not a colour table");
        return false;
    }
    const nlohmann::json& colors = doc["colors"];
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Points into doc. The search runs to the end, so the last of several entries with the
        // same name wins.
        const nlohmann::json* entry = nullptr;
        for (const auto& e : colors)
            if (e.is_object() && e.value("name", std::string{}) == kNames[i]) entry = &e;
        if (!entry) {
            engine::Log::Warning("Hair colours: {} is missing", kNames[i]);
            // Leaves the magenta from FillMagenta in place.
            continue;
        }
        manager.baseColors[i] = Tone(*entry, kNames[i], "base");
        manager.shadowColors[i] = Tone(*entry, kNames[i], "shadow");
        manager.highlightColors[i] = Tone(*entry, kNames[i], "highlight");
    }
    return true;
}

bool LoadHairColorTables(const engine::Resources& resources, game::GameManager& manager) {
    auto text = resources.LoadText(kHairColorsPath);
    if (!text) {
        engine::Log::Warning("Hair colours: no file \"{}\"", kHairColorsPath);
        FillMagenta(manager);
        return false;
    }
    return ParseHairColorTables(*text, manager);
}

}  // namespace content
