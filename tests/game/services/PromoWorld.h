// PromoWorld: a scene with an assets folder and a data folder of the test's
// own, so each case ships and stores its own promotion documents and icons,
// and a local HTTP server that serves the version file, the data file and
// icons and counts what was asked of it.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/render/ImageCodec.h"
#include "game/services/CrossPromo.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace promotest {

// A small PNG of one colour.
inline std::string PngBytes(int size = 8) {
    engine::Texture texture("icon", size, size, {40, 160, 220, 255});
    auto bytes = engine::ImageCodec::EncodePng(texture);
    return std::string(bytes.begin(), bytes.end());
}

// An app entry that may be promoted, its icon served by the world's server.
inline std::string App(const std::string& icon, const std::string& link = "https://example.org/app") {
    return R"({"ios_bundle_id": "ios.)" + icon + R"(", "enabled_android": true, "icon_filename": ")" + icon +
           R"(", "icon_link": "ICONS/)" + icon + R"(", "dynamic_link": ")" + link + R"("})";
}

struct PromoWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::LogCapture log;
    testsupport::TempFolder data;
    testsupport::TempFolder assets;
    engine::Application app{data.Path(), assets.Path()};
    engine::Scene scene{app, 12345};
    testsupport::LocalHttpServer http;

    // What the server answers, by path; set before Start.
    std::map<std::string, std::string> files;
    std::map<std::string, int> requests;
    std::mutex mutex;

    PromoWorld() {
        http.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++requests[req.path];
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        http.Start();
    }

    // "ICONS/" in a document becomes the server's icon folder.
    std::string Served(std::string text) const {
        for (auto at = text.find("ICONS/"); at != std::string::npos; at = text.find("ICONS/"))
            text.replace(at, 6, http.BaseUrl() + "/icons/");
        return text;
    }
    void Ship(const std::string& document) {
        engine::Files::WriteAtomically(assets.Path() / "crosspromo.json", std::string_view(Served(document)));
    }
    void Store(const std::string& document) {
        engine::Files::WriteAtomically(data.Path() / game::CrossPromo::kLocalFile, std::string_view(Served(document)));
    }
    void ShipSprite(const std::string& name) {
        engine::Files::WriteAtomically(assets.Path() / "crosspromo" / (name + ".png"), std::string_view(PngBytes()));
    }
    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex);
        files[path] = std::move(body);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex);
        return requests[path];
    }
    std::string Url(const std::string& path) const { return http.BaseUrl() + path; }

    // The keeper wakes on a new object, with this address in the preference (none when empty).
    game::CrossPromo& Wake(const std::string& address = {}) {
        if (!address.empty()) app.Prefs().SetString(game::CrossPromo::kUrlPreference, address);
        auto& promo = scene.CreateObject("CrossPromo").AddComponent<game::CrossPromo>();
        promo.isReachable = [] { return true; };
        return promo;
    }

    // Steps frames until `done` holds, for at most ten seconds of real time.
    template <class Done>
    bool StepUntil(Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            scene.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Steps until a line holding `text` was logged.
    bool StepUntilLogged(std::string_view text) {
        return StepUntil([&] { return Logged(text); });
    }
    // Whether a line holding `text` was logged; safe while the download workers log.
    bool Logged(std::string_view text) {
        for (engine::LogLine& line : log.TakeLines()) seen.push_back(std::move(line.text));
        for (const std::string& line : seen)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> seen;
};

}  // namespace promotest
