/*
 * Runs one blocking libcurl transfer per call. Get and Post differ only in what they pass to
 * Perform, which checks the address, sets up a fresh handle, runs it and turns the outcome into a
 * Response. During the transfer curl calls OnData and OnProgress on the same thread, and both
 * reach the call's state through a Transfer on Perform's stack. Calls share nothing but curl's
 * one-time global set-up, so several threads may be in here at once.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace platform::http {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit; exactly maxBytes is still
    // accepted. With a limit of 100 and 90 bytes held, a block of 10 fits and one of 11 ends the
    // transfer.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Any result but 0 makes curl abort. Curl calls this regularly even while no data arrives, so a
// cancel also ends a stalled transfer, though not instantly.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

// Global set-up is not thread-safe in every libcurl build, and the first requests may come from
// several workers together; call_once makes the others wait until it is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char holds for bytes
               // above 0x7f; hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

Response Perform(const std::string& url, const std::string_view* postBody, const std::vector<std::string>& headers,
                 const Options& options, const std::atomic<bool>* cancel) {
    Response response;
    std::string whyNot;
    if (!IsAllowedUrl(url, &whyNot)) {
        response.error = whyNot;
        return response;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = options.maxBodyBytes;
    transfer.cancel = cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsAllowedUrl sees only the first address. This option keeps a redirect from leading to
    // another scheme, such as file.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Worker threads: curl must not use signals for its time-outs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Curl leaves the progress callback uncalled unless NOPROGRESS is off; without this line
    // cancel would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    for (const std::string& header : headers) {
        // On failure the append returns null and leaves the old list as it was, still owned by
        // headerList.
        curl_slist* grown = curl_slist_append(headerList.get(), header.c_str());
        if (!grown) {
            response.error = "could not build the request headers";
            return response;
        }
        // The append returns the same head once the list has one, so a plain reset would free the
        // list it is about to keep.
        headerList.release();
        headerList.reset(grown);
    }
    if (headerList) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    if (postBody) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // Curl does not copy the body, so it must outlive the transfer. The size is given because
        // a string_view has no closing zero and may hold zeros inside.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }

    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested first, since curl itself reports an oversized answer only as a write error.
    if (transfer.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status > 299) {
        // The body is kept here so that the caller can read the server's explanation; the two
        // failures above leave it empty.
        response.error = "HTTP status " + std::to_string(response.status);
        response.body = std::move(transfer.body);
    } else {
        response.ok = true;
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace

bool IsAllowedUrl(std::string_view url, std::string* whyNot) {
    auto refuse = [&](std::string reason) {
        if (whyNot) *whyNot = std::move(reason);
        return false;
    };
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return refuse("only http and https addresses are fetched");
    if (url.size() == schemeLength || url[schemeLength] == '/') return refuse("the address names no host");
    for (char ch : url)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f)
            return refuse("the address holds a space or a control character");
    return true;
}

std::string UserAgentFor(std::string_view version) { return "PelloryHairSalon/" + std::string(version) + " (Linux)"; }

Response Get(const std::string& url, const Options& options, const std::atomic<bool>* cancel) {
    return Perform(url, nullptr, {}, options, cancel);
}

Response Post(const std::string& url, std::string_view body, const std::vector<std::string>& headers,
              const Options& options, const std::atomic<bool>* cancel) {
    // The pointer, not the length, makes this a POST, so an empty body does not turn it into a
    // GET.
    return Perform(url, &body, headers, options, cancel);
}

}  // namespace platform::http
