/*
 * Runs App loops, headless and windowed, and checks when they stop, what input reaches the
 * components and which renderer draws. Headless runs use a fixed frame clock, so their frame
 * counts follow from the stop condition by arithmetic. Windowed runs use SDL's dummy driver: a
 * Script component pushes SDL events during one frame, and Input reports them to components in the
 * next. Frame numbers are therefore part of the expected results, and an inserted step shifts
 * them. Events that name the window are built inside the steps, because its id can be looked up
 * only while the loop has it open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>

#include "engine/app/loop.h"
#include "engine/core/app.h"
#include "engine/input/input.h"
#include "engine/render/image_file.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/case_names.h"

namespace {

struct HeadlessCase {
    const char* name;
    // Frames first, then seconds. A zero sets no limit of that kind, and in a headless run two
    // zeros mean no frames at all.
    eng::StopCondition stop;
    long long quitAtFrame;  // 0: never
    long long frames;
    long long announcedBefore;  // frame count when beforeLastFrame ran; -1: it did not
};
void PrintTo(const HeadlessCase& c, std::ostream* os) { *os << c.name; }
// Seconds turn into frames at 60 per second: 10.0 gives 600, and 0.02 gives 1.2, rounded to 1.
// With both limits set, 30 frames come before 600. The callback runs ahead of the last frame, so
// it sees a count one lower than the total; a quit request cannot be foreseen, so there it does
// not run.
constexpr HeadlessCase kHeadless[] = {
    {"Frames", {600, 0.0}, 0, 600, 599},
    {"OneFrame", {1, 0.0}, 0, 1, 0},
    {"SecondsAtSixtyFrames", {0, 10.0}, 0, 600, 599},
    {"FractionOfAFrameRoundsToNearest", {0, 0.02}, 0, 1, 0},
    {"BothLimitsTheSoonerWins", {30, 10.0}, 0, 30, 29},
    {"QuitRequestEndsEarly", {600, 0.0}, 5, 5, -1},
    {"NoLimitRunsNothing", {0, 0.0}, 0, 0, -1},
};

class Quitter final : public eng::Component {
public:
    explicit Quitter(long long at) : at_(at) {}
    void update() override {
        // frameCount is already 1 in the first update, so a quit at frame 5 ends the run with 5
        // frames counted. Zero would match at once, hence the separate check that keeps it meaning
        // never.
        if (at_ > 0 && time().frameCount >= at_) app().requestQuit();
    }

private:
    long long at_;
};

class HeadlessLoop : public ::testing::TestWithParam<HeadlessCase> {};

TEST_P(HeadlessLoop, StopsWhereTheConditionSays) {
    const auto& c = GetParam();
    eng::App app;  // the default 1/60 s frames
    app.scene().spawn("q").add<Quitter>(c.quitAtFrame);
    // Stays -1 when the callback is not called, which is the value the table uses for that.
    long long announced = -1;
    int calls = 0;
    const eng::RunSummary s = eng::runHeadless(app, c.stop, [&](eng::App& a) {
        announced = a.time().frameCount;
        ++calls;
    });
    EXPECT_EQ(s.frames, c.frames);
    EXPECT_EQ(announced, c.announcedBefore);
    EXPECT_LE(calls, 1);
    EXPECT_EQ(app.time().frameCount, c.frames);
    // realSeconds adds up the fixed frame lengths and not the time the test takes: 600 frames give
    // about 10 s. The tolerance allows for rounding of 1/60.
    EXPECT_NEAR(s.realSeconds, double(c.frames) / 60.0, 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Table, HeadlessLoop, ::testing::ValuesIn(kHeadless), test_support::CaseName());

TEST(HeadlessLoopClock, SecondsCountTheFrameClockSoAStoppedGameStillEnds) {
    eng::App app;
    // Game time stands still at scale 0. If the limit of one second were measured in game time,
    // this run would never end.
    app.setTimeScale(0.0f);
    const eng::RunSummary s = eng::runHeadless(app, {0, 1.0});
    EXPECT_EQ(s.frames, 60);
    EXPECT_EQ(s.gameSeconds, 0.0);
}

TEST(HeadlessLoopClock, CountsFromTheStartOfThisRun) {
    eng::App app;
    // Seven frames are on the clock before the run. A limit compared with the total count would
    // stop after 3 more frames instead of 10.
    for (int i = 0; i < 7; ++i) app.step();
    EXPECT_EQ(eng::runHeadless(app, {10, 0.0}).frames, 10);
    EXPECT_EQ(app.time().frameCount, 17);
}

// Drives a scripted list of steps, one per frame, from inside the windowed loop.
class Script final : public eng::Component {
public:
    std::vector<std::function<void(eng::Input&)>> steps;
    void update() override {
        // The first update has frameCount 1, so steps[0] runs in frame 1. Past the end of the list
        // nothing runs. The index follows the App's total count, which goes on over a second run
        // of the same App.
        const auto frame = std::size_t(time().frameCount - 1);
        if (frame < steps.size()) steps[frame](app().service<eng::Input>());
    }
};

// The one window the loop opened. SDL maps mouse events to logical pixels only for its own window.
Uint32 loopWindowId() {
    // The loop does not hand out its window, so the ids are probed; SDL returns null for one that
    // is not in use. The result is 0 when no window is open.
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

// SDL copies the event into its queue, so a local one is enough. A result other than 1 means it
// was filtered out or failed. ASSERT leaves only this function; the step that called it goes on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// SDL's dummy driver gives a window without a display. Set here rather than trusted from the
// environment, so that a test never opens a real window on a developer's desktop.
class WindowedLoop : public ::testing::Test {
protected:
    std::optional<std::string> previous;
    void SetUp() override {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned. An empty optional records that the variable was not set at all.
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) previous = v;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // A variable that was unset before is removed again, since an empty value is not the same
        // as none.
        if (previous) ::setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
        else ::unsetenv("SDL_VIDEODRIVER");
    }
};

TEST_F(WindowedLoop, EventsReachInputInLogicalPixelsAndTheScreenshotIsWritten) {
    eng::App app;
    auto& sq = app.scene().spawn("square").add<eng::Sprite>();
    sq.setSolid(true);
    sq.setSize({1, 1});
    sq.setColor(eng::Color::fromBytes(0, 255, 0));
    auto& script = app.scene().spawn("script").add<Script>();
    bool pressedSeen = false, escapeSeen = false;
    std::string typed;
    eng::Vec2 where{};
    // Frame 1 pushes the events, frame 2 sees them, and frame 3 checks that the press is no longer
    // reported as new. The locals captured by reference outlive the run.
    script.steps = {
        [](eng::Input&) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = loopWindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = 225;  // the middle of the 450 x 800 window
            e.button.y = 400;
            push(e);
            SDL_Event k{};
            k.type = SDL_KEYDOWN;
            k.key.keysym.sym = SDLK_ESCAPE;
            push(k);
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            // The text field is a fixed array inside the event; strlcpy stays within it and ends
            // it with a zero.
            SDL_strlcpy(t.text.text, "42", sizeof t.text.text);
            push(t);
        },
        [&](eng::Input& in) {
            pressedSeen = in.pointerPressedThisFrame() && in.pointerHeld();
            where = in.pointerPosition();
            escapeSeen = in.keyPressedThisFrame(eng::Key::Escape);
            typed = in.textEntered();
        },
        [&](eng::Input& in) { EXPECT_FALSE(in.pointerPressedThisFrame()); },  // edges last one frame
    };
    const auto file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "windowed.png";
    std::filesystem::create_directories(file.parent_path());
    // Without this, a picture left by an earlier run could pass for the one this run should write.
    std::filesystem::remove(file);
    const eng::WindowedRun run = eng::runWindowed(app, {4, 0.0}, {.screenshot = file});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.summary.frames, 4);
    EXPECT_TRUE(pressedSeen);
    // Window pixels grow by 1.6 into logical ones: 225 becomes 360 and 400 becomes 640.
    EXPECT_NEAR(where.x, 360, 1);
    EXPECT_NEAR(where.y, 640, 1);
    EXPECT_TRUE(escapeSeen);
    EXPECT_EQ(typed, "42");
    ASSERT_TRUE(run.screenshotWritten);
    auto png = eng::loadImageFile(file);
    ASSERT_TRUE(png.has_value());
    // Byte offset of the centre pixel, with four bytes per pixel and rows packed without gaps. In
    // a picture 4 wide and 2 high this is (1 * 4 + 2) * 4 = 24. Green is the byte after it.
    const std::size_t mid = (std::size_t(png->height / 2) * std::size_t(png->width) + std::size_t(png->width / 2)) * 4;
    EXPECT_EQ(png->rgba[mid + 1], 255);  // the green square at the centre
    // The loop hands the app back with the headless renderer.
    EXPECT_FALSE(app.service<eng::RenderService>().renderer().screenshot(file.parent_path() / "none.png"));
}

// Press or release at the middle of the window, with the state field matched to the type. Call it
// from a step, while the window exists.
SDL_Event leftButton(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = loopWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 225;
    e.button.y = 400;
    return e;
}

// Two quick taps where the first release and the second press reach the loop in the same frame.
TEST_F(WindowedLoop, ASecondTapRightBehindARelease) {
    eng::App app;
    auto& root = app.scene().spawn("root");
    root.add<eng::Canvas>();
    auto& face = root.addChild("button");
    // Stretched over the canvas, so the fixed point that leftButton uses falls on the button.
    face.add<eng::RectTransform>().stretch();
    face.add<eng::Image>();
    int clicks = 0;
    face.add<eng::Button>().onClick([&clicks] { ++clicks; });
    auto& script = app.scene().spawn("script").add<Script>();
    script.steps = {
        [](eng::Input&) { push(leftButton(SDL_MOUSEBUTTONDOWN)); },
        [](eng::Input&) {
            push(leftButton(SDL_MOUSEBUTTONUP));
            push(leftButton(SDL_MOUSEBUTTONDOWN));
        },
        [](eng::Input&) { push(leftButton(SDL_MOUSEBUTTONUP)); },
    };
    // Frame 3 receives the release and the new press together, and the last release is pushed in
    // that same frame. If the pair were merged into a pointer that simply stays down, the first
    // click would be lost and the count would be 1.
    const eng::WindowedRun run = eng::runWindowed(app, {6, 0.0});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(clicks, 2);
}

// Closing the window is offered to the game for one frame first: taken, the window stays open.
class CloseTaker final : public eng::Component {
public:
    int taken = 0;
    // Adds 1 for an update in which there was a request to take, so a request delivered twice
    // would show up as 2.
    void update() override { taken += app().service<eng::Input>().takeCloseRequest(); }
};

SDL_Event windowClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = loopWindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

TEST_F(WindowedLoop, QuitEventOrRequestEndsTheRun) {
    eng::App app;
    auto& script = app.scene().spawn("script").add<Script>();
    script.steps = {[](eng::Input&) {},
                    [](eng::Input&) {
                        SDL_Event q{};
                        q.type = SDL_QUIT;
                        push(q);
                    }};
    // No limit is set, and unlike a headless run this one then goes on until something ends it.
    // Here that is the SDL_QUIT pushed in frame 2.
    eng::WindowedRun run = eng::runWindowed(app, {});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.summary.frames, 3) << "the event is seen in frame 3, which nobody took it in";

    script.steps = {[](eng::Input&) {}};
    // The App's frame count carries on from the first run, so the target is relative to it: 3 + 1
    // = 4, which is the first frame of the second run. A plain 1 would also fire, but would not
    // show that.
    auto& q = app.scene().spawn("q").add<Quitter>(app.time().frameCount + 1);
    (void)q;
    run = eng::runWindowed(app, {});
    EXPECT_EQ(run.summary.frames, 1);
}

TEST_F(WindowedLoop, AClosedWindowStaysOpenWhenTheGameTakesTheRequest) {
    struct Case {
        const char* name;
        bool taker;
        long long frames;
    };
    // The close is pushed in frame 2 and offered in frame 3. Taken, the run goes on to its limit
    // of 6 frames; not taken, it ends with frame 3.
    for (const Case c : {Case{"taken", true, 6}, Case{"not taken", false, 3}}) {
        SCOPED_TRACE(c.name);
        eng::App app;
        auto& script = app.scene().spawn("script").add<Script>();
        // Both events of one close arrive in the same frame: one request.
        script.steps = {[](eng::Input&) {},
                        [](eng::Input&) {
                            // SDL sends both events when the last window of a program is closed:
                            // the window's own and then a general quit.
                            push(windowClose());
                            SDL_Event q{};
                            q.type = SDL_QUIT;
                            push(q);
                        }};
        CloseTaker* taker = c.taker ? &app.scene().spawn("asks").add<CloseTaker>() : nullptr;
        const eng::WindowedRun run = eng::runWindowed(app, {6, 0.0});
        ASSERT_TRUE(run.ok) << run.error;
        EXPECT_EQ(run.summary.frames, c.frames);
        if (taker) { EXPECT_EQ(taker->taken, 1); }
    }
}

}  // namespace

namespace {

// Whether the window's renderer in the frame is SDL's software one; null before the first frame.
struct RendererProbe final : public eng::Component {
    std::optional<bool> software;
    // Has to look during a frame, because the loop puts the headless renderer back when it ends.
    // With a renderer of another type the cast gives null and the optional stays empty, which the
    // test tells apart from false.
    void update() override {
        if (auto* sdl = dynamic_cast<eng::SdlRenderer*>(&app().service<eng::RenderService>().renderer()))
            software = sdl->software();
    }
};

// The dummy driver has no OpenGL, so every choice ends in software here; what is tested is that a
// forced or named choice reaches the window and that the software window still draws.
struct RendererCase {
    const char* name;
    eng::WindowRenderer asked;
    const char* environment;  // VELLUMCAIRN_RENDERER; null: unset
};
void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }
constexpr RendererCase kRendererCases[] = {
    {"ForcedSoftware", eng::WindowRenderer::Software, nullptr},
    {"ForcedAcceleratedFallsBackWithoutOne", eng::WindowRenderer::Accelerated, nullptr},
    {"NamedInTheEnvironment", eng::WindowRenderer::Auto, "software"},
    {"UnknownNameChoosesByTheMachine", eng::WindowRenderer::Auto, "fastest"},
};

// WindowedLoop already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class WindowRendererChoice : public WindowedLoop, public ::testing::WithParamInterface<RendererCase> {
protected:
    // Clears the name, so one case does not choose the renderer for the next in the same process,
    // then lets the base restore the video driver.
    void TearDown() override {
        ::unsetenv("VELLUMCAIRN_RENDERER");
        WindowedLoop::TearDown();
    }
};

TEST_P(WindowRendererChoice, TheWindowDrawsInSoftware) {
    const auto& c = GetParam();
    if (c.environment) ::setenv("VELLUMCAIRN_RENDERER", c.environment, 1);
    eng::App app;
    auto& sq = app.scene().spawn("square").add<eng::Sprite>();
    sq.setSolid(true);
    sq.setSize({1, 1});
    sq.setColor(eng::Color::fromBytes(0, 255, 0));
    auto& probe = app.scene().spawn("probe").add<RendererProbe>();
    // One file per case, so the cases do not overwrite each other's pictures.
    const auto file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / (std::string("renderer_") + c.name + ".png");
    std::filesystem::create_directories(file.parent_path());
    const eng::WindowedRun run = eng::runWindowed(app, {2, 0.0}, {.screenshot = file, .renderer = c.asked});
    ASSERT_TRUE(run.ok) << run.error;
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(probe.software.has_value());
    EXPECT_TRUE(*probe.software);
    ASSERT_TRUE(run.screenshotWritten);
    auto png = eng::loadImageFile(file);
    ASSERT_TRUE(png.has_value());
    const std::size_t mid = (std::size_t(png->height / 2) * std::size_t(png->width) + std::size_t(png->width / 2)) * 4;
    EXPECT_EQ(png->rgba[mid + 1], 255);
}
INSTANTIATE_TEST_SUITE_P(Table, WindowRendererChoice, ::testing::ValuesIn(kRendererCases), test_support::CaseName());

struct RendererNameCase {
    const char* text;
    bool softwareRasterizer;
};
// The word LLVM alone cannot decide: it appears in the llvmpipe name, which is software, and also
// in the name of a hardware driver further down, which must give false.
constexpr RendererNameCase kGlRenderers[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", true},
    {"Software Rasterizer", true},
    {"Mesa DRI swrast", true},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
    {"", false},
};

TEST(WindowRendererNames, SoftwareRasterizersAreKnownByTheirGlRendererName) {
    for (const auto& c : kGlRenderers) EXPECT_EQ(eng::isSoftwareRasterizer(c.text), c.softwareRasterizer) << c.text;
}

TEST(WindowRendererNames, ParsesTheThreeChoicesAndNothingElse) {
    // Starts on a value other than the first one parsed, and each later parse changes it again, so
    // a call that returns true without writing would be noticed.
    eng::WindowRenderer r = eng::WindowRenderer::Accelerated;
    EXPECT_TRUE(eng::parseWindowRenderer("software", r));
    EXPECT_EQ(r, eng::WindowRenderer::Software);
    EXPECT_TRUE(eng::parseWindowRenderer("accelerated", r));
    EXPECT_EQ(r, eng::WindowRenderer::Accelerated);
    EXPECT_TRUE(eng::parseWindowRenderer("auto", r));
    EXPECT_EQ(r, eng::WindowRenderer::Auto);
    // Names must match exactly, including case and trailing spaces. A rejected name leaves the
    // caller's value as it was, so a default set beforehand survives.
    for (const char* bad : {"", "Software", "gl", "software "}) {
        r = eng::WindowRenderer::Software;
        EXPECT_FALSE(eng::parseWindowRenderer(bad, r)) << bad;
        EXPECT_EQ(r, eng::WindowRenderer::Software) << bad;
    }
}

}  // namespace
