// The desktop window as a player meets it: the picture letterboxed at any window
// size, mouse and fingers landing where they point, nothing on the bars, a tap
// that acts once although SDL reports it as a finger and as the mouse, and the
// keys the game listens for. SDL's offscreen video driver stands in for a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Near.h"
#include "support/OffscreenWindow.h"
#include "support/TestScene.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// This must differ from SDL_MOUSE_TOUCHID: fingers carrying that id are the mouse reported a
// second time and make no touch, so a finger meant as a real one needs another device.
constexpr SDL_TouchID kTouchScreen = 7;

// Each test drives a real SdlWindow and a scene together. Events are built by the helpers below in
// window pixels, go through SDL's queue into t.app.input, and are read back through In() after a
// frame has run. Building a Finger needs the current window size, so a test resizes first and
// makes its events afterwards.
struct WindowTest : ::testing::Test {
    testsupport::TestScene t;
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override {
        // SDL's own drawing, so the window can be read back.
        window = testsupport::OpenOffscreenWindow("window test", 1280, 720, "software");
        // A skip in SetUp also skips the test's body, so the tests can use the window without
        // checking it for null.
        if (!window) GTEST_SKIP() << "SDL cannot open an offscreen window here";
        Drain();
    }

    // What opening or resizing sent (focus, sizes) is not the test's input.
    void Drain() {
        (void)window->PumpEvents(t.app);
        // The reset has to follow the pumping, since pumping is what carries queued events into
        // the input; the other way round, what the opening sent would still be there in the test's
        // first frame.
        t.app.input.Reset();
        t.app.TakeNotices();
    }

    // Tells whether the window really took the size, because a window system may refuse or clamp
    // it. The expected coordinates hold for one exact size, so callers assert the result. Draining
    // lets the window learn of its new size before a pointer event has to be converted.
    [[nodiscard]] bool Resize(int width, int height) {
        SDL_SetWindowSize(window->Window(), width, height);
        Drain();
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        return w == width && h == height;
    }

    // Through SDL's queue, as the system sends it (SDL's renderer sees it on the way), then one game frame.
    void Send(std::vector<SDL_Event> events) {
        // SDL copies the event into its queue, so the vector may die with this call. Events passed
        // together reach the same frame; a test that needs them in different frames calls Send
        // once for each.
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        (void)window->PumpEvents(t.app);
        // Presses, releases and ended touches last one frame. What In() tells after Send is what
        // this very frame saw, and one more Step would lose it.
        t.Step();
    }

    // The pointer is in window pixels from the top left corner. The default mouse id stands for a
    // real mouse; SDL_TOUCH_MOUSEID marks a motion that SDL made out of a finger.
    SDL_Event Motion(int x, int y, Uint32 which = 0) const {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->Window());
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->Window());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        // The state follows from the type, so the two fields cannot contradict each other.
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // At window point (x, y); SDL gives fingers as fractions of the window.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = kTouchScreen) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        // Dividing by the size at this moment makes the fraction: x = 500 in a window 1000 wide
        // gives 0.5. An event built before a resize would point elsewhere after it.
        e.tfinger.x = x / float(w);
        e.tfinger.y = y / float(h);
        e.tfinger.windowID = SDL_GetWindowID(window->Window());
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }

    const engine::Input& In() const { return t.app.input; }
};

TEST_F(WindowTest, MouseAndFingersLandOnTheScreenAtEveryWindowSize) {
    // Window rows count down from the top and screen rows up from the bottom, so (0, 0) becomes
    // (0, 720). At 1000x800 the picture is 563 rows high and starts at row 118: row 400 lies 282
    // rows below its top, 282 / 563 * 720 = 360.64, and 720 - 360.64 = 359.36. At 1600x600 it is
    // 1067 columns wide from column 266: (800 - 266) / 1067 * 1280 = 640.60.
    struct Case {
        int width, height;
        Vector2 windowPoint, screenPoint;
    } cases[] = {
        {1280, 720, {640, 360}, {640, 360}},     {1280, 720, {0, 0}, {0, 720}},
        {1920, 1080, {960, 540}, {640, 360}},    {640, 360, {160, 90}, {320, 540}},
        {1000, 800, {500, 400}, {640, 359.36f}},  // taller than 16:9: bars above and below
        {1600, 600, {800, 300}, {640.60f, 360}},  // wider: bars left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_TRUE(Resize(c.width, c.height));
        const int x = int(c.windowPoint.x), y = int(c.windowPoint.y);
        Send({Motion(x, y)});
        testsupport::ExpectNear(Vector2(In().MousePosition()), c.screenPoint, 0.01f);
        Send({Finger(SDL_FINGERDOWN, 1, c.windowPoint.x, c.windowPoint.y)});
        ASSERT_EQ(In().TouchCount(), 1);
        testsupport::ExpectNear(In().GetTouch(0).position, c.screenPoint, 0.01f);
        Send({Finger(SDL_FINGERUP, 1, c.windowPoint.x, c.windowPoint.y)});
        // The lifted finger is still listed as an ended touch in the frame that Send ran, so it
        // takes one more frame for the count to reach zero. This also lets the next size start
        // without a touch.
        t.Step();
        EXPECT_EQ(In().TouchCount(), 0);
    }
}

TEST_F(WindowTest, APressOrAFingerOnABarTouchesNothing) {
    ASSERT_TRUE(Resize(1000, 800));  // the screen fills rows 118 to 680
    // Row 50 is above the picture's first row, 118, so the press must not reach the game, neither
    // as a new press nor as a held button.
    Send({Button(SDL_MOUSEBUTTONDOWN, 500, 50)});
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    // The position is not clamped to the screen: (50 - 118) / 563 * 720 is about -87, which puts
    // the pointer near y = 807.
    EXPECT_GT(In().MousePosition().y, 720) << "the pointer itself is above the screen";
    Send({Motion(500, 400), Button(SDL_MOUSEBUTTONUP, 500, 400)});
    EXPECT_FALSE(In().GetMouseButtonUp(0)) << "a press that never was has no release";

    Send({Finger(SDL_FINGERDOWN, 3, 500, 790)});
    EXPECT_EQ(In().TouchCount(), 0);
    // Where a finger came down decides for its whole life. Finger 3 began at row 790, below the
    // last picture row, 680, and stays ignored when it moves to the middle and is lifted there.
    Send({Finger(SDL_FINGERMOTION, 3, 500, 400)});
    EXPECT_EQ(In().TouchCount(), 0) << "sliding onto the screen does not make it a touch";
    Send({Finger(SDL_FINGERUP, 3, 500, 400)});
    EXPECT_EQ(In().TouchCount(), 0);

    // Begun on the screen, a press is followed onto the bar and released there.
    Send({Button(SDL_MOUSEBUTTONDOWN, 500, 400)});
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    Send({Button(SDL_MOUSEBUTTONUP, 500, 50)});
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    Send({Finger(SDL_FINGERDOWN, 4, 500, 400)});
    Send({Finger(SDL_FINGERUP, 4, 500, 790)});
    // The finger's end must be reported although it lies on the bar; otherwise the game would hold
    // a touch that never finishes.
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowTest, TwoFingersAreTwoTouchesThatCanPinch) {
    ASSERT_TRUE(Resize(1600, 600));  // the screen fills columns 266 to 1332
    // Both fingers go down in one frame and are told apart by their ids, 10 and 11. The checks
    // below rely on touches 0 and 1 keeping that order.
    Send({Finger(SDL_FINGERDOWN, 10, 600, 300), Finger(SDL_FINGERDOWN, 11, 1000, 300)});
    ASSERT_EQ(In().TouchCount(), 2);
    testsupport::ExpectNear(In().GetTouch(0).position, {400.67f, 360}, 0.01f);
    testsupport::ExpectNear(In().GetTouch(1).position, {880.52f, 360}, 0.01f);
    const float before = Vector2::Distance(In().GetTouch(0).position, In().GetTouch(1).position);
    Send({Finger(SDL_FINGERMOTION, 10, 400, 300), Finger(SDL_FINGERMOTION, 11, 1200, 300)});
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    const float after = Vector2::Distance(In().GetTouch(0).position, In().GetTouch(1).position);
    // The window distance grows from 400 to 800 pixels. On the screen that is 400 / 1067 * 1280 =
    // 479.9 growing to 959.7, so the ratio is free of the bars' offset and of the scale.
    EXPECT_NEAR(after / before, 2.0f, 1e-3f) << "fingers twice as far apart in the window are twice as far on screen";
}

TEST_F(WindowTest, ATapActsOnceThoughSdlAlsoReportsItAsTheMouse) {
    auto& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& button = t.scene.CreateObject("Button", &canvas.transform);
    // The button covers the whole canvas, so taps at different points all hit it and the click
    // count depends on the events alone.
    button.AddComponent<engine::ui::RectTransform>().StretchToParent();
    button.AddComponent<engine::ui::Image>();
    int clicks = 0;
    button.AddComponent<engine::ui::Button>().onClick.push_back([&] { ++clicks; });
    t.Step();

    // SDL's order: the mouse it makes of the first finger, then the finger.
    Send({Motion(640, 360, SDL_TOUCH_MOUSEID), Button(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 1, 640, 360)});
    Send({Button(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 1, 640, 360)});
    // The extra frames give a second click, made from the mouse copy of the same tap, time to show
    // up before the count is checked.
    t.Step(3);
    EXPECT_EQ(clicks, 1) << "a held tap";

    // Down and up arrive before the game has run a frame. The tap must still be seen as a press
    // and a release, and not cancel itself out.
    Send({Motion(600, 300, SDL_TOUCH_MOUSEID), Button(SDL_MOUSEBUTTONDOWN, 600, 300, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 2, 600, 300), Button(SDL_MOUSEBUTTONUP, 600, 300, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 2, 600, 300)});
    t.Step(3);
    EXPECT_EQ(clicks, 2) << "a quick tap, all in one frame";

    // A mouse that SDL also reports as a finger is the mouse alone.
    Send({Button(SDL_MOUSEBUTTONDOWN, 640, 360), Finger(SDL_FINGERDOWN, 0, 640, 360, SDL_MOUSE_TOUCHID)});
    // Here the roles are reversed: the mouse events carry an ordinary id and count, while the
    // finger carries SDL_MOUSE_TOUCHID and must not become a touch beside them.
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_TRUE(In().GetMouseButton(0));
    Send({Button(SDL_MOUSEBUTTONUP, 640, 360), Finger(SDL_FINGERUP, 0, 640, 360, SDL_MOUSE_TOUCHID)});
    t.Step(3);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WindowTest, EscapeAndTheBackKeyAreTheBackKeyAndF12AndF3AreTheDevelopersKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode game;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_F12, KeyCode::F12},
                 {SDLK_F3, KeyCode::F3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        Send({Key(SDL_KEYDOWN, c.sdl)});
        EXPECT_TRUE(In().GetKeyDown(c.game));
        // The release matters for the next case too: Escape and the back key share one game key,
        // so the second could not be seen going down afresh if the first were still held.
        Send({Key(SDL_KEYUP, c.sdl)});
        EXPECT_TRUE(In().GetKeyUp(c.game));
    }
}

TEST_F(WindowTest, BetweenFramesItSleepsTillTheFrameIsDueOrTheFirstInput) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::milliseconds(30);
    auto started = Clock::now();
    // The last argument chooses the kind of wait: false sleeps until the given time whatever
    // arrives, true returns at the first input. SetUp has drained the queue, so nothing is waiting
    // here.
    ASSERT_TRUE(window->WaitEvents(t.app, started + frame, false));
    EXPECT_GE(Clock::now() - started, frame) << "nothing came: it waits out the frame";

    // Waiting out the frame, an input is handled on the way and the wait goes on.
    SDL_Event press = Button(SDL_MOUSEBUTTONDOWN, 640, 360);
    SDL_PushEvent(&press);
    started = Clock::now();
    ASSERT_TRUE(window->WaitEvents(t.app, started + frame, false));
    EXPECT_GE(Clock::now() - started, frame);
    // The event was queued before the clock was read, so this holds only if the input's time is
    // taken when it is handled during the wait.
    EXPECT_GE(window->LastInput(), started);
    // WaitEvents has already passed the press to the input, so a frame without another PumpEvents
    // is enough to see it.
    t.Step();
    EXPECT_TRUE(In().GetMouseButtonDown(0));

    // At rest the long wait ends at the first input.
    SDL_Event release = Button(SDL_MOUSEBUTTONUP, 640, 360);
    SDL_PushEvent(&release);
    started = Clock::now();
    // The five seconds are only the latest end. Returning in under two proves that the queued
    // release cut the wait short, and leaves a slow machine ample room.
    ASSERT_TRUE(window->WaitEvents(t.app, started + std::chrono::seconds(5), true));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
}

TEST_F(WindowTest, AWindowShownAgainOrResizedHasLostItsPicture) {
    (void)window->TakePictureLost();  // the first picture is always to be drawn
    EXPECT_FALSE(window->TakePictureLost());
    for (Uint8 kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = SDL_GetWindowID(window->Window());
        // Handing the event straight to the window keeps SDL's queue out of it, so no other window
        // event can raise the flag between the two checks.
        window->Handle(e, t.app);
        EXPECT_TRUE(window->TakePictureLost()) << int(kind);
        EXPECT_FALSE(window->TakePictureLost()) << "told once";
    }
    t.app.TakeNotices();
}

TEST_F(WindowTest, ThePictureKeepsItsProportionsWithBlackBars) {
    auto& camera = t.scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color{1, 0, 0, 1};
    t.scene.AddSystem<engine::RenderSystem>(window->Backend());
    // Reading pixels needs SDL's renderer, which the general backend does not offer. Casting to a
    // reference throws if the window had another kind of backend, and so fails the test at once.
    auto* renderer = dynamic_cast<engine::SdlRenderBackend&>(window->Backend()).Renderer();
    auto windowPixel = [&](int x, int y) {
        SDL_Rect one{x, y, 1, 1};
        Uint32 pixel = 0;
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0) << SDL_GetError();
        return pixel;
    };
    // RGBA8888 is a packed format with red in the highest byte and alpha in the lowest, whatever
    // the byte order of the machine.
    constexpr Uint32 kRed = 0xff0000ff, kBlack = 0x000000ff;
    struct Case {
        int width, height;
        std::vector<SDL_Point> screen, bars;
    } cases[] = {
        {1000, 800, {{500, 400}, {0, 118}, {999, 680}}, {{500, 10}, {500, 117}, {500, 681}, {0, 799}}},
        {1600, 600, {{800, 300}, {266, 0}, {1332, 599}}, {{10, 300}, {265, 300}, {1333, 300}, {1599, 0}}},
        {1920, 1080, {{0, 0}, {1919, 1079}, {960, 540}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_TRUE(Resize(c.width, c.height));
        t.Step();
        EXPECT_EQ(t.app.screenWidth, 1280) << "the game's screen keeps its size";
        EXPECT_EQ(t.app.screenHeight, 720);
        // The points sit on both sides of each edge: at 1000x800 rows 118 and 680 are picture and
        // rows 117 and 681 are bar, so a shift by a single pixel is caught.
        for (SDL_Point p : c.screen) EXPECT_EQ(windowPixel(p.x, p.y), kRed) << p.x << "," << p.y;
        for (SDL_Point p : c.bars) EXPECT_EQ(windowPixel(p.x, p.y), kBlack) << p.x << "," << p.y;
    }
    engine::Texture shot("shot", 0, 0);
    // The texture starts empty and takes the screen's size. The window is still 1920x1080 from the
    // last case, so 1280x720 shows that the shot does not depend on the window.
    ASSERT_TRUE(window->Backend().ReadScreen(shot));
    EXPECT_EQ(shot.Width(), 1280);
    EXPECT_EQ(shot.Height(), 720);
    EXPECT_EQ(shot.GetPixel(0, 0), (engine::Color32{255, 0, 0, 255})) << "a screenshot is the screen, without bars";
}

// A white square in screen pixels that the test moves.
struct Square : engine::Component, engine::Drawable {
    float x = 100, y = 100;
    // The corners are worked out from x and y at each call, so assigning x is all a test does to
    // move the square. It covers 40 by 40 pixels up and right from (x, y).
    void CollectDraws(engine::DrawList& list, const engine::Camera&) const override {
        engine::DrawItem item;
        item.space = engine::DrawSpace::Screen;
        const engine::Vector3 corners[4] = {{x, y, 0}, {x + 40, y, 0}, {x + 40, y + 40, 0}, {x, y + 40, 0}};
        const engine::Vector2 uvs[4] = {};
        list.AddQuad(item, corners, uvs, engine::Color::White());
    }
};

TEST_F(WindowTest, AKeptPictureShowsWhatMovedAndKeepsTheRest) {
    auto& camera = t.scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color{1, 0, 0, 1};
    auto& square = t.scene.CreateObject("Square").AddComponent<Square>();
    auto& render = t.scene.AddSystem<engine::RenderSystem>(window->Backend());
    render.skipUnchanged = true;
    auto& backend = dynamic_cast<engine::SdlRenderBackend&>(window->Backend());
    // Window pixels are screen pixels at this size, counted from the top.
    auto windowPixel = [&](int x, int y) {
        // SetUp opened the window at 1280x720, so there are no bars and only the direction of y
        // differs: screen row 120 is window row 719 - 120 = 599.
        SDL_Rect one{x, 719 - y, 1, 1};
        Uint32 pixel = 0;
        EXPECT_EQ(SDL_RenderReadPixels(backend.Renderer(), &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0)
            << SDL_GetError();
        return pixel;
    };
    constexpr Uint32 kRed = 0xff0000ff, kWhite = 0xffffffff;
    t.Step();
    EXPECT_EQ(windowPixel(120, 120), kWhite);
    square.x = 400;
    t.Step();
    // Read after the second frame, this is what the move alone cost. A box around the old and the
    // new square is about 340 by 40 = 13,600 pixels, far below the limit of 230,400.
    const engine::PixelRect drawn = backend.LastDrawnArea();
    EXPECT_LT((drawn.x1 - drawn.x0) * (drawn.y1 - drawn.y0), 1280 * 720 / 4) << "only around the square";
    // The old place has to be painted over with the background, although nothing is drawn there
    // any more.
    EXPECT_EQ(windowPixel(120, 120), kRed);
    EXPECT_EQ(windowPixel(420, 120), kWhite);
    // This point lies far from both places of the square, so its red must have survived from the
    // first frame.
    EXPECT_EQ(windowPixel(900, 600), kRed);
}

}  // namespace
