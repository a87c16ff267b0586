/*
 * Downloads in two stages that both report through Poll. The HTTP client's completion runs inside
 * client_.Poll and hands a good answer to worker_, which checks and writes it and queues the
 * result in finished_. That queue, guarded by mutex_, is the only state the two threads share
 * here. A failed request skips the worker and completes at once, so downloads can complete out of
 * order.
 */
#include "platform/http/FileDownloader.h"

#include "engine/Files.h"

namespace platform::http {

FileDownloader::FileDownloader(Options options) : client_(std::move(options)) {}

FileDownloader::~FileDownloader() = default;

void FileDownloader::Fetch(std::string url, HttpClient::Completion done) {
    client_.Get(std::move(url), std::move(done));
}

void FileDownloader::Download(std::string url, std::filesystem::path target, Check check, Completion done) {
    client_.Get(std::move(url), [this, target = std::move(target), check = std::move(check),
                                 done = std::move(done)](Response response) mutable {
        if (!response.ok) {
            if (done) done({false, std::move(response.error), std::move(response.body)});
            return;
        }
        // Checking and writing may take a while (an image to decode, a disk to
        // flush): not on the frame loop.
        worker_.Post([this, target = std::move(target), check = std::move(check), done = std::move(done),
                      body = std::move(response.body)]() mutable {
            std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
            Result result;
            result.error = check ? check(bytes) : std::string();
            if (result.error.empty()) {
                result.ok = engine::Files::WriteAtomically(target, bytes);
                if (!result.ok) result.error = "could not write " + target.string();
            }
            // Only now may the body move: bytes points into it, and both the check and the write
            // read through that view.
            result.body = std::move(body);
            std::lock_guard lock(mutex_);
            finished_.push_back({std::move(result), std::move(done)});
        });
    });
}

int FileDownloader::Poll() {
    int ran = client_.Poll();
    // Taken out under the lock but run without it, so a completion may start another download and
    // the worker is not held up.
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (Finished& f : ready)
        if (f.done) f.done(std::move(f.result));
    return ran + static_cast<int>(ready.size());
}

}  // namespace platform::http
