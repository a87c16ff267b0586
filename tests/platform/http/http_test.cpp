/*
 * Checks the HTTP layer at three levels: the address filter, the blocking Get and Post, and the
 * HttpClient that hands out results in Poll. The server fixture offers routes that succeed, fail,
 * stall, send too much or redirect to a file, and records what the requests carried. The limits in
 * ShortOptions are set against those routes, so the numbers on the two sides belong together. The
 * client tests also pin down on which thread, in what order and whether at all a callback runs.
 */
#include "platform/http/Http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/http/HttpClient.h"
#include "support/LocalHttpServer.h"

namespace {

using platform::http::HttpClient;
using platform::http::IsAllowedUrl;
using platform::http::Options;
using platform::http::Response;
using testsupport::LocalHttpServer;

// The total time-out of 500 ms is shorter than the 1500 ms stall, and the cap of 1024 bytes is
// below the 4096 bytes of /huge.json. Changing one side without the other can make those cases
// pass for the wrong reason or not fail at all.
Options ShortOptions() {
    Options o;
    o.userAgent = platform::http::UserAgentFor("9.8.7");
    o.connectTimeout = std::chrono::milliseconds(1000);
    o.totalTimeout = std::chrono::milliseconds(500);
    o.maxBodyBytes = 1024;
    return o;
}

// Polls until every request has completed, for at most a few seconds.
void PollUntilDone(HttpClient& client) {
    // 500 rounds of 10 ms bound the wait to about five seconds, so a request that never completes
    // fails the test instead of hanging it.
    for (int i = 0; i < 500 && client.Outstanding() > 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    client.Poll();
}

TEST(HttpAddress, OnlyHttpAndHttpsWithAHostAreFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/config.json", true},
        {"https://example.org/a", true},
        {"HTTPS://example.org/a", true},
        {"file:///etc/passwd", false},
        {"ftp://example.org/x", false},
        {"gopher://example.org", false},
        {"http://", false},
        {"http:///path", false},
        {"example.org/config.json", false},
        {"http://exa mple.org/", false},
        {"http://example.org/\r\nHost: evil", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsAllowedUrl(c.url, &why), c.allowed) << c.url;
        // Each refusal must come with a reason. What the reason holds for an accepted address is
        // left open.
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

// The blocking call reports a refused address in the same Response as a failed transfer, so
// callers have one place to look for errors.
TEST(HttpAddress, RefusedSchemeFailsWithItsReasonAndNoTransfer) {
    Response r = platform::http::Get("file:///etc/hostname", ShortOptions());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("http"), std::string::npos);
    EXPECT_TRUE(r.body.empty());
}

// The handlers write into the members while the test thread is blocked in Get or Post, so the
// recorded values are to be read after the call has returned.
class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/doc.json", [this](const httplib::Request& req, httplib::Response& res) {
            userAgent = req.get_header_value("User-Agent");
            // Overwritten by each request, so after several it tells about the last one.
            cookieSent = req.has_header("Cookie");
            // Sent with every answer, so that a client which kept cookies would give itself away
            // on its next request.
            res.set_header("Set-Cookie", "tracker=1");
            res.set_content("{\"data_version\": 3}", "application/json");
        });
        server.server.Get("/fail.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.server.Get("/stall.json", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.server.Get("/huge.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.server.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            // The first address is allowed and the forbidden scheme appears only in the redirect,
            // so a check of the starting address alone wouldn't catch it.
            res.set_redirect("file:///etc/hostname");
        });
        server.server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            posted = req.body;
            batchHeader = req.get_header_value("X-Batch-Id");
            res.set_content("", "text/plain");
        });
        // Started last, once all the routes are registered, so no request can arrive before its
        // handler exists.
        server.Start();
    }
    LocalHttpServer server;
    std::string userAgent, posted, batchHeader;
    std::atomic<bool> cookieSent{false};
};

TEST_F(HttpServerTest, GetOutcomes) {
    struct Case {
        const char* path;
        bool ok;
        // 0 means the status isn't compared, as for a stall that ends before any answer.
        // /huge.json expects 200 together with a failure, because the status arrives before the
        // body outgrows the cap.
        long status;
        const char* errorHolds;
    };
    const Case cases[] = {
        {"/doc.json", true, 200, ""},
        {"/fail.json", false, 500, "500"},
        {"/missing.json", false, 404, "404"},
        {"/stall.json", false, 0, "timed out"},
        {"/huge.json", false, 200, "larger than"},
        {"/redirect-to-file", false, 0, ""},
    };
    for (const Case& c : cases) {
        Response r = platform::http::Get(server.BaseUrl() + c.path, ShortOptions());
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        if (c.status) {
            EXPECT_EQ(r.status, c.status) << c.path;
        }
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty()) << c.path;
        }
        EXPECT_NE(r.error.find(c.errorHolds), std::string::npos) << c.path << ": " << r.error;
    }
}

TEST_F(HttpServerTest, SendsTheGamesUserAgentAndKeepsNoCookies) {
    // Two requests are needed: the first receives the cookie, and the second is the one that could
    // send it back.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(platform::http::Get(server.BaseUrl() + "/doc.json", ShortOptions()).ok);
    EXPECT_EQ(userAgent, "PelloryHairSalon/9.8.7 (Linux)");
    EXPECT_FALSE(cookieSent);
}

TEST_F(HttpServerTest, PostSendsBodyAndHeaders) {
    // A header is passed as one "Name: value" line; the server sees the value b-17 under the name
    // X-Batch-Id.
    Response r =
        platform::http::Post(server.BaseUrl() + "/events", "{\"a\":1}\n", {"X-Batch-Id: b-17"}, ShortOptions());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(posted, "{\"a\":1}\n");
    EXPECT_EQ(batchHeader, "b-17");
}

TEST_F(HttpServerTest, ClientCompletesOnlyInPollOnThePollingThread) {
    HttpClient client(ShortOptions());
    std::thread::id polling = std::this_thread::get_id();
    std::vector<std::pair<std::string, bool>> done;
    // path is captured by value because the loop variable is gone by the time the callback runs in
    // Poll.
    for (const char* path : {"/doc.json", "/fail.json"})
        client.Get(server.BaseUrl() + path, [&, path](Response r) {
            EXPECT_EQ(std::this_thread::get_id(), polling);
            done.emplace_back(path, r.ok);
        });
    // This address is refused without any transfer, yet its callback must also wait for Poll and
    // take its turn as the third.
    client.Get("file:///etc/hostname", [&](Response r) { done.emplace_back("file", r.ok); });
    // Nothing runs before Poll, however long the requests take.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(done.empty());
    PollUntilDone(client);
    // Stops the test here if a result is missing, since the lines below index all three. They
    // expect the order in which the requests were made.
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[0], std::make_pair(std::string("/doc.json"), true));
    EXPECT_EQ(done[1], std::make_pair(std::string("/fail.json"), false));
    EXPECT_EQ(done[2], std::make_pair(std::string("file"), false));
}

// The long time-out rules out a normal expiry as the end of the transfer, so a quick finish has to
// come from the destructor. Poll is never called, and called is declared outside the block so that
// it can be examined once the client is gone.
TEST_F(HttpServerTest, DestroyingTheClientCancelsAStalledRequestWithoutCallingBack) {
    bool called = false;
    Options slow = ShortOptions();
    slow.totalTimeout = std::chrono::milliseconds(10000);
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client(slow);
        client.Get(server.BaseUrl() + "/stall.json", [&](Response) { called = true; });
        // Gives the request time to get under way; the handler sleeps for 1500 ms, so the client
        // is destroyed in the middle of the stall.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(called);
    // The stall is 1.5 s; a cancelled transfer ends well before the 10 s time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
