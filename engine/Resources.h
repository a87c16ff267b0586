// Resources: authored data by path, the way the game names it ("HairStyles/
// hairstyle_001", "config"): files under the assets folder, found with or without
// their extension, and templates registered by the content library. Paths are
// always relative to the assets folder; one that tries to leave it finds nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Template.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path assetsFolder = {});

    // The authored assets folder (the first searched).
    const std::filesystem::path& AssetsFolder() const { return folders_.front(); }
    // Another folder searched after the ones before it (the build's generated art).
    void AddFolder(std::filesystem::path folder);

    // The file for a resource path, in the first folder that has it: the exact
    // name, else the first of .bytes, .txt, .json, .csv, .png added to it. nullopt
    // when none exists or the path is not a plain relative path. A file once
    // found is checked alone the next time (a picture on every tile is asked
    // for each time: twelve file checks where it lies in the second folder), so
    // a file added later in an earlier folder is not seen while that one stays.
    std::optional<std::filesystem::path> Locate(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;

    void RegisterTemplate(std::string path, TemplateRef tmpl);
    TemplateRef LoadTemplate(std::string_view path) const;

    // Relative, without "..", without a root or drive.
    static bool IsSafeRelativePath(std::string_view path);

private:
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, TemplateRef, std::less<>> templates_;
    // Files found so far, by resource path; read by loaders on any thread.
    struct Found {
        std::mutex lock;
        std::map<std::string, std::filesystem::path, std::less<>> files;
    };
    std::unique_ptr<Found> found_ = std::make_unique<Found>();
};

}  // namespace engine
