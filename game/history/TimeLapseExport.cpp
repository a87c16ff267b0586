/*
 * Turns a list of snapshots into an animated picture on two threads. The calling thread restores,
 * renders and shrinks one step per CaptureNext, then posts the pixels to the worker, which feeds
 * the encoder and, after the last frame, saves the file. Results come back through Shared, which
 * the getters read.
 */
#include "game/history/TimeLapseExport.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/gallery/AnimatedWebp.h"

namespace game {

// Each job holds its own reference to this block. The flags and the counter are atomic for
// polling; the path is a string, so it needs the mutex.
struct TimeLapseExport::Shared {
    std::unique_ptr<platform::gallery::AnimatedWebp> encoder;
    std::atomic<std::size_t> encoded{0};
    std::atomic<bool> finished{false}, ok{false};
    mutable std::mutex mutex;
    std::string storedPath;
};

namespace {

// The picture top row first, RGBA, each pixel the mean of a factor x factor block.
std::vector<std::uint8_t> Shrunk(const engine::Texture& picture, int factor, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const int area = factor * factor;
    // At height 1000 and factor 2, output row 0 averages texture rows 998 and 999. Rows and
    // columns that do not fill a block are left out.
    for (int y = 0; y < height; ++y) {
        // Texture rows start at the bottom.
        const int top = picture.Height() - (y + 1) * factor;
        for (int x = 0; x < width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Color32 c = picture.GetPixel(x * factor + dx, top + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            std::uint8_t* out = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(sum[k] / area);
        }
    }
    return rgba;
}

}  // namespace

// 200 steps in 2 seconds would give 10 ms a frame, which is raised to 20. The divisor is at least
// 1 because an empty list only fails in the body.
TimeLapseExport::TimeLapseExport(std::vector<CustomerSnapshot> steps, double seconds,
                                 std::shared_ptr<platform::gallery::PictureGallery> gallery, std::string album,
                                 std::string fileName)
    : steps_(std::move(steps)),
      frameMs_(std::max(kLeastFrameMs, static_cast<int>(seconds * 1000 /
                                                        static_cast<double>(std::max<std::size_t>(steps_.size(), 1))))),
      gallery_(std::move(gallery)),
      album_(std::move(album)),
      fileName_(std::move(fileName)),
      shared_(std::make_shared<Shared>()) {
    if (steps_.empty()) Fail("there is no step to show");
}

TimeLapseExport::~TimeLapseExport() = default;

// Marking every step captured makes later CaptureNext calls return at once. The finished flag goes
// through the queue to follow frames already posted; ok stays false.
void TimeLapseExport::Fail(const char* why) {
    engine::Log::Warning("TimeLapse: {} is not written: {}", fileName_, why);
    captured_ = steps_.size();
    worker_.Post([shared = shared_] { shared->finished = true; });
}

float TimeLapseExport::Progress() const {
    if (shared_->finished || steps_.empty()) return 1;
    // Drawing and encoding each take half of the way.
    const double done = static_cast<double>(captured_ + shared_->encoded);
    // With 10 steps, 6 captured and 4 encoded, this gives 10 / 20 = 0.5.
    return static_cast<float>(done / (2.0 * static_cast<double>(steps_.size())));
}

bool TimeLapseExport::Finished() const { return shared_->finished; }
bool TimeLapseExport::Succeeded() const { return shared_->ok; }

std::string TimeLapseExport::StoredPath() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->storedPath;
}

void TimeLapseExport::CaptureNext(CharacterScript& customer, const CustomerSnapshot& current,
                                  engine::RenderSystem& render, engine::Camera& camera) {
    if (Captured()) return;
    steps_[captured_].Restore(customer);
    render.RenderCamera(camera);
    // Comes before the picture is checked, so the failure return below also leaves the customer
    // with the current look.
    current.Restore(customer);
    const engine::Texture* picture = camera.targetTexture.get();
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        Fail("the photo camera drew nothing");
        return;
    }
    // Rounds up so the result fits: 1080 gives factor 2 and width 540, while 640 gives 1.
    const int factor = (picture->Width() + kMaxWidth - 1) / kMaxWidth;
    const int width = picture->Width() / factor, height = picture->Height() / factor;
    if (!shared_->encoder)
        shared_->encoder = std::make_unique<platform::gallery::AnimatedWebp>(width, height, kQuality);
    // The snapshot of a step is no longer needed once drawn.
    steps_[captured_] = {};
    ++captured_;
    // The shrinking runs here, before the post, so the worker owns its pixels and the camera can
    // draw the next step.
    worker_.Post([shared = shared_, frame = Shrunk(*picture, factor, width, height), ms = frameMs_] {
        shared->encoder->Add(frame, ms);
        ++shared->encoded;
    });
    if (!Captured()) return;
    worker_.Post([shared = shared_, gallery = gallery_, album = album_, name = fileName_] {
        const std::vector<std::uint8_t> bytes = shared->encoder->Finish();
        if (bytes.empty() || bytes.size() > kMaxBytes) {
            engine::Log::Warning("TimeLapse: {} is not written ({} bytes, at most {})", name, bytes.size(), kMaxBytes);
        } else if (!gallery) {
            engine::Log::Warning("TimeLapse: no picture gallery to write {} into", name);
        } else {
            gallery->Save(bytes, album, name, [&shared](bool success, const std::string& stored) {
                std::lock_guard lock(shared->mutex);
                shared->storedPath = stored;
                shared->ok = success;
            });
            engine::Log::Info("TimeLapse: {} ({} bytes) {}", name, bytes.size(),
                              shared->ok ? "is in the gallery" : "could not be written");
        }
        // Set on every branch, so a file that is empty, too large or without a gallery still ends
        // the export, with ok false.
        shared->finished = true;
    });
}

}  // namespace game
