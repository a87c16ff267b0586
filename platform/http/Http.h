// Http: blocking GET and POST over libcurl, for worker threads (the HttpClient's,
// the event uploader's). Only http and https addresses are fetched (redirects
// too); TLS peers are verified; no cookies are kept; every request has a
// connect and a total time-out and a cap on the body it accepts. A request can
// be cancelled from another thread through `cancel`.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

struct Options {
    std::string userAgent = "PelloryHairSalon/1.0.0";
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

struct Response {
    // A 2xx answer received whole; otherwise `error` says what went wrong.
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

// Whether the address may be fetched: http:// or https:// with a host. Else
// false and, when given, `whyNot` says why.
bool IsAllowedUrl(std::string_view url, std::string* whyNot = nullptr);

// "PelloryHairSalon/VERSION (Linux)", the User-Agent every request sends.
std::string UserAgentFor(std::string_view version);

Response Get(const std::string& url, const Options& options, const std::atomic<bool>* cancel = nullptr);
// `headers` are whole header lines ("X-Batch-Id: 42").
Response Post(const std::string& url, std::string_view body, const std::vector<std::string>& headers,
              const Options& options, const std::atomic<bool>* cancel = nullptr);

}  // namespace platform::http
