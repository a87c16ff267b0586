// The backend on the frame: a configuration lookup, an analytics call (which
// only hands the event to the queue's thread), and the upload of 10,000 queued
// events to a local HTTP server on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/services/BackendSystem.h"
#include "platform/backend/EventQueue.h"

namespace {

// An events address that takes every batch.
struct EventsServer {
    // The port is bound on the calling thread before the listener starts, so Url() is valid as
    // soon as the constructor returns.
    EventsServer() {
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            // Rows are counted by their newlines, so the body must end each event with one. The
            // counter is atomic because the handler runs on the server's threads while the
            // benchmark reads and resets it.
            rows += std::count(req.body.begin(), req.body.end(), '\n');
            res.set_content("", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // Stopping makes the listener return so that the join can finish; destroying a thread still
    // joinable would end the program.
    ~EventsServer() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    httplib::Server server;
    std::atomic<long> rows{0};
    int port = 0;
    std::thread thread;
};

// Polls every 200 microseconds and returns false once the limit has passed. The condition is
// tested before the clock, so one that already holds succeeds even with a limit of zero.
bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A started BackendSystem with the shipped configuration, signed in.
struct Salon {
    explicit Salon(const std::string& eventsUrl = {}) : app(data.Path(), SALON_ASSETS_DIR), scene(app) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        auto& system = scene.CreateObject("Backend").AddComponent<game::BackendSystem>();
        // The address is set before the first frame is stepped, as the system signs in during the
        // frames below.
        system.settings.backend.eventsUrl = eventsUrl;
        backend = &system;
        // Stops at the first ready frame and gives up after five, so a caller that depends on the
        // sign-in must check IsReady() itself.
        for (int i = 0; i < 5 && !system.IsReady(); ++i) scene.Step(1.0f / 60.0f);
    }
    engine::TempFolder data{"salon-bench"};
    engine::Application app;
    engine::Scene scene;
    game::BackendSystem* backend = nullptr;
};

void BM_ConfigLookupInt(benchmark::State& state) {
    Salon salon;
    for (auto _ : state) benchmark::DoNotOptimize(salon.backend->GetConfigValueInt("ad_show_cooldown", 30));
}
BENCHMARK(BM_ConfigLookupInt);

void BM_ConfigLookupStr(benchmark::State& state) {
    Salon salon;
    for (auto _ : state) benchmark::DoNotOptimize(salon.backend->GetConfigValueStr("notification_title", ""));
}
BENCHMARK(BM_ConfigLookupStr);

// With an events address: the event goes to the durable queue, never waiting for it.
void BM_AnalyticsEventOnFrame(benchmark::State& state) {
    // Declared before the salon, so the server is destroyed after it and still answers while the
    // backend shuts down.
    EventsServer server;
    Salon salon(server.Url());
    if (!salon.backend->IsReady()) state.SkipWithError("the backend did not sign in");
    for (auto _ : state) salon.backend->AnalyticsLogEvent("showad_interstitial", "place", "back");
}
BENCHMARK(BM_AnalyticsEventOnFrame);

void BM_Upload10000QueuedEvents(benchmark::State& state) {
    EventsServer server;
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for each pass keeps events stored by an earlier pass out of this one. It
        // outlives the queue, whose inner scope closes first.
        engine::TempFolder folder("salon-bench");
        platform::backend::EventQueue::Settings settings;
        settings.folder = folder.Path() / "events";
        settings.url = server.Url();
        settings.eventsPerBatch = 500;
        server.rows = 0;
        state.ResumeTiming();
        {
            // The time covers the queue's construction, the pushes, the sending and the queue's
            // destruction at the end of this scope.
            platform::backend::EventQueue queue(settings);
            for (int i = 0; i < 10000; ++i) {
                platform::backend::EventRow row;
                row.installId = "6f1c2a7e-8d4b-4c5a-9e3f-1b2c3d4e5f60";
                row.timeMs = 1700000000000 + i;
                row.name = "salon_event";
                row.parameters = {{"n", std::int32_t(i)}, {"place", std::string("back")}};
                queue.Push(std::move(row));
            }
            if (!WaitUntil([&] { return queue.GetStats().sent == 10000; }, std::chrono::seconds(60)))
                state.SkipWithError("the events were not all sent");
        }
        state.PauseTiming();
        // The queue's own count of sent events cannot show a repeat, but the server's can: one
        // batch of 500 delivered twice would give 10500 rows.
        if (server.rows != 10000) state.SkipWithError("the server did not get every event once");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// Real time is used because the sending happens on other threads while this one mostly sleeps, so
// its processor time would come out far too low.
BENCHMARK(BM_Upload10000QueuedEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
