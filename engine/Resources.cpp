#include "engine/Resources.h"

#include "engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path assetsFolder) : folders_{std::move(assetsFolder)} {}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Locate(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::error_code ec;
    for (const fs::path& folder : folders_) {
        fs::path base = folder / fs::path(path);
        if (fs::is_regular_file(base, ec)) return base;
        for (const char* ext : {".bytes", ".txt", ".json", ".csv", ".png"}) {
            fs::path candidate = base;
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Locate(path);
    return file ? Files::ReadText(*file, Files::kMaxAssetBytes) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
    auto file = Locate(path);
    return file ? Files::ReadBytes(*file, Files::kMaxAssetBytes) : std::nullopt;
}

void Resources::RegisterTemplate(std::string path, TemplateRef tmpl) { templates_[std::move(path)] = std::move(tmpl); }

TemplateRef Resources::LoadTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
