/*
 * Turns a relative resource path into a file and reads it, remembering where each path was found.
 * LoadText and LoadBytes both go through Locate, which refuses unsuitable paths, tries the
 * remembered file and only then searches the folders in order. The mutex covers just the
 * remembered files, so folders and templates are to be registered before other threads load.
 */
#include "engine/Resources.h"

#include "engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Search(const std::vector<fs::path>& folders, std::string_view path) {
    std::error_code ec;
    for (const fs::path& folder : folders) {
        fs::path base = folder / fs::path(path);
        if (fs::is_regular_file(base, ec)) return base;
        for (const char* ext : {".bytes", ".txt", ".json", ".csv", ".png"}) {
            fs::path candidate = base;
            // Appends to the whole name instead of replacing an extension: "hair.v2" becomes
            // "hair.v2.png".
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

Resources::Resources(fs::path assetsFolder) : folders_{std::move(assetsFolder)} {}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    // Only a whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

void Resources::AddFolder(fs::path folder) {
    folders_.push_back(std::move(folder));
    const std::scoped_lock hold(found_->lock);
    found_->files.clear();
}

std::optional<fs::path> Resources::Locate(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::optional<fs::path> known;
    {
        const std::scoped_lock hold(found_->lock);
        if (auto it = found_->files.find(path); it != found_->files.end()) known = it->second;
    }
    std::error_code ec;
    // The remembered file may have been deleted since, so it is checked again. Disk checks run
    // outside the lock so that a slow one does not hold up other loaders.
    if (known && fs::is_regular_file(*known, ec)) return known;
    std::optional<fs::path> file = Search(folders_, path);
    const std::scoped_lock hold(found_->lock);
    if (file)
        found_->files.insert_or_assign(std::string(path), *file);
    else
        found_->files.erase(std::string(path));
    return file;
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
    // An unknown path gives an empty ref, which Scene::Instantiate reports as an error.
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
