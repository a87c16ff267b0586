/*
 * Loads the promotion data, refreshes it over the network and prepares one app at a time for
 * display. Awake takes the local copy, filters it, picks an app and asks the server for its
 * version; a newer one leads from OnVersionFile to DownloadData, which filters and picks again.
 * Update runs the completions of both downloaders, so without it no answer arrives. sCurrentKey
 * and nDownloading link the steps: PreloadNext sets them, icon completions lower the counter, and
 * IsAvailable reads both.
 */
#include "game/services/CrossPromo.h"

#include <span>

#include "engine/Application.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/render/ImageCodec.h"
#include "game/services/ConfigValues.h"
#include "game/services/CrossPromoData.h"
#include "game/services/VersionedJson.h"

namespace game {

namespace {

namespace http = platform::http;

// Appears in the log line only; the file itself is stored under kLocalFile.
constexpr const char* kDataFileName = "crosspromo.json";

void Warn(const std::string& text) { engine::Log::Warning("CrossPromo: {}", text); }

void WwwError(const std::string& error) {
    engine::Log::Warning("CrossPromo: A www error occurred during file loading: {}", error);
}

http::Options Limited(std::uintmax_t maxBytes) {
    http::Options options;
    options.maxBodyBytes = static_cast<std::size_t>(maxBytes);
    return options;
}

// The content check of a data file: a JSON object, or why not.
std::string NotADocument(std::span<const std::uint8_t> bytes) {
    auto parsed = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    return parsed.is_object() ? std::string() : "the promotion data is not a JSON object";
}

// The content check of an icon: it must decode, so a broken one never replaces a good one.
std::string NotAnImage(std::span<const std::uint8_t> bytes) {
    return engine::ImageCodec::Decode(bytes, "crosspromo icon") ? std::string() : "the icon is not a PNG or JPEG image";
}

}  // namespace

void CrossPromo::Awake() {
    Singleton::Awake();
    if (doNotClear) return;
    static constexpr VersionedJson::Texts kTexts{
        "CrossPromo: could not load the stored promotion data",
        "CrossPromo: could not parse the shipped promotion data", "CrossPromo: promotion data resource not found: ",
        "CrossPromo: the promotion data's version check failed; the shipped copy is used"};
    engine::Application& app = GetApp();
    promo_data = VersionedJson::LoadLocalOrShipped<nlohmann::ordered_json>(
        app.DataFolder(), app.GetResources(), kLocalFile, kMaxDataBytes, kTexts,
        [](std::string_view line) { engine::Log::Error("{}", line); });
    // Prepare may turn the document into null, which PreloadNext checks for itself.
    if (!promo_data.is_null()) {
        Prepare(promo_data);
        PreloadNext();
    }
    // Comes after the local data is settled, since OnVersionFile compares the server's version
    // with the one in promo_data. A stored preference wins over the default address.
    CheckServer(app.Prefs().GetString(kUrlPreference, sDefaultCrosspromoURL));
}

void CrossPromo::Update() {
    // Either downloader is null until its first use. Data goes first, so an icon download started
    // by a data completion is polled in the same frame.
    if (data_) data_->Poll();
    if (icons_) icons_->Poll();
}

// Made on first use: a game that never downloads starts no threads for it.
http::FileDownloader& CrossPromo::Downloads(std::unique_ptr<http::FileDownloader>& downloader, std::uintmax_t limit) {
    // The limit counts only when the downloader is made; later calls return the existing one
    // whatever they pass. Each of data_ and icons_ must therefore keep to one limit.
    if (!downloader) downloader = std::make_unique<http::FileDownloader>(Limited(limit));
    return *downloader;
}

void CrossPromo::Prepare(nlohmann::ordered_json& document) {
    // A document without an entry for this game gives nullopt, and the switch keeps its previous
    // value, which is true at first.
    if (auto own = CrossPromoData::Prepare(document, kApplicationId, Warn)) {
        bCrossPromoEnabled = *own;
        engine::Log::Info(bCrossPromoEnabled ? "CrossPromo: Enabled!" : "CrossPromo: Disabled!");
    }
}

bool CrossPromo::IsAvailable() const {
    // isReachable is tested before the call because calling an empty std::function throws. A
    // positive nDownloading means the current app's icon is still missing.
    return !promo_data.is_null() && bCrossPromoEnabled && isReachable && isReachable() && !sCurrentKey.empty() &&
           nDownloading <= 0;
}

std::string CrossPromo::GetLandingURL() const {
    auto it = promo_data.is_object() ? promo_data.find(sCurrentKey) : promo_data.end();
    return it != promo_data.end() ? CrossPromoData::Text(*it, "dynamic_link") : std::string();
}

std::filesystem::path CrossPromo::IconPath(const std::string& fileName) const {
    return GetApp().DataFolder() / kIconFolder / fileName;
}

void CrossPromo::CheckServer(const std::string& address) {
    if (address.empty()) {
        engine::Log::Info("CrossPromo: no data address is set; the promotion data is not checked for updates");
        return;
    }
    engine::Log::Info("CrossPromo: checking {}", address);
    Downloads(data_, kMaxDataBytes).Fetch(address, [this](http::Response response) { OnVersionFile(response); });
}

void CrossPromo::OnVersionFile(const http::Response& response) {
    if (!response.ok) return WwwError(response.error);
    auto version = nlohmann::ordered_json::parse(response.body, nullptr, false);
    // A body that is not valid JSON needs no branch of its own: the discarded value is not an
    // object, so no version is found and the warning below ends the check.
    auto server = ConfigValues::DataVersion(version);
    std::string pool = version.is_object() ? CrossPromoData::Text(version, "data_pool") : std::string();
    if (!server || pool.empty()) {
        Warn("the version file lacks a whole-number \"data_version\" or a \"data_pool\" address; the data is kept");
        return;
    }
    // Data whose version cannot be read counts as the oldest there is.
    std::int32_t local = promo_data.is_null() ? 0 : ConfigValues::DataVersion(promo_data).value_or(0);
    // Only a strictly higher server version is fetched: 7 replaces 6, while 7 against 7 or 5
    // against 7 keeps the local data.
    if (local < *server) {
        engine::Log::Info("CrossPromo: New version available. [Server:{}] [Local:{}]", *server, local);
        DownloadData(pool);
    } else {
        engine::Log::Info("CrossPromo: Data version uptodate! [{}]", local);
    }
}

void CrossPromo::DownloadData(const std::string& address) {
    engine::Log::Info("CrossPromo: downloading {} from {}", kDataFileName, address);
    Downloads(data_, kMaxDataBytes)
        .Download(address, GetApp().DataFolder() / kLocalFile, NotADocument, [this](http::FileDownloader::Result r) {
            if (!r.ok) return WwwError(r.error);
            // NotADocument has already accepted these bytes but hands back only a message, so the
            // body is parsed again here.
            auto document = nlohmann::ordered_json::parse(r.body, nullptr, false);
            if (!SALON_CHECK(document.is_object())) return;
            // The stored file keeps the document as downloaded; Prepare trims only the copy in
            // memory and has to run again after each load.
            promo_data = std::move(document);
            // Apps the maker switched off go now, not only at the next start.
            Prepare(promo_data);
            // The new document may no longer hold the app in sCurrentKey, so a fresh one is picked
            // at once.
            PreloadNext();
            engine::Log::Info("CrossPromo: promotion data stored ({} characters)", r.body.size());
        });
}

void CrossPromo::PreloadNext() {
    engine::Log::Info("CrossPromo: PreloadNext");
    if (promo_data.is_null()) return;
    ++preloadSerial_;
    // NextKey advances the index before picking, so with apps A, B and C and a starting index of 0
    // the first pick is B, then C, then A.
    sCurrentKey = CrossPromoData::NextKey(promo_data, iPromoIndex);
    engine::Log::Info("CrossPromo: next app [{}]", sCurrentKey);
    if (sCurrentKey.empty()) return;
    // Clears what a failed or unfinished icon of the previous app left behind. Those completions
    // carry an older serial and cannot push the counter below zero.
    nDownloading = 0;
    // The non-const operator[] would insert a missing key; this one exists because NextKey has
    // just returned it.
    const auto& entry = promo_data[sCurrentKey];
    PreloadIcon(CrossPromoData::IconFileName(CrossPromoData::Text(entry, "icon_filename")),
                CrossPromoData::Text(entry, "icon_link"));
}

void CrossPromo::PreloadIcon(const std::string& fileName, const std::string& link) {
    // Prepare left out every app without a usable name.
    if (!SALON_CHECK(!fileName.empty())) return;
    // Shipped sprites are looked up without extension: "logo.png" becomes "crosspromo/logo". This
    // return and the next leave nDownloading at 0, so the icon does not hold the app back.
    if (GetApp().GetResources().Locate(kSpriteFolder + CrossPromoData::SpriteName(fileName))) {
        engine::Log::Info("CrossPromo: icon {} is shipped with the game", fileName);
        return;
    }
    std::filesystem::path path = IconPath(fileName);
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing and is
    // downloaded.
    if (std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Info("CrossPromo: icon {} is on the device", fileName);
        return;
    }
    ++nDownloading;
    engine::Log::Info("CrossPromo: downloading icon {} from {}", fileName, link);
    Downloads(icons_, kMaxIconBytes)
        .Download(link, path, NotAnImage, [this, serial = preloadSerial_, fileName](http::FileDownloader::Result r) {
            // Until the next PreloadNext the app stays unavailable: its icon is missing.
            if (!r.ok) return WwwError(r.error);
            // If this download began under serial 4 and PreloadNext has since moved to 5, the icon
            // is stored all the same but the count of the new app stays.
            if (serial == preloadSerial_) --nDownloading;
            // The file has just been replaced, so the cached sprite of that name is dropped and
            // the next LoadIcon reads it afresh.
            if (fileName == decodedName_) decoded_.reset();
            engine::Log::Info("CrossPromo: icon {} stored ({} bytes)", fileName, r.body.size());
        });
}

engine::SpriteRef CrossPromo::IconSprite(const std::string& fileName) {
    // The name alone is not enough: a finished download clears decoded_ but leaves decodedName_
    // set.
    if (fileName == decodedName_ && decoded_) return decoded_;
    const engine::Resources& resources = GetApp().GetResources();
    // A shipped sprite takes precedence over a downloaded file of the same name, as in
    // PreloadIcon.
    auto shipped = resources.Locate(kSpriteFolder + CrossPromoData::SpriteName(fileName));
    std::string why;
    auto bytes = shipped ? resources.LoadBytes(kSpriteFolder + CrossPromoData::SpriteName(fileName))
                         : engine::Files::ReadBytes(IconPath(fileName), kMaxIconBytes, &why);
    if (!bytes) {
        if (!why.empty()) Warn("the icon cannot be read: " + why);
        return nullptr;
    }
    auto texture = engine::ImageCodec::Decode(*bytes, fileName);
    if (!texture) return nullptr;
    texture->name = fileName;
    auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)));
    // A downloaded icon is drawn from its bottom-left corner at 100 pixels a unit.
    if (!shipped) sprite->pivot = {0, 0};
    // Reached only after a successful decode, so a failed icon leaves the previous cache entry in
    // place.
    decodedName_ = fileName;
    decoded_ = sprite;
    return sprite;
}

bool CrossPromo::LoadIcon(engine::ui::Image& image) {
    image.color = engine::Color::White();
    auto it = promo_data.is_object() ? promo_data.find(sCurrentKey) : promo_data.end();
    // The document holds the name as it was sent, so it goes through the same reduction as in
    // PreloadNext; otherwise the path here could differ from the one stored.
    std::string fileName =
        it != promo_data.end() ? CrossPromoData::IconFileName(CrossPromoData::Text(*it, "icon_filename")) : "";
    engine::SpriteRef sprite = fileName.empty() ? nullptr : IconSprite(fileName);
    if (!sprite) {
        engine::Log::Warning("CrossPromo: the icon of [{}] was not found", sCurrentKey);
        return false;
    }
    image.sprite = std::move(sprite);
    return true;
}

}  // namespace game
