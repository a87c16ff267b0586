// FileDownloader: fetches a file over HTTP and keeps it on the disk only when it
// arrived whole, within the size limit, and passed the caller's content check;
// it then replaces the old file atomically. Anything else leaves the old file
// as it was. The request runs on the HTTP client's worker, the check and the
// write on a worker of the downloader's own; completions run in Poll, on the
// thread that polls (the frame loop). Destroying it drops pending completions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/SerialWorker.h"
#include "platform/http/HttpClient.h"

namespace platform::http {

class FileDownloader {
public:
    struct Result {
        // The file was written; otherwise `error` says why not.
        bool ok = false;
        std::string error;
        // What was received, also when the check refused it.
        std::string body;
    };
    // Runs on the worker; returns why the bytes are not the file wanted, or "" to keep them.
    using Check = std::function<std::string(std::span<const std::uint8_t> bytes)>;
    using Completion = std::function<void(Result)>;

    explicit FileDownloader(Options options);
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // Never blocks. `check` may be empty: any whole answer is kept.
    void Download(std::string url, std::filesystem::path target, Check check, Completion done);
    // A GET whose answer is only handed back (Response.ok and .error as HttpClient's).
    void Fetch(std::string url, HttpClient::Completion done);
    // Runs the completions of what has finished; returns how many ran.
    int Poll();

private:
    struct Finished {
        Result result;
        Completion done;
    };

    std::mutex mutex_;
    std::vector<Finished> finished_;
    HttpClient client_;
    // Last: it runs its queued writes while the fields above still live.
    SerialWorker worker_;
};

}  // namespace platform::http
