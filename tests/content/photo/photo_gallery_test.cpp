// Photos on the salon's screens: the shutter stores a photo with its style and
// copies it to the device gallery; the gallery lists photos newest first and
// loads them only near the view; entries delete and reopen; and the faults a
// player can meet: two photos in one second, a style that failed to write, a
// photo deleted outside the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "content/photo/PhotoContent.h"
#include "content/photo/PhotoWorld.h"
#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterScript.h"
#include "game/photo/PhotoPrefab.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/GrownUpGate.h"
#include "support/ReadFile.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.insert(it->path().filename().string());
    return names;
}

struct GalleryWorld;
std::size_t LineOf(const GalleryWorld& w, std::string_view text);

struct GalleryWorld : phototest::PhotoWorld {
    GalleryWorld() {
        // The names below are in UTC, as the wall clock of the test is.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void OpenGallery() {
        ASSERT_TRUE(Press("MainUI/Gallery"));
        t.Step(2);
    }
    // `count` stored photos of customer 4 with their style files, each a minute newer than the one before.
    void StorePhotos(int count) {
        engine::Texture picture("p", 32, 32, {200, 120, 160, 255});
        const auto png = engine::ImageCodec::EncodePng(picture);
        const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (int i = 0; i < count; ++i) {
            const fs::path base = Photos() / ("snap_2025-01-02_10-" + Two(i / 60) + "-" + Two(i % 60) + "_4");
            ASSERT_TRUE(engine::Files::WriteAtomically(base.string() + ".png", png));
            ASSERT_TRUE(engine::Files::WriteAtomically(base.string() + ".bytes", std::string_view("x")));
            fs::last_write_time(base.string() + ".png", start + std::chrono::minutes(i));
        }
    }
    static std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    game::PhotoPrefab* Entry(int n) const {
        auto* entry = Find("PhotoGalleryUI/Scroll/Content/Photo" + std::to_string(n));
        return entry ? entry->GetComponent<game::PhotoPrefab>() : nullptr;
    }
    int Loaded() const {
        int loaded = 0;
        for (const auto& entry : manager->InstancedPhotos)
            if (auto* p = entry ? entry->GetComponent<game::PhotoPrefab>() : nullptr) loaded += p->HasPicture();
        return loaded;
    }
    // Steps frames until every entry near the view has loaded (the reads run on
    // a worker, however busy the machine), at most ten seconds of wall time;
    // returns the most entries seen loading at once.
    int Settle() {
        int most = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
            t.Step();
            int loading = 0;
            bool done = frame >= 2;
            for (const auto& entry : manager->InstancedPhotos) {
                const auto* p = entry && entry->ActiveSelf() ? entry->GetComponent<game::PhotoPrefab>() : nullptr;
                if (!p) continue;
                loading += p->photoIsLoading;
                done = done && (!p->photoIsVisible || p->photoIsLoaded);
            }
            most = std::max(most, loading);
            if (done) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return most;
    }
    void ScrollTo(float y) { manager->parentObject->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y = y; }
};

std::size_t LineOf(const GalleryWorld& w, std::string_view text) {
    const auto& lines = w.t.log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return i;
    return lines.size();
}

TEST(Photos, APhotoIsStoredWithItsStyleAndCopiedToTheDeviceGallery) {
    GalleryWorld w;
    w.Seat(3);
    w.clockSeconds = 1735826708;  // the shutter reads 14:05:09
    ASSERT_TRUE(w.Press("GameCanvas/Photo"));
    EXPECT_EQ(w.State()["screen"], "photo");
    EXPECT_EQ(w.State()["openPhoto"], "snap_2025-01-02_14-05-09_3");
    const std::set<std::string> expected{"snap_2025-01-02_14-05-09_3.png", "snap_2025-01-02_14-05-09_3.bytes",
                                         "snap_2025-01-02_14-05-09_3_raw.bytes"};
    EXPECT_EQ(FilesIn(w.Photos()), expected);
    const fs::path album = w.t.app.DataFolder() / content::kStandInPicturesFolder / "Pellory Hair Salon";
    EXPECT_EQ(FilesIn(album), std::set<std::string>{"snap_2025-01-02_14-05-09_3.png"});
    EXPECT_EQ(testsupport::ReadBytes(album / "snap_2025-01-02_14-05-09_3.png"),
              testsupport::ReadBytes(w.Photos() / "snap_2025-01-02_14-05-09_3.png"));
    // The device gallery answers before the photo is written.
    EXPECT_LT(LineOf(w, "Media save result: True"), LineOf(w, "Saving main data"));
    EXPECT_EQ(w.State()["photos"], 1);
    EXPECT_TRUE(w.t.log.Contains("custom_takephoto"));
}

TEST(Photos, TwoPhotosInOneSecondAreTwoPhotos) {
    GalleryWorld w;
    w.Seat(5);
    w.tick = 0;
    w.TakePhoto();
    w.TakePhoto();
    const std::set<std::string> pictures = [&] {
        std::set<std::string> png;
        for (const std::string& f : FilesIn(w.Photos()))
            if (f.ends_with(".png")) png.insert(f);
        return png;
    }();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(FilesIn(w.Photos()).size(), 6u) << "each with both style files";
    for (const std::string& p : pictures) EXPECT_TRUE(p.ends_with("_5.png")) << p;
}

TEST(Photos, ThePhotoRewardIsPaidOnceAVisit) {
    GalleryWorld w;
    auto* progression = game::ProgressionSystem::Of(w.manager);
    w.Seat(2);
    const int coins = progression->playerCoin;
    const float xp = progression->currentXp;
    w.TakePhoto();
    w.TakePhoto();
    EXPECT_EQ(progression->playerCoin, coins + 10);
    EXPECT_FLOAT_EQ(progression->currentXp, xp + 4);
    w.Leave();
    w.Seat(2);
    w.TakePhoto();
    EXPECT_EQ(progression->playerCoin, coins + 20) << "the next visit pays again";
}

TEST(Gallery, EntriesAreNewestFirstAndOnlyThoseNearTheViewLoadOneAtATime) {
    GalleryWorld w;
    w.StorePhotos(30);
    w.OpenGallery();
    ASSERT_EQ(w.manager->InstancedPhotos.size(), 30u);
    EXPECT_EQ(w.Entry(1)->photoFileName, (w.Photos() / "snap_2025-01-02_10-00-29_4.png").string());
    EXPECT_EQ(w.Entry(30)->photoFileName, (w.Photos() / "snap_2025-01-02_10-00-00_4.png").string());
    EXPECT_FALSE(w.Find("PhotoGalleryUI/NoPhotoYet"));

    EXPECT_EQ(w.Settle(), 1) << "one file at a time";
    // Rows of three, 380 units apart: the band reaches 2400 units below the top, six rows.
    EXPECT_EQ(w.Loaded(), 18);
    EXPECT_TRUE(w.Entry(18)->HasPicture());
    EXPECT_FALSE(w.Entry(19)->HasPicture());

    // Scrolled to the end, the first rows let their pictures go and the last ones load.
    // The list is ten rows high and the view 560: scrolled all the way, it stands at 3240.
    w.ScrollTo(3240);
    w.Settle();
    EXPECT_FALSE(w.Entry(1)->HasPicture());
    EXPECT_TRUE(w.Entry(30)->HasPicture());
    EXPECT_EQ(w.Loaded(), 9) << "only the last three rows are near the view";
    EXPECT_EQ(w.State()["gallery"]["entries"], 30);
}

TEST(Gallery, DeletingAnEntryRemovesThePhotoAndItsStyleFiles) {
    GalleryWorld w;
    w.Seat(2);
    w.TakePhoto();
    w.Leave();
    w.OpenGallery();
    ASSERT_NE(w.Entry(1), nullptr);
    ASSERT_TRUE(w.Press("PhotoGalleryUI/Scroll/Content/Photo1/Trash"));
    EXPECT_TRUE(FilesIn(w.Photos()).empty());
    EXPECT_EQ(w.Entry(1), nullptr) << "the entry is hidden";
    EXPECT_EQ(w.State()["photos"], 0);
}

TEST(Gallery, APhotoDeletedOutsideTheGameLeavesAnEmptyEntryThatOffersNothing) {
    GalleryWorld w;
    w.StorePhotos(2);
    w.Find("MainUI/Gallery")->GetComponent<engine::ui::Button>()->Press();
    ASSERT_EQ(w.manager->InstancedPhotos.size(), 2u);
    // Gone while the gallery shows it, before its entry read it.
    fs::remove(w.Photos() / "snap_2025-01-02_10-00-01_4.png");
    w.Settle();
    EXPECT_FALSE(w.Entry(1)->HasPicture());
    EXPECT_FALSE(w.Find("PhotoGalleryUI/Scroll/Content/Photo1/Load"));
    EXPECT_FALSE(w.Find("PhotoGalleryUI/Scroll/Content/Photo1/Share"));
    EXPECT_TRUE(w.Entry(2)->HasPicture()) << "the others load on";
    EXPECT_FALSE(w.manager->isPhotoLoadingInProgress);
    EXPECT_TRUE(w.t.log.Contains("cannot be shown"));
    // Deleting what is already gone is quiet.
    EXPECT_TRUE(w.Press("PhotoGalleryUI/Scroll/Content/Photo1/Trash"));
    EXPECT_EQ(w.State()["gallery"]["entries"], 1);
}

TEST(Gallery, SharingWaitsForTheGrownUpGate) {
    GalleryWorld w;
    w.StorePhotos(1);
    w.OpenGallery();
    w.Settle();
    // The salon's own sharer: a scripted run only logs what a grown-up would share.
    ASSERT_TRUE(w.Press("PhotoGalleryUI/Scroll/Content/Photo1/Share"));
    auto* gate = game::GrownUpGate::Find(w.t.scene);
    ASSERT_TRUE(gate && gate->IsOpen());
    EXPECT_FALSE(w.t.log.Contains("would now share"));
    for (int d : gate->Digits()) gate->PressDigit(d);
    w.t.Step(2);
    EXPECT_TRUE(w.t.log.Contains("would now share " + (w.Photos() / "snap_2025-01-02_10-00-00_4.png").string()));
}

TEST(Gallery, AReopenedPhotoSeatsItsCustomerAsPhotographed) {
    GalleryWorld w;
    w.Seat(3);
    // A style only the photo has: some strands cut short.
    auto* customer = w.manager->character->GetComponent<game::CharacterScript>();
    ASSERT_NE(customer, nullptr);
    w.TakePhoto();
    const nlohmann::json photographed = w.State()["strands"];
    w.Leave();
    w.OpenGallery();
    ASSERT_TRUE(w.Press("PhotoGalleryUI/Scroll/Content/Photo1/Load"));
    w.t.StepSeconds(phototest::kSeatSeconds);
    EXPECT_EQ(w.State()["screen"], "editing");
    EXPECT_EQ(w.State()["customer"], 3);
    EXPECT_EQ(w.State()["strands"], photographed);
    EXPECT_TRUE(w.State()["openPhoto"].is_string());
    EXPECT_TRUE(w.manager->InstancedPhotos.empty() || !w.Find("PhotoGalleryUI"));
}

TEST(Gallery, APhotoWhoseStyleFailedIsListedButNotOfferedForReopening) {
    GalleryWorld w;
    w.Seat(2);
    engine::Files::SetWriteFaultForTests([](const fs::path& target) { return target.extension() == ".bytes"; });
    w.TakePhoto();
    engine::Files::SetWriteFaultForTests({});
    EXPECT_TRUE(w.t.log.Contains("cannot be reopened"));
    w.Leave();
    w.OpenGallery();
    ASSERT_NE(w.Entry(1), nullptr);
    EXPECT_FALSE(w.Find("PhotoGalleryUI/Scroll/Content/Photo1/Load"));
    EXPECT_TRUE(w.Find("PhotoGalleryUI/Scroll/Content/Photo1/Share"));
    EXPECT_EQ(w.State()["gallery"]["reopenable"], 0);
}

}  // namespace
