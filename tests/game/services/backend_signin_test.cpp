// Start-up of the backend: dependencies, sign-in, the test group, the
// configuration version check and download.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "engine/Preferences.h"

namespace {

using engine::Log::Level;
using platform::backend::DependencyStatus;
using platform::backend::DocumentResult;
using platform::backend::TaskState;
using testsupport::ServiceWorld;
using Names = std::vector<std::string>;

// Follows start-up through the dependency check, initialisation and sign-in, with a row for each
// way it can end. An existing user is taken over without a sign-in call; otherwise an anonymous
// user is created. A build for Amazon goes on even though its dependencies are reported as
// unavailable.
TEST(BackendSignIn, Paths) {
    struct Case {
        const char* name;
        DependencyStatus dependencies;
        bool amazon;
        bool existingUser;
        TaskState signIn;
        // Initialised and logged in are separate states: a failed or cancelled sign-in leaves the
        // first true and the second false, and IsReady needs both.
        bool initialized, loggedIn, created;
        // Compared as a whole list, so order counts and an extra event fails the row. Without a
        // sign-in the list must be empty.
        Names events;
        const char* logged;
    };
    const Case cases[] = {
        {"existing user",
         DependencyStatus::Available,
         false,
         true,
         TaskState::Succeeded,
         true,
         true,
         false,
         {"init", "user_login"},
         "User signed in: old-user"},
        {"new user",
         DependencyStatus::Available,
         false,
         false,
         TaskState::Succeeded,
         true,
         true,
         true,
         {"init", "user_created"},
         "Anonymous user created: new-user"},
        {"sign-in failed",
         DependencyStatus::Available,
         false,
         false,
         TaskState::Failed,
         true,
         false,
         false,
         {},
         "Anonymous sign-in failed: network down"},
        {"sign-in cancelled",
         DependencyStatus::Available,
         false,
         false,
         TaskState::Cancelled,
         true,
         false,
         false,
         {},
         "Anonymous sign-in was cancelled"},
        {"dependencies missing",
         DependencyStatus::Unavailable,
         false,
         true,
         TaskState::Succeeded,
         false,
         false,
         false,
         {},
         "Could not resolve all backend dependencies"},
        {"amazon skips the check",
         DependencyStatus::Unavailable,
         true,
         true,
         TaskState::Succeeded,
         true,
         true,
         false,
         {"init", "user_login"},
         "User signed in: old-user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world;
        game::BackendSystemSettings settings;
        settings.buildForAmazon = c.amazon;
        auto& backend = world.AddBackend(false, settings);
        auto& fake = *world.fake;
        // The fake can still be set up after the backend is added, because start-up does its work
        // in the frames stepped below.
        fake.dependencies = c.dependencies;
        if (c.existingUser) fake.currentUser = platform::backend::User{"old-user"};
        // Only a failure carries an error text, which must come back in the log line; a cancelled
        // sign-in has a message of its own.
        fake.signIn = {c.signIn, {"new-user"}, c.signIn == TaskState::Failed ? "network down" : ""};
        world.Step(4);
        EXPECT_EQ(backend.bInitialized, c.initialized);
        EXPECT_EQ(backend.bUserLoggedIn, c.loggedIn);
        EXPECT_EQ(backend.IsReady(), c.initialized && c.loggedIn);
        EXPECT_EQ(backend.IsFirstStart(), c.created);
        EXPECT_EQ(fake.EventNames(), c.events);
        EXPECT_EQ(fake.dependencyChecks, c.amazon ? 0 : 1);
        // Crash reports are switched on by initialisation, not by sign-in, so they are on even
        // when the sign-in fails.
        EXPECT_EQ(fake.crashReportsEnabled, c.initialized ? 1 : 0);
        EXPECT_EQ(fake.signIns, c.initialized && !c.existingUser ? 1 : 0) << "a failed sign-in is not retried";
        EXPECT_TRUE(world.log.Contains(c.logged));
        if (c.loggedIn) {
            EXPECT_EQ(fake.userId, c.existingUser ? "old-user" : "new-user");
            EXPECT_TRUE(fake.linkHandler);
            // The configuration version is the first document asked for after sign-in. This test
            // provides none, so "config" itself is not read.
            EXPECT_EQ(fake.reads, Names{"config/data_version"});
        } else {
            // No document may be requested without a signed-in user.
            EXPECT_TRUE(fake.reads.empty());
        }
    }
}

// Three runs share one data folder. The first draws a seed from 1 to 9999 and stores it, and the
// later ones must find it again. The group is the seed modulo 2, so a seed of 4711 means group 1
// on every start.
TEST(BackendSignIn, TheTestGroupIsDrawnOnceAndKeptAcrossRuns) {
    testsupport::TempFolder data;
    std::int32_t seed = 0;
    for (int run = 0; run < 3; ++run) {
        ServiceWorld world(R"({"data_version": 1})", data.Path());
        auto& backend = world.AddBackend();
        world.fake->currentUser = platform::backend::User{"u"};
        // Another draw order each run: the stored seed must win over the random source.
        world.scene.random.Seed(1000 + run);
        world.Step(3);
        ASSERT_TRUE(backend.bInitialized);
        // Only the first run records the seed and checks its range; the others are compared with
        // it.
        if (run == 0) {
            seed = backend.default_seed;
            EXPECT_GE(seed, 1);
            EXPECT_LT(seed, 10000);
        }
        EXPECT_EQ(backend.default_seed, seed);
        EXPECT_EQ(backend.GetUserABGroup(), seed % 2);
        // The group goes to the backend as a user property in text form, "0" or "1".
        EXPECT_EQ(world.fake->properties["ab_group"], std::to_string(seed % 2));
        EXPECT_TRUE(world.log.Contains("[Zumora] ABGroup: " + std::to_string(seed % 2) +
                                       " [seed:" + std::to_string(seed) + "]"));
    }
    // Opens the preference file on its own after the runs have ended, which shows that the seed is
    // on disk under "ab_seed" and not just held in memory.
    engine::Preferences stored(data.Path() / engine::Application::kPreferencesFile);
    EXPECT_EQ(stored.GetInt("ab_seed"), seed);
}

TEST(BackendSignIn, AmazonBuildsSetNoGroupPropertyBeforeSignIn) {
    ServiceWorld world;
    game::BackendSystemSettings settings;
    settings.buildForAmazon = true;
    world.AddBackend(false, settings);
    // There is no current user and the sign-in fails, so this run never gets past the point where
    // the property may be set.
    world.fake->signIn.state = TaskState::Failed;
    world.Step(3);
    EXPECT_FALSE(world.fake->properties.contains("ab_group"));
}

// Wraps text as a finished read. The text is raw JSON, so a string value needs its own quotes:
// Doc("6") is a number, Doc("\"6\"") a text.
DocumentResult Doc(const std::string& json) { return {TaskState::Succeeded, json, ""}; }
// The error text is expected again in the log when the download is what fails.
DocumentResult Failed() { return {TaskState::Failed, "", "HTTP status 500"}; }

// The small version document is read first and decides whether "config" is read at all. With
// server version 6, a configuration in use at 5 is replaced, and one at 6 or 7 is kept. With no
// configuration, or one without a version, the download goes ahead. The server version must be a
// positive integer, also accepted as text; 0, 6.5, null or garbage end the check.
TEST(BackendConfigDownload, ServerVersionAgainstLocal) {
    const std::string serverConfig = R"({"data_version": 6, "from": "server"})";
    struct Case {
        const char* name;
        const char* shipped;  // the configuration in use (nullptr: none)
        DocumentResult version;
        DocumentResult config;
        // Kept apart from loaded, since a failed or damaged download is read but must not be used.
        bool downloads;  // the document "config" is read
        bool loaded;     // ... and becomes the one in use
        const char* logged;
    };
    const Case cases[] = {
        {"server newer", R"({"data_version": 5, "from": "shipped"})", Doc("6"), Doc(serverConfig), true, true,
         "A new configuration file is available (version 6)"},
        {"server equal", R"({"data_version": 6, "from": "shipped"})", Doc("6"), Doc(serverConfig), false, false,
         "Local configuration file is up to date"},
        {"server older", R"({"data_version": 7, "from": "shipped"})", Doc("6"), Doc(serverConfig), false, false,
         "Local configuration file is up to date"},
        {"no configuration in use", nullptr, Doc("6"), Doc(serverConfig), true, true, "Downloading the configuration"},
        {"local without version", R"({"from": "shipped"})", Doc("6"), Doc(serverConfig), true, true,
         "A new configuration file is available"},
        {"version as text", R"({"data_version": 5, "from": "shipped"})", Doc("\"6\""), Doc(serverConfig), true, true,
         "A new configuration file is available"},
        {"version not found", R"({"data_version": 5, "from": "shipped"})", Failed(), Doc(serverConfig), false, false,
         "Server configuration not found"},
        {"version unfinished",
         R"({"data_version": 5, "from": "shipped"})",
         {TaskState::Unfinished, "", ""},
         Doc(serverConfig),
         false,
         false,
         "Checking the configuration version"},
        {"version garbage", R"({"data_version": 5, "from": "shipped"})", Doc("<html>"), Doc(serverConfig), false, false,
         "is not a positive integer"},
        {"version zero", R"({"data_version": 5, "from": "shipped"})", Doc("0"), Doc(serverConfig), false, false,
         "is not a positive integer"},
        {"version null", R"({"data_version": 5, "from": "shipped"})", Doc("null"), Doc(serverConfig), false, false,
         "is not a positive integer"},
        {"version float", R"({"data_version": 5, "from": "shipped"})", Doc("6.5"), Doc(serverConfig), false, false,
         "is not a positive integer"},
        {"download fails", R"({"data_version": 5, "from": "shipped"})", Doc("6"), Failed(), true, false,
         "Configuration download failed: HTTP status 500"},
        {"download garbage", R"({"data_version": 5, "from": "shipped"})", Doc("6"), Doc("{\"data_version\": 6, "), true,
         false, "The downloaded configuration is not a JSON object"},
        {"download not an object", R"({"data_version": 5, "from": "shipped"})", Doc("6"), Doc("[6]"), true, false,
         "The downloaded configuration is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world(c.shipped);
        auto& backend = world.AddBackend();
        world.fake->currentUser = platform::backend::User{"u"};
        world.fake->documents["config/data_version"] = c.version;
        world.fake->documents["config"] = c.config;
        int raised = 0;
        // The event is static, so the subscription would outlast this row's world. The lambda
        // refers to this row's counter and is removed right after the frames.
        auto id = game::BackendSystem::onConfigurationLoaded.Subscribe([&] { ++raised; });
        world.Step(6);
        game::BackendSystem::onConfigurationLoaded.Unsubscribe(id);

        Names expectReads{"config/data_version"};
        if (c.downloads) expectReads.push_back("config");
        // The list is compared in full, which also catches a download that was not needed or a
        // document read twice.
        EXPECT_EQ(world.fake->reads, expectReads);
        EXPECT_EQ(backend.bConfigLoaded, c.loaded);
        EXPECT_EQ(raised, c.loaded ? 1 : 0);
        auto file = world.app.DataFolder() / game::BackendSystem::kLocalConfigFile;
        // No local file is written beforehand, so its presence means that a download was stored,
        // and a rejected one must leave nothing behind.
        EXPECT_EQ(std::filesystem::exists(file), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(backend.config_data["from"], "server");
            // What was stored is what the next start uses (one backend at a time).
            world.scene.Destroy(backend.GetObject());
            world.Step();
            // The second world opens the same data folder. Its backend cannot sign in or download,
            // so a "server" configuration there can only come from the stored file.
            ServiceWorld next(c.shipped, world.app.DataFolder());
            auto& again = next.AddBackend();
            next.fake->dependencies = DependencyStatus::Unavailable;
            next.Step();
            // A shipped copy without a version wins over any other (the check fails safe).
            bool shippedHasVersion =
                c.shipped && std::string_view(c.shipped).find("data_version") != std::string_view::npos;
            // Stored version 6 beats a shipped 5, so "server" is expected; the same holds when
            // nothing is shipped. The condition reads as (no shipped copy or it has a version),
            // then the choice between the two names.
            EXPECT_EQ(again.config_data["from"], !c.shipped || shippedHasVersion ? "server" : "shipped");
        } else if (c.shipped) {
            EXPECT_EQ(backend.config_data["from"], "shipped");
        }
        EXPECT_TRUE(world.log.Contains(c.logged));
    }
}

// Server version 3 with no configuration in use would normally lead to a download, as in the table
// above. Without a database root, the run must stop after the version read and leave the flag
// down.
TEST(BackendConfigDownload, WithoutADatabaseRootNothingIsDownloaded) {
    ServiceWorld world(nullptr);
    auto& backend = world.AddBackend();
    world.fake->currentUser = platform::backend::User{"u"};
    world.fake->hasRoot = false;
    world.fake->documents["config/data_version"] = Doc("3");
    world.Step(5);
    EXPECT_EQ(world.fake->reads, Names{"config/data_version"});
    EXPECT_FALSE(backend.bConfigLoaded);
}

// Versions 1, 2 and 9 put the local file in use first and then make the server's copy newer. When
// the write fails, memory and disk part ways: this run goes on with the download, and the file
// still holds the earlier configuration in full.
TEST(BackendConfigDownload, AFailedSaveKeepsThePreviousFileAndTheDownloadInUse) {
    ServiceWorld world(R"({"data_version": 1, "from": "shipped"})");
    world.WriteLocalConfig(R"({"data_version": 2, "from": "local"})");
    auto& backend = world.AddBackend();
    world.fake->currentUser = platform::backend::User{"u"};
    world.fake->documents["config/data_version"] = Doc("9");
    world.fake->documents["config"] = Doc(R"({"data_version": 9, "from": "server"})");
    // The fault hits only files named config.dat, so other writes, such as preferences, are
    // unaffected. It is set for the whole process, so it is cleared after the frames to keep it
    // out of later tests.
    engine::Files::SetWriteFaultForTests([](const std::filesystem::path& p) { return p.filename() == "config.dat"; });
    world.Step(5);
    engine::Files::SetWriteFaultForTests({});
    EXPECT_EQ(backend.config_data["from"], "server");
    EXPECT_TRUE(world.log.Contains(Level::Error, "Could not save the configuration"));
    auto text = engine::Files::ReadText(world.app.DataFolder() / "config.dat", 4096);
    ASSERT_TRUE(text);
    // Parsing the file shows more than its presence: a half-written one would fail here.
    EXPECT_EQ(nlohmann::json::parse(*text)["from"], "local");
}

// Server version 2 against 1 causes one download within the first five frames. A delivered link
// and five more frames follow, and nothing may be fetched again.
TEST(BackendConfigDownload, TheConfigurationIsFetchedAtMostOncePerRun) {
    ServiceWorld world(R"({"data_version": 1})");
    auto& backend = world.AddBackend();
    world.fake->currentUser = platform::backend::User{"u"};
    world.fake->documents["config/data_version"] = Doc("2");
    world.fake->documents["config"] = Doc(R"({"data_version": 2})");
    world.Step(5);
    ASSERT_TRUE(backend.bConfigLoaded);
    // A second sign-in completion (the SDK is allowed to call back twice) changes nothing.
    world.fake->DeliverLink("pellory-hair-salon://x");
    world.Step(5);
    // The full list is compared, so a second read of either document would fail, not just a second
    // download.
    EXPECT_EQ(world.fake->reads, (Names{"config/data_version", "config"}));
}

}  // namespace
