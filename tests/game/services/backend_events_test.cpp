// Analytics events, screens and links, and the backend against real (offline
// and local HTTP) backends.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingServer.h"

namespace {

using game::BackendSystem;
using platform::backend::Parameter;
using testsupport::ServiceWorld;
using Names = std::vector<std::string>;

// Turns a parameter list into one string, so that a single comparison covers order, names, types
// and values: a name "fps" with the integer 58 becomes "fps=int:58;". The type tag keeps the
// integer 58 apart from the text "58". Formatting with fmt gives 12.25, where std::to_string would
// give 12.250000.
std::string Describe(const std::vector<Parameter>& parameters) {
    std::string text;
    for (const Parameter& p : parameters) {
        text += p.name + "=";
        // get_if gives null when the variant holds another type, so the chain tries integer, then
        // double, and takes what is left as text.
        if (auto* i = std::get_if<std::int32_t>(&p.value))
            text += "int:" + std::to_string(*i);
        else if (auto* f = std::get_if<double>(&p.value))
            text += "float:" + fmt::format("{}", *f);
        else
            text += "string:" + std::get<std::string>(p.value);
        text += ";";
    }
    return text;
}

// A row makes the same call twice, before and after start-up. Both calls must write the same log
// line, but only the second may reach the fake backend.
TEST(BackendEvents, EveryFormLogsThenSendsTypedParameters) {
    struct Case {
        // The call is wrapped in a lambda so that each row selects its own overload when compiled.
        std::function<void(BackendSystem&)> send;
        const char* logged;
        const char* sent;
    };
    // The floats 1.5, 12.25 and 0.5 are exact in binary, so widening them to double adds no stray
    // digits to the expected texts.
    const Case cases[] = {
        {[](BackendSystem& b) { b.AnalyticsLogEvent("Low memory warning!"); }, "[Zumora] Log event Low memory warning!",
         ""},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("showad_interstitial", "place", "back"); },
         "[Zumora] Log event showad_interstitial[place:back]", "place=string:back;"},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("average_fps", "fps", 58); },
         "[Zumora] Log event average_fps[fps:58]", "fps=int:58;"},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("timing", "seconds", 1.5f); },
         "[Zumora] Log event timing[seconds:1.5]", "seconds=float:1.5;"},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("level_completed", "level_num", 3, "play_time_sec", 12.25f); },
         "[Zumora] Log event level_completed[level_num:3][play_time_sec:12.25]",
         "level_num=int:3;play_time_sec=float:12.25;"},
        {[](BackendSystem& b) {
             b.AnalyticsLogEvent("level_completed", "level_num", 3, "play_time_sec", 0.5f, "level_category", "cats");
         },
         "[Zumora] Log event level_completed[level_num:3][play_time_sec:0.5][level_category:cats]",
         "level_num=int:3;play_time_sec=float:0.5;level_category=string:cats;"},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("buy_item", "price", 120, "itemID", "hat_3"); },
         "[Zumora] Log event buy_item[price:120][itemID:hat_3]", "price=int:120;itemID=string:hat_3;"},
        {[](BackendSystem& b) { b.AnalyticsLogEvent("triple", "a", "x", "b", "y", "c", "z"); },
         "[Zumora] Log event triple[a:x][b:y][c:z]", "a=string:x;b=string:y;c=string:z;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ServiceWorld world;
        auto& backend = world.AddBackend();
        // An existing user lets start-up reach the ready state without an anonymous sign-in.
        world.fake->currentUser = platform::backend::User{"u"};
        // Before initialisation: logged and dropped, never sent later.
        c.send(backend);
        EXPECT_TRUE(world.log.Contains(c.logged));
        EXPECT_TRUE(world.fake->events.empty());
        world.Step(3);
        ASSERT_TRUE(backend.IsReady());
        // Start-up sends events of its own, such as user_login. They are removed with the old log
        // lines, so the size and text checks below see only the second call.
        world.fake->events.clear();
        world.log.Clear();
        c.send(backend);
        EXPECT_TRUE(world.log.Contains(c.logged));
        // An assert, because the next line reads element 0.
        ASSERT_EQ(world.fake->events.size(), 1u);
        EXPECT_EQ(Describe(world.fake->events[0].parameters), c.sent);
    }
}

// Unlike a plain event, which is dropped when sent too early, a screen is remembered. It goes out
// once the user is signed in, ahead of user_login, and takes the place that "init" has when no
// screen was set.
TEST(BackendEvents, AScreenSetBeforeSignInIsSentAfterIt) {
    ServiceWorld world;
    auto& backend = world.AddBackend();
    backend.activeSceneName = "Loader";
    world.fake->currentUser = platform::backend::User{"u"};
    backend.AnalyticsSetScreen("privacy_popup");
    EXPECT_TRUE(world.log.Contains("privacy_popup (scene: Loader)"));
    EXPECT_TRUE(world.fake->events.empty());
    world.Step(3);
    EXPECT_EQ(world.fake->EventNames(), (Names{"privacy_popup", "user_login"}));
    // With the user signed in, the screen is sent within the call; no frame has to pass.
    backend.AnalyticsSetScreen("home");
    EXPECT_EQ(world.fake->EventNames().back(), "home");
    EXPECT_EQ(backend.sAnalyticsScreen, "home");
}

TEST(BackendEvents, AnIncomingLinkIsLoggedSafelyAndSentWithItsAddress) {
    ServiceWorld world;
    world.AddBackend();
    world.fake->currentUser = platform::backend::User{"u"};
    world.Step(3);
    // Start-up installs the handler, and the test calls it directly in the platform's place. The
    // assert comes first because an empty handler cannot be called.
    ASSERT_TRUE(world.fake->linkHandler);
    world.fake->linkHandler("pellory-hair-salon://customer/4?from=mail");
    EXPECT_TRUE(world.log.Contains("Dynamic link received: pellory-hair-salon://customer/4?from=mail"));
    ASSERT_FALSE(world.fake->events.empty());
    EXPECT_EQ(world.fake->events.back().name, "dynamic_link_received");
    // The address travels whole, with its query part, in the single parameter orig_url.
    EXPECT_EQ(Describe(world.fake->events.back().parameters),
              "orig_url=string:pellory-hair-salon://customer/4?from=mail;");
}

TEST(BackendOffline, FirstStartWithoutNetworkUsesTheShippedConfigurationAndSendsNothing) {
    // Declared outside the inner scope, so the folder outlives the first run and carries the user
    // over to the second.
    testsupport::TempFolder data;
    {
        // The inner scope ends this world before the next one opens the same folder.
        ServiceWorld world(R"({"data_version": 3, "from": "shipped"})", data.Path());
        auto& backend = world.AddBackend(true);
        world.Step(5);
        EXPECT_TRUE(backend.IsReady());
        EXPECT_TRUE(backend.IsFirstStart());
        EXPECT_EQ(backend.config_data["from"], "shipped");
        EXPECT_FALSE(backend.bConfigLoaded);
        // Using the shipped copy writes no local file; a file would mean that a download had been
        // stored.
        EXPECT_FALSE(std::filesystem::exists(data.Path() / BackendSystem::kLocalConfigFile));
        EXPECT_TRUE(world.log.Contains("Log event user_created"));
        // The event takes the normal path and is logged by the game. The offline backend then
        // notes that it was not sent.
        EXPECT_TRUE(world.log.Contains("analytics event (not sent, offline) user_created"));
        EXPECT_TRUE(world.log.Contains("Server configuration not found"));
    }
    ServiceWorld again(R"({"data_version": 3, "from": "shipped"})", data.Path());
    auto& backend = again.AddBackend(true);
    again.Step(5);
    // The user created by the first run is found again in the folder, so this run reports
    // user_login instead of user_created.
    EXPECT_FALSE(backend.IsFirstStart());
    EXPECT_TRUE(again.log.Contains("Log event user_login"));
}

// A link delivered before sign-in is held until the user is signed in. DeliverLink tells by its
// result whether it took the address, and a refused one must not turn up later either.
TEST(BackendOffline, ALinkFromTheCommandLineReachesTheGameAfterSignIn) {
    ServiceWorld world;
    auto& backend = world.AddBackend(true);
    world.Step();  // the backend exists from the first frame
    ASSERT_TRUE(backend.backend);
    EXPECT_TRUE(backend.backend->DeliverLink("pellory-hair-salon://promo/7"));
    EXPECT_FALSE(backend.backend->DeliverLink("javascript:alert(1)"));
    world.Step(5);
    EXPECT_TRUE(world.log.Contains("Log event dynamic_link_received[orig_url:pellory-hair-salon://promo/7]"));
    EXPECT_FALSE(world.log.Contains("Log event dynamic_link_received[orig_url:javascript"));
}

// Here the link comes through the settings rather than through DeliverLink, and the same kind of
// filter applies. A row must end in exactly one way: the event with the full address, or the
// refusal message.
TEST(BackendOffline, TheLaunchLinkIsHandledOnceSignedInAndABadOneIsRefused) {
    struct Case {
        const char* link;
        bool handled;
    };
    const Case cases[] = {{"pellory-hair-salon://customer/2", true}, {"file:///etc/passwd", false}};
    for (const Case& c : cases) {
        ServiceWorld world;
        game::BackendSystemSettings settings;
        settings.launchLink = c.link;
        world.AddBackend(true, settings);
        world.Step(5);
        EXPECT_EQ(world.log.Contains(std::string("Log event dynamic_link_received[orig_url:") + c.link + "]"),
                  c.handled)
            << c.link;
        EXPECT_EQ(world.log.Contains("refused the incoming link"), !c.handled) << c.link;
    }
}

// Serves the two configuration documents from a local HTTP server. The handlers run on the
// server's threads while the test steps frames on its own, so counters and the hold flag are
// atomic and the recorded header has a mutex. The plain answer fields are to be set before a world
// starts asking.
class BackendOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/db/config/data_version.json", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                userAgent = req.get_header_value("User-Agent");
            }
            // Raised after the header is stored, so a test that has seen the count go up can rely
            // on userAgent being filled.
            ++versionReads;
            res.set_content(serverVersion, "application/json");
        });
        server.server.Get("/db/config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Raised before the wait, so a test can see that the request has arrived while its
            // answer is still held back.
            ++configReads;
            // The wait is bounded and its result ignored: if a test never clears holdConfig, the
            // handler still answers in the end.
            testsupport::WaitFor([this] { return !holdConfig; }, 5);
            res.status = configStatus;
            res.set_content(serverConfig, "application/json");
        });
        server.Start();
    }
    game::BackendSystemSettings Settings() {
        game::BackendSystemSettings s;
        // BaseUrl comes from the started server, and "/db" matches the start of both routes
        // registered above.
        s.backend.backendUrl = server.BaseUrl() + "/db";
        return s;
    }
    // Steps frames until `done`, for a few seconds of wall time at most.
    bool StepUntil(ServiceWorld& world, const std::function<bool()>& done) {
        // Each poll runs a frame, because answers take effect only there. The result is false when
        // time runs out, so callers assert it.
        return testsupport::WaitFor([&] {
            world.Step();
            return done();
        });
    }
    testsupport::LocalHttpServer server;
    std::string serverVersion = "8";
    std::string serverConfig = R"({"data_version": 8, "from": "server"})";
    int configStatus = 200;
    std::atomic<int> versionReads{0}, configReads{0};
    std::atomic<bool> holdConfig{false};
    std::mutex mutex;
    std::string userAgent;
};

// Server version 8 beats the shipped 2, which leads to the second request. The download must then
// replace config_data, raise the event once and be written to config.dat.
TEST_F(BackendOverHttp, ANewerServerConfigurationIsDownloadedStoredAndAnnounced) {
    ServiceWorld world(R"({"data_version": 2, "from": "shipped"})");
    auto& backend = world.AddBackend(true, Settings());
    int raised = 0;
    auto id = BackendSystem::onConfigurationLoaded.Subscribe([&] { ++raised; });
    ASSERT_TRUE(StepUntil(world, [&] { return backend.bConfigLoaded; }));
    // The event is static and outlives this world, while the lambda refers to a local counter, so
    // it must not stay subscribed.
    BackendSystem::onConfigurationLoaded.Unsubscribe(id);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(backend.config_data["from"], "server");
    auto text = engine::Files::ReadText(world.app.DataFolder() / BackendSystem::kLocalConfigFile, 4096);
    ASSERT_TRUE(text);
    // Parsed values are compared, so spacing and key order in the file do not matter.
    EXPECT_EQ(nlohmann::json::parse(*text), nlohmann::json::parse(serverConfig));
    EXPECT_EQ(backend.GetConfigValueInt("data_version", 0), 8);
}

TEST_F(BackendOverHttp, RequestsNameTheGameAndItsVersion) {
    ServiceWorld world;
    game::BackendSystemSettings settings = Settings();
    settings.appVersion = "4.2.1";
    world.AddBackend(true, settings);
    ASSERT_TRUE(StepUntil(world, [&] { return versionReads > 0; }));
    // The handler writes this string on a server thread, so reading it needs the same lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(userAgent, "PelloryHairSalon/4.2.1 (Linux)");
}

TEST_F(BackendOverHttp, TheAnswerTakesEffectOnlyInAFrame) {
    ServiceWorld world(R"({"data_version": 2, "from": "shipped"})");
    auto& backend = world.AddBackend(true, Settings());
    // Set before the first frame, so that the configuration request is sure to meet the hold.
    holdConfig = true;
    ASSERT_TRUE(StepUntil(world, [&] { return configReads > 0; }));
    holdConfig = false;
    // The server answers now; until the next frames run, nothing has changed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The answer has had time to arrive, but no frame has run since the release, so the flag must
    // still be down.
    EXPECT_FALSE(backend.bConfigLoaded);
    ASSERT_TRUE(StepUntil(world, [&] { return backend.bConfigLoaded; }));
}

// The local version 3 beats the shipped 2, so "local" is in use when the server offers 8. Three
// rows fail at the download itself; the last fails at the version, before any download is due. In
// "\x01garbage{" the escape stops at the g, which is not a hexadecimal digit.
TEST_F(BackendOverHttp, FailedOrDamagedDownloadsKeepTheConfigurationAndFile) {
    struct Case {
        const char* name;
        std::string version;
        int status;
        std::string config;
        const char* logged;
    };
    const Case cases[] = {
        {"server error", "8", 500, "{}", "Configuration download failed: HTTP status 500"},
        {"garbage", "8", 200, "\x01garbage{", "The downloaded configuration is not a JSON object"},
        {"half a file", "8", 200, R"({"data_version": 8, "from": "ser)", "not a JSON object"},
        {"version garbage", "<html>", 200, "{}", "is not a positive integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serverVersion = c.version;
        configStatus = c.status;
        serverConfig = c.config;
        ServiceWorld world(R"({"data_version": 2, "from": "shipped"})");
        world.WriteLocalConfig(R"({"data_version": 3, "from": "local"})");
        auto& backend = world.AddBackend(true, Settings());
        // The message shows that the failure has been handled. Checking earlier would pass simply
        // because nothing had happened yet.
        ASSERT_TRUE(StepUntil(world, [&] { return world.log.Contains(c.logged); }));
        EXPECT_FALSE(backend.bConfigLoaded);
        EXPECT_EQ(backend.config_data["from"], "local");
        auto text = engine::Files::ReadText(world.app.DataFolder() / BackendSystem::kLocalConfigFile, 4096);
        ASSERT_TRUE(text);
        EXPECT_EQ(nlohmann::json::parse(*text)["from"], "local");
    }
}

}  // namespace
