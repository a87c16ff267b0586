/*
 * Runs the promotion downloads against a test server, from the version file to the data file and
 * on to the icons. The version file decides whether the data file is requested, and a good data
 * file replaces both the data in use and the stored copy. An icon must be on hand before its app
 * is offered, whether shipped, stored earlier or downloaded. Downloads finish over several steps,
 * so the tests wait for a log message before they check the outcome.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "support/ReadFile.h"

namespace {

using promotest::App;
using promotest::PngBytes;
using promotest::PromoWorld;

const std::string kLocal = R"({"data_version": 1, "com.old": )" + App("old.png") + "}";
const std::string kServed = R"({"data_version": 2, "com.new": )" + App("new.png") + "}";

// A world whose stored data is kLocal (icon shipped) and whose server offers kServed.
struct Updating : PromoWorld {
    // Changes the number in the version file alone; the data file it points to says 2 whatever is
    // passed.
    explicit Updating(int serverVersion = 2) {
        Store(kLocal);
        ShipSprite("old");
        // Both icons are shipped, so no icon download mixes its messages with those of the data
        // file.
        ShipSprite("new");
        Serve("/version.json", R"({"data_version": )" + std::to_string(serverVersion) + R"(, "data_pool": ")" +
                                   Url("/data.json") + "\"}");
        Serve("/data.json", Served(kServed));
    }
    std::string StoredText() { return testsupport::ReadText(data.Path() / game::CrossPromo::kLocalFile).value(); }
};

TEST(CrossPromoDownload, TheDataFileIsFetchedOnlyForANewerVersion) {
    // The local version is 1, so a server at 0 or 1 has nothing newer; 2 is the first number that
    // leads to a request.
    for (int server : {0, 1}) {
        Updating w(server);
        auto& promo = w.Wake(w.Url("/version.json"));
        // Waiting for the verdict matters: before it, a request count of zero would prove nothing.
        ASSERT_TRUE(w.StepUntilLogged("CrossPromo: Data version uptodate! [1]")) << server;
        EXPECT_EQ(w.Requests("/data.json"), 0) << server;
        EXPECT_EQ(promo.sCurrentKey, "com.old");
    }
    Updating w(2);
    auto& promo = w.Wake(w.Url("/version.json"));
    ASSERT_TRUE(w.StepUntilLogged("promotion data stored"));
    EXPECT_TRUE(w.Logged("CrossPromo: New version available. [Server:2] [Local:1]"));
    EXPECT_EQ(promo.sCurrentKey, "com.new");
    // The file on the device is the served text itself, not a rewritten form of the parsed
    // document.
    EXPECT_EQ(w.StoredText(), w.Served(kServed));
}

// Whatever is wrong with the answer, the data in use and the stored file stay.
TEST(CrossPromoDownload, ARefusedDataFileLeavesTheStoredData) {
    struct Case {
        const char* name;
        std::string body;  // empty: not served at all
    };
    // The first body is well-formed and carries the newer version 2, but its million-odd padding
    // characters put it over the size limit. The others fail by not parsing, by not being an
    // object, or by not being served.
    const Case cases[] = {
        {"over a megabyte", R"({"data_version": 2, "pad": ")" + std::string(1024 * 1024, 'x') + "\"}"},
        {"not JSON", "<html>maintenance</html>"},
        {"not an object", "[1, 2, 3]"},
        {"missing", ""},
    };
    for (const Case& c : cases) {
        Updating w;
        // The constructor already serves a good data file, so it has to be removed to play a
        // missing one.
        if (c.body.empty())
            w.files.erase("/data.json");
        else
            w.Serve("/data.json", c.body);
        auto& promo = w.Wake(w.Url("/version.json"));
        ASSERT_TRUE(w.StepUntilLogged("CrossPromo: A www error occurred during file loading: ")) << c.name;
        EXPECT_EQ(promo.sCurrentKey, "com.old") << c.name;
        // The comparison goes through Served because that is the form in which Store left the text
        // on the device.
        EXPECT_EQ(w.StoredText(), w.Served(kLocal)) << c.name;
    }
}

TEST(CrossPromoDownload, AVersionFileOfTheWrongShapeKeepsTheData) {
    // An answer is usable when it is an object with a numeric version and a text address. These
    // break that in turn: unparsable text, both fields of the wrong type, no version, no address,
    // and an array.
    for (const char* version : {"not json", R"({"data_version": "2", "data_pool": 5})", R"({"data_pool": "x"})",
                                R"({"data_version": 2})", "[2]"}) {
        Updating w;
        w.Serve("/version.json", version);
        w.Wake(w.Url("/version.json"));
        ASSERT_TRUE(w.StepUntilLogged("the data is kept")) << version;
        EXPECT_EQ(w.Requests("/data.json"), 0) << version;
    }
}

TEST(CrossPromoDownload, AnAppSwitchedOffInTheDownloadIsNotPromotedInThisRun) {
    Updating w;
    // The switched-off app comes first and names an icon that is on hand, so its flag is the one
    // thing that keeps it out.
    w.Serve("/data.json",
            w.Served(R"({"data_version": 2, "com.off": {"enabled_android": false, "icon_filename": "new.png"},
                                       "com.new": )" +
                     App("new.png") + "}"));
    auto& promo = w.Wake(w.Url("/version.json"));
    ASSERT_TRUE(w.StepUntilLogged("promotion data stored"));
    EXPECT_FALSE(promo.promo_data.contains("com.off"));
    EXPECT_EQ(promo.sCurrentKey, "com.new");
}

TEST(CrossPromoDownload, WithoutAnAddressNothingIsAsked) {
    // The server does offer newer data here, so the zero requests come from the missing address
    // and not from an up-to-date version.
    Updating w;
    auto& promo = w.Wake();
    w.scene.Step(PromoWorld::kFrame);
    EXPECT_TRUE(w.Logged("no data address is set"));
    EXPECT_EQ(w.Requests("/version.json"), 0);
    EXPECT_EQ(promo.sCurrentKey, "com.old");
}

// One app whose icon the server holds (or not): is the promotion offered, and what is on the disk?
TEST(CrossPromoIcons, AnIconIsKeptOnlyWhenItIsAWholeImage) {
    struct Case {
        const char* name;
        std::optional<std::string> body;
        bool available;
    };
    // The broken body starts with PNG signature bytes but holds no image. The last one is a whole
    // image followed by two megabytes of zeros, so it is refused for its size.
    const Case cases[] = {
        {"good", PngBytes(), true},
        {"missing", std::nullopt, false},
        {"broken", std::string("\x89PNG but not really"), false},
        {"over two megabytes", PngBytes() + std::string(2 * 1024 * 1024, '\0'), false},
    };
    for (const Case& c : cases) {
        PromoWorld w;
        w.Ship(R"({"data_version": 1, "com.a": )" + App("a.png") + "}");
        if (c.body) w.Serve("/icons/a.png", *c.body);
        auto& promo = w.Wake();
        EXPECT_FALSE(promo.IsAvailable()) << c.name << ": offered while its icon is on its way";
        // Success and failure log different messages; either one ends the wait, and the checks
        // below tell them apart.
        ASSERT_TRUE(w.StepUntil([&] { return w.Logged("icon a.png stored") || w.Logged("www error"); })) << c.name;
        EXPECT_EQ(promo.IsAvailable(), c.available) << c.name;
        EXPECT_EQ(std::filesystem::exists(promo.IconPath("a.png")), c.available) << c.name;
        // LoadIcon reports whether it could fill the image; on failure the sprite stays empty.
        engine::ui::Image image;
        EXPECT_EQ(promo.LoadIcon(image), c.available) << c.name;
        EXPECT_EQ(image.sprite != nullptr, c.available) << c.name;
    }
}

TEST(CrossPromoIcons, ShippedAndStoredIconsAreNotDownloaded) {
    PromoWorld w;
    w.Ship(R"({"data_version": 1, "com.a": )" + App("a.png") + R"(, "com.b": )" + App("b.jpg") + "}");
    w.ShipSprite("a");
    // One icon comes with the game and the other lies in the download folder, which covers both
    // ways to avoid a request.
    ASSERT_TRUE(engine::Files::WriteAtomically(w.data.Path() / "crosspromo" / "b.jpg", std::string_view(PngBytes())));
    auto& promo = w.Wake();
    EXPECT_EQ(promo.sCurrentKey, "com.b");
    EXPECT_TRUE(promo.IsAvailable());
    // Moves the rotation from com.b to com.a, so the second icon's source is tested as well.
    promo.PreloadNext();
    EXPECT_EQ(promo.sCurrentKey, "com.a");
    EXPECT_TRUE(promo.IsAvailable());
    w.scene.Step(PromoWorld::kFrame);
    EXPECT_TRUE(w.Logged("icon a.png is shipped with the game"));
    EXPECT_TRUE(w.Logged("icon b.jpg is on the device"));
    // Counts cannot be negative, so a sum of zero means that neither icon was requested.
    EXPECT_EQ(w.Requests("/icons/a.png") + w.Requests("/icons/b.jpg"), 0);
}

TEST(CrossPromoIcons, AHostileIconNameStaysInsideTheIconFolder) {
    PromoWorld w;
    // The name is reduced to evil.png before it becomes a path. Taken literally from the
    // crosspromo folder, "../../" would lead to the parent of the data folder, which is one of the
    // places checked below. The link names a different file, so the stored name comes from
    // icon_filename.
    w.Ship(R"({"data_version": 1, "com.a": {"enabled_android": true, "icon_filename": "../../evil.png",
               "icon_link": "ICONS/a.png"}})");
    w.Serve("/icons/a.png", PngBytes());
    auto& promo = w.Wake();
    ASSERT_TRUE(w.StepUntilLogged("icon evil.png stored"));
    EXPECT_TRUE(std::filesystem::exists(w.data.Path() / "crosspromo" / "evil.png"));
    EXPECT_FALSE(std::filesystem::exists(w.data.Path().parent_path() / "evil.png"));
    EXPECT_FALSE(std::filesystem::exists(w.data.Path() / "evil.png"));
    EXPECT_TRUE(promo.IsAvailable());
}

// The icon of an app the rotation has left behind does not make the next app look ready.
TEST(CrossPromoIcons, ALateIconOfThePreviousAppLeavesTheCurrentOneWaiting) {
    PromoWorld w;
    w.Ship(R"({"data_version": 1, "com.a": )" + App("a.png") + R"(, "com.b": )" + App("b.png") + "}");
    w.Serve("/icons/b.png", PngBytes());
    auto& promo = w.Wake();
    ASSERT_EQ(promo.sCurrentKey, "com.b");
    promo.PreloadNext();  // b's icon is still on its way; a's is not on the server
    ASSERT_EQ(promo.sCurrentKey, "com.a");
    // Both downloads must have ended, b's with a file and a's with an error. Otherwise the
    // promotion could be unavailable merely because something was still on its way.
    ASSERT_TRUE(w.StepUntil([&] { return w.Logged("icon b.png stored") && w.Logged("www error"); }));
    EXPECT_FALSE(promo.IsAvailable());
}

}  // namespace
