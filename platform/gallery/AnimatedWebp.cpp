/*
 * Feeds RGBA frames to libwebp's animation encoder and returns the finished file as bytes. The
 * constructor creates the encoder, Add puts in frames in display order, and Finish closes the
 * picture once. timestampMs_ carries the start time of the next frame from call to call. failed_
 * is a one-way latch: once it is set, Add returns false and Finish returns nothing.
 */
#include "platform/gallery/AnimatedWebp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include "engine/Log.h"

namespace platform::gallery {

AnimatedWebp::AnimatedWebp(int width, int height, float quality) : width_(width), height_(height), quality_(quality) {
    WebPAnimEncoderOptions options;
    if (width > 0 && height > 0 && WebPAnimEncoderOptionsInit(&options))
        encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_) {
        engine::Log::Warning("AnimatedWebp: no encoder for a {}x{} picture", width, height);
        failed_ = true;
    }
}

AnimatedWebp::~AnimatedWebp() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool AnimatedWebp::Add(std::span<const std::uint8_t> rgba, int durationMs) {
    if (failed_) return false;
    if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4 || durationMs <= 0) {
        engine::Log::Warning("AnimatedWebp: a frame of {} bytes for {} ms does not fit a {}x{} picture", rgba.size(),
                             durationMs, width_, height_);
        failed_ = true;
        return false;
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        failed_ = true;
        return false;
    }
    config.quality = quality_;
    picture.width = width_;
    picture.height = height_;
    picture.use_argb = 1;
    // libwebp takes start times, not durations: frames of 100 ms and 50 ms go in at 0 and 100, and
    // Finish closes the picture at 150. The import copies the pixels, so rgba need only last for
    // this call.
    bool ok = WebPPictureImportRGBA(&picture, rgba.data(), width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, timestampMs_, &config);
    if (!ok) engine::Log::Warning("AnimatedWebp: frame {} refused: {}", frames_, WebPAnimEncoderGetError(encoder_));
    WebPPictureFree(&picture);
    failed_ = !ok;
    timestampMs_ += durationMs;
    ++frames_;
    return ok;
}

std::vector<std::uint8_t> AnimatedWebp::Finish() {
    if (failed_ || frames_ == 0) return {};
    WebPData data;
    WebPDataInit(&data);
    std::vector<std::uint8_t> bytes;
    // The last frame's duration is the time of the closing, empty frame.
    if (WebPAnimEncoderAdd(encoder_, nullptr, timestampMs_, nullptr) && WebPAnimEncoderAssemble(encoder_, &data))
        bytes.assign(data.bytes, data.bytes + data.size);
    else
        engine::Log::Warning("AnimatedWebp: the picture could not be put together: {}",
                             WebPAnimEncoderGetError(encoder_));
    WebPDataClear(&data);
    // Set whatever the outcome: the encoder is spent, so a second Finish gives nothing and a later
    // Add is refused.
    failed_ = true;
    return bytes;
}

}  // namespace platform::gallery
