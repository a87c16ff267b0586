// Playing headless scripts: pointer and key input reach the game, targets by
// name, screenshots, and the stop on a missing object.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/HeadlessRunner.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ReadFile.h"
#include "support/TestScene.h"

using engine::HeadlessRunner;
using engine::HeadlessScript;
using engine::Vector2;

namespace {

// Writes down what the game saw of the pointer and the back key, frame by frame.
struct InputRecorder : engine::Component {
    // Entries come in the order the checks in Update run: within one frame a press is written
    // before a release, and the back key last. Pointer moves leave no entry, so a drag shows up as
    // just its two ends.
    std::vector<std::string> seen;
    // The queries report changes, not held states, so a button kept down over many frames adds one
    // line. A press and its release land as two lines at the positions the pointer had in their
    // own frames.
    void Update() override {
        const engine::Input& in = GetApp().input;
        Vector2 p(in.MousePosition());
        if (in.GetMouseButtonDown(0)) seen.push_back("down " + Where(p));
        if (in.GetMouseButtonUp(0)) seen.push_back("up " + Where(p));
        if (in.GetKeyDown(engine::KeyCode::Escape)) seen.push_back("back");
    }
    // The cast drops the fraction instead of rounding, so a position of 711.9 would be written as
    // 711. The tests use targets that come out at whole pixels.
    static std::string Where(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// A script that does not parse fails the test here with the parser's message, and the caller then
// gets an empty script. That way Run still has something valid to work on, and the optional is
// never read while empty.
HeadlessScript Parse(const char* text) {
    engine::ScriptError error;
    auto script = HeadlessScript::Parse(text, error);
    EXPECT_TRUE(script) << error.ToString();
    return script.value_or(HeadlessScript{});
}

struct HeadlessRunnerFixture : ::testing::Test {
    testsupport::TestScene t;
    // Points into an object owned by the scene in t, so it is good for as long as the fixture
    // lives. SetUp fills it before each test body.
    InputRecorder* recorder = nullptr;
    void SetUp() override {
        // The size fixes the numbers expected below. Script points count y from the top and the
        // input counts it from the bottom, so a script y becomes 720 - y.
        t.app.screenWidth = 1280;
        t.app.screenHeight = 720;
        recorder = &t.scene.CreateObject("recorder").AddComponent<InputRecorder>();
    }
};

TEST_F(HeadlessRunnerFixture, PointsAreWindowPixelsFromTheTopLeft) {
    // The runner gets the scene, the frames per second, the render system and the folder its files
    // go below. Pointer scripts draw nothing, so a null render system is enough here.
    HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path());
    EXPECT_EQ(runner.Run(Parse("tap 100,20\nkey back\n")), 0);
    // The tap is 20 pixels from the top, which the game sees as 720 - 20 = 700. Press and release
    // are recorded apart, followed by the key.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down 100,700", "up 100,700", "back"}));
}

TEST_F(HeadlessRunnerFixture, DragMovesInAStraightLineOverItsSeconds) {
    HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path());
    // Taken as a starting value, so the check below counts just the frames the drag used.
    int frames = t.scene.time.frameCount;
    EXPECT_EQ(runner.Run(Parse("drag 0,720 600,120 0.5\n")), 0);
    EXPECT_EQ(t.scene.time.frameCount - frames, 1 + 30 + 1);  // press, 30 moves, release
    // Script y 720 is the bottom edge, so the press is at 0,0; script y 120 becomes 600. The 30
    // moves change no button and leave no line, and the release comes at the end point.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down 0,0", "up 600,600"}));
}

TEST_F(HeadlessRunnerFixture, ObjectTargetsAreUiCentresOrWhereTheMainCameraSeesThem) {
    auto& camObject = t.scene.CreateObject("Main Camera");
    // The tag is what makes this the main camera. World objects such as Head need it to be turned
    // into a screen point; a canvas child is found through its rectangle.
    camObject.tag = engine::Camera::kMainCameraTag;
    camObject.transform.SetPosition({0, 0, -10});
    camObject.AddComponent<engine::Camera>();  // orthographic size 5: 10 units over 720 pixels
    auto& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    // A button whose centre is at (300, 200) from the bottom left.
    auto& play = t.scene.CreateObject("Play", &canvas.transform).AddComponent<engine::ui::RectTransform>();
    // With anchors and pivot at zero, anchoredPosition is the bottom left corner of the button.
    // Its centre is then 250 + 100/2 = 300 across and 175 + 50/2 = 200 up.
    play.anchorMin = play.anchorMax = play.pivot = {0, 0};
    play.anchoredPosition = {250, 175};
    play.sizeDelta = {100, 50};
    auto& head = t.scene.CreateObject("Head");
    // At 720 / 10 = 72 pixels a unit, counted from the screen centre 640,360, this lands at 640 +
    // 72 = 712 and 360 + 2.5 * 72 = 540.
    head.transform.SetPosition({1, 2.5f, 0});

    HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path());
    EXPECT_EQ(runner.Run(Parse("tap @Canvas/Play\ntap @Head\n")), 0);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down 300,200", "up 300,200", "down 712,540", "up 712,540"}));
}

TEST_F(HeadlessRunnerFixture, AMissingObjectStopsTheRunWithStatusTwo) {
    HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path());
    EXPECT_EQ(runner.Run(Parse("wait 0.1\ntap @Canvas/Nothing\nwait 5\n")), HeadlessRunner::kMissingObject);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "line 2: no active object '@Canvas/Nothing'"));
    EXPECT_EQ(t.scene.time.frameCount, 6);  // the waits after the error never ran
    // The target is looked up before any button goes down, so a failed tap leaves the game without
    // a stray press.
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(HeadlessRunnerFixture, ScreenshotsAreWrittenBelowTheirFolder) {
    auto backend = engine::SdlRenderBackend::Headless(64, 32);
    // Stops the test before the backend is dereferenced below.
    ASSERT_TRUE(backend);
    auto& render = t.scene.AddSystem<engine::RenderSystem>(*backend);
    auto& cam = t.scene.CreateObject("cam").AddComponent<engine::Camera>();
    // Nothing else is drawn, so a pixel of the picture shows this red if the frame was really
    // rendered and read back.
    cam.backgroundColor = engine::Color{1, 0, 0, 1};
    // The test creates neither shots nor the menu folder named in the script. Reading the file
    // back below therefore also shows that the runner makes the folders it needs.
    HeadlessRunner runner(t.scene, 60, &render, t.data.Path() / "shots");
    EXPECT_EQ(runner.Run(Parse("screenshot menu/first.png\nquit\nwait 1\n")), 0);
    auto bytes = testsupport::ReadBytes(t.data.Path() / "shots" / "menu" / "first.png");
    ASSERT_TRUE(bytes);
    auto image = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(image);
    // The width is that of the backend, 64, and not the 1280 the fixture sets for the app.
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->GetPixel(10, 10), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.scene.time.frameCount, 0);  // quit ends the script
}

TEST_F(HeadlessRunnerFixture, StateFilesHoldTheSnapshotAsItIsWhenTheCommandRuns) {
    HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path() / "shots");
    // The function is called anew for each state command, which is why the two files hold
    // different frame counts. The byte \xff in the name is not valid UTF-8 on purpose.
    runner.SetSnapshot([this] { return nlohmann::json{{"frame", t.scene.time.frameCount}, {"name", "Zo\xff"}}; });
    EXPECT_EQ(runner.Run(Parse("state first.json\nwait 0.5\nstate later/second.json\n")), 0);
    auto first = testsupport::ReadText(t.data.Path() / "shots" / "first.json");
    auto second = testsupport::ReadText(t.data.Path() / "shots" / "later" / "second.json");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(nlohmann::json::parse(*first)["frame"], 0);
    // The wait between the two commands is 0.5 * 60 = 30 frames; writing a state file takes no
    // frame of its own.
    EXPECT_EQ(nlohmann::json::parse(*second)["frame"], 30);
    EXPECT_NE(first->find("\n  \"frame\": 0"), std::string::npos) << "pretty, one field a line: " << *first;
    // A name that is not UTF-8 is written with a replacement, not dropped with the file.
    EXPECT_EQ(nlohmann::json::parse(*first)["name"], "Zo\xEF\xBF\xBD");
}

TEST_F(HeadlessRunnerFixture, AStateThatCannotBeWrittenStopsTheRunWithStatusTwo) {
    // A plain file takes the name the second case needs for a folder, so blocker/a.json cannot be
    // created.
    ASSERT_TRUE(engine::Files::WriteAtomically(t.data.Path() / "blocker", std::string_view("x")));
    struct Case {
        const char* what;
        // When false, the runner is left without a snapshot function and the state command has
        // nothing to write.
        bool withSnapshot;
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"no snapshot from the game", false, "state a.json\nwait 1\n", "line 1: the state file a.json"},
        {"a file in the way of its folder", true, "wait 0.1\nstate blocker/a.json\nwait 1\n",
         "line 2: the state file blocker/a.json"},
    };
    for (const auto& c : cases) {
        // Both cases share one scene, whose frame count keeps growing. Each case therefore
        // measures from its own start, while the runner is new so that Failure belongs to this
        // case.
        HeadlessRunner runner(t.scene, 60, nullptr, t.data.Path());
        // An empty object is valid JSON, which leaves the path as the one thing that can fail.
        if (c.withSnapshot) runner.SetSnapshot([] { return nlohmann::json::object(); });
        const int frames = t.scene.time.frameCount;
        EXPECT_EQ(runner.Run(Parse(c.script)), HeadlessRunner::kStateFailed) << c.what;
        EXPECT_NE(runner.Failure().find(c.says), std::string::npos) << c.what << ": " << runner.Failure();
        // The closing wait 1 would take 60 frames by itself. The second case has used just the 6
        // of its wait 0.1 when it stops.
        EXPECT_LT(t.scene.time.frameCount - frames, 60) << c.what << ": the wait after the error never ran";
    }
    // The failed write must leave the file that was in the way as it was.
    EXPECT_EQ(testsupport::ReadText(t.data.Path() / "blocker"), "x");
}

TEST_F(HeadlessRunnerFixture, ListsActiveObjectsWithWhereTheyAreAndWhetherTheyTakeThePointer) {
    auto& camObject = t.scene.CreateObject("Main Camera");
    camObject.tag = engine::Camera::kMainCameraTag;
    camObject.transform.SetPosition({0, 0, -10});
    camObject.AddComponent<engine::Camera>();
    auto& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    // Rectangles from the bottom left: the list gives them from the top left.
    auto place = [&](const char* name, Vector2 at, bool active) -> engine::SceneObject& {
        auto& object = t.scene.CreateObject(name, &canvas.transform);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = {100, 50};
        object.SetActive(active);
        return object;
    };
    place("Play", {250, 175}, true).AddComponent<engine::ui::Button>();
    // An image takes the pointer unless raycastTarget is off, so Label is listed with a dash and
    // Hit, left at the default, with pointer.
    place("Label", {0, 0}, true).AddComponent<engine::ui::Image>().raycastTarget = false;
    place("Hit", {10, 20}, true).AddComponent<engine::ui::Image>();
    auto& offButton = place("Off", {0, 0}, true).AddComponent<engine::ui::Button>();
    // A disabled button stays in the list, as its object is still active, but no longer counts as
    // taking the pointer. Hidden is inactive itself and is left out altogether.
    offButton.SetEnabled(false);
    place("Hidden", {0, 0}, false).AddComponent<engine::ui::Button>();
    auto& head = t.scene.CreateObject("Head");
    head.transform.SetPosition({1, 2.5f, 0});
    // Hat is never moved from its parent, so it is listed at the same point as Head.
    t.scene.CreateObject("Hat", &head.transform);
    t.Step();

    auto lines = HeadlessRunner::ListObjects(t.scene);
    // The fields are path, place and pointer, parted by tabs. A rectangle's top is 720 - y -
    // height: Play gives 720 - 175 - 50 = 495 and Hit 720 - 20 - 50 = 650. Head is 540 from the
    // bottom, so 180 from the top.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "@recorder\tpoint 640,360\t-",
                         "@Main Camera\tpoint 640,360\t-",
                         "@Canvas\trect 0,0 1280x720\t-",
                         "@Canvas/Play\trect 250,495 100x50\tpointer",
                         "@Canvas/Label\trect 0,670 100x50\t-",
                         "@Canvas/Hit\trect 10,650 100x50\tpointer",
                         "@Canvas/Off\trect 0,670 100x50\t-",
                         "@Head\tpoint 712,180\t-",
                         "@Head/Hat\tpoint 712,180\t-",
                     }));
}

// Uses a bare scene instead of the fixture, whose recorder object would add a line to the list.
TEST(HeadlessRunnerList, WorldObjectsWithoutAMainCameraAreUnseen) {
    testsupport::TestScene t;
    t.scene.CreateObject("Lamp");
    EXPECT_EQ(HeadlessRunner::ListObjects(t.scene), (std::vector<std::string>{"@Lamp\tunseen\t-"}));
}

TEST(HeadlessSalon, ExitsWithTwoWhenTheScriptNamesAMissingObject) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(
        engine::Files::WriteAtomically(folder.Path() / "script.txt", std::string_view("wait 0.1\ntap @Nobody/Here\n")));
    // Runs the built program through the shell, with its data folder in a temporary place. The
    // output is thrown away because the exit status is the whole result.
    std::string command = std::string(SALON_BIN_DIR) + "/salon --headless --data-dir " +
                          (folder.Path() / "data").string() + " --script " + (folder.Path() / "script.txt").string() +
                          " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so a crash by signal has to be ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
