// TimeLapseExport: the makeover written into the picture gallery as an animated
// WebP: each step drawn as the photo camera sees it, one step a frame, scaled
// to at most kMaxWidth pixels wide; a worker encodes the frames as they come
// and writes the file, so the game plays on meanwhile.
// Rules a caller must know:
// - Call CaptureNext once a frame until Captured(); each call puts a step on the
//   customer for the picture and the current look back before it returns, so the
//   child never sees it.
// - A file over kMaxBytes is not written. Finished() then tells how it ended;
//   destroying the export waits for the worker.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/history/CustomerSnapshot.h"
#include "platform/SerialWorker.h"
#include "platform/gallery/PictureGallery.h"

namespace game {

class TimeLapseExport {
public:
    static constexpr int kMaxWidth = 640;
    static constexpr std::size_t kMaxBytes = 5 * 1024 * 1024;
    static constexpr float kQuality = 60;
    static constexpr int kLeastFrameMs = 20;

    TimeLapseExport(std::vector<CustomerSnapshot> steps, double seconds,
                    std::shared_ptr<platform::gallery::PictureGallery> gallery, std::string album,
                    std::string fileName);
    ~TimeLapseExport();

    void CaptureNext(CharacterScript& customer, const CustomerSnapshot& current, engine::RenderSystem& render,
                     engine::Camera& camera);
    bool Captured() const { return captured_ >= steps_.size(); }
    // From 0 (nothing done) to 1 (written or given up).
    float Progress() const;
    bool Finished() const;
    bool Succeeded() const;
    // Where the file went, once it was written.
    std::string StoredPath() const;

private:
    struct Shared;
    void Fail(const char* why);

    std::vector<CustomerSnapshot> steps_;
    std::size_t captured_ = 0;
    int frameMs_;
    std::shared_ptr<platform::gallery::PictureGallery> gallery_;
    std::string album_, fileName_;
    std::shared_ptr<Shared> shared_;
    // Last: destroyed first, so its queued jobs still find everything above.
    platform::SerialWorker worker_;
};

}  // namespace game
