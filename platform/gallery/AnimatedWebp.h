// AnimatedWebp: an animated WebP picture built frame by frame (libwebp's
// animation encoder), for the gallery's time-lapses. Frames are RGBA, top row
// first, all of the size given at the start; each shows for its own duration.
// Rules a caller must know:
// - Add and Finish may run on a worker; one thread at a time uses an encoder.
// - A frame of the wrong size, or an encoder libwebp refused, is logged and
//   makes Finish give nothing: a half-made picture is never handed out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct WebPAnimEncoder;

namespace platform::gallery {

class AnimatedWebp {
public:
    // quality: 0 (smallest) to 100 (best), lossy.
    AnimatedWebp(int width, int height, float quality);
    ~AnimatedWebp();
    AnimatedWebp(const AnimatedWebp&) = delete;
    AnimatedWebp& operator=(const AnimatedWebp&) = delete;

    bool Add(std::span<const std::uint8_t> rgba, int durationMs);
    // The whole file, or nothing when a frame failed or there was none.
    std::vector<std::uint8_t> Finish();

private:
    WebPAnimEncoder* encoder_ = nullptr;
    int width_, height_;
    float quality_;
    int timestampMs_ = 0;
    int frames_ = 0;
    bool failed_ = false;
};

}  // namespace platform::gallery
