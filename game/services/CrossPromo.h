// CrossPromo: the promotion of the maker's other apps. It keeps the promotion
// document (the stored copy crosspromo.dat or the shipped resource
// "crosspromo", whichever is newer), asks the address in the preference
// "crosspromo_url" for a newer version when it wakes, rotates through the apps
// that may be promoted, and keeps their icons: shipped sprites under
// "crosspromo/", or downloaded into the data folder's "crosspromo" folder.
// A single instance; the dialog (CrossPromoDialog) asks it what to show.
//
// Downloads run on workers and finish in this component's frame step. A data
// file over kMaxDataBytes or an icon over kMaxIconBytes is refused, an icon is
// kept only when it decodes as PNG or JPEG, and a failed download leaves the
// files on the device as they were. Icon file names from the network are
// reduced to plain names inside the icon folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"
#include "platform/http/FileDownloader.h"
#include "platform/http/NetworkReachability.h"

namespace game {

class CrossPromo : public Singleton<CrossPromo> {
public:
    // This game, as promotion documents name it (Android key and iOS bundle id).
    static constexpr const char* kApplicationId = "com.pellory.hairsalon";
    static constexpr const char* kLocalFile = "crosspromo.dat";
    static constexpr const char* kIconFolder = "crosspromo";
    static constexpr const char* kSpriteFolder = "crosspromo/";
    static constexpr const char* kUrlPreference = "crosspromo_url";
    static constexpr std::uintmax_t kMaxDataBytes = 1 * engine::Files::kMiB;
    static constexpr std::uintmax_t kMaxIconBytes = 2 * engine::Files::kMiB;

    // The version file's address when the preference has none. Empty: the game
    // ships no address of its own (no storage token in the program); the
    // backend's configuration provides one.
    std::string sDefaultCrosspromoURL;
    std::int32_t iPromoIndex = 0;
    std::string sCurrentKey;
    nlohmann::ordered_json promo_data;  // null while there is none
    std::int32_t nDownloading = 0;
    bool bCrossPromoEnabled = true;

    // Whether the device can reach the network; without it no dialog is offered.
    std::function<bool()> isReachable = platform::http::NetworkReachable;

    void Awake() override;
    void Update() override;

    bool IsAvailable() const;
    void PreloadNext();
    std::string GetLandingURL() const;
    const std::string& GetCurrentKey() const { return sCurrentKey; }
    // Shows the current app's icon in `image`; false (image untouched but for
    // its colour) when there is none.
    bool LoadIcon(engine::ui::Image& image);

    // Where a downloaded icon of that (plain) file name is kept.
    std::filesystem::path IconPath(const std::string& fileName) const;

private:
    void Prepare(nlohmann::ordered_json& document);
    void CheckServer(const std::string& address);
    void OnVersionFile(const platform::http::Response& response);
    void DownloadData(const std::string& address);
    void PreloadIcon(const std::string& fileName, const std::string& link);
    engine::SpriteRef IconSprite(const std::string& fileName);
    static platform::http::FileDownloader& Downloads(std::unique_ptr<platform::http::FileDownloader>& downloader,
                                                     std::uintmax_t limit);

    std::unique_ptr<platform::http::FileDownloader> data_;
    std::unique_ptr<platform::http::FileDownloader> icons_;
    // Bumped by each PreloadNext: a download for an app no longer current
    // leaves the counter of the current one alone.
    std::uint64_t preloadSerial_ = 0;
    // The last icon decoded, so a dialog shown again does not read it again.
    std::string decodedName_;
    engine::SpriteRef decoded_;
};

}  // namespace game
