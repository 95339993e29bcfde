#include "engine/app/loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/app/frame_pacer.h"
#include "engine/app/quit_signals.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

struct RunStart {
    long long frame;
    double time;
    double unscaled;
};

RunStart startOf(const App& app) { return {app.time().frameCount, app.time().time, app.time().unscaledTime}; }

RunSummary summaryOf(const App& app, RunStart s) {
    return {app.time().frameCount - s.frame, app.time().time - s.time, app.time().unscaledTime - s.unscaled};
}

// Half a frame of tolerance: 1/60 s in float does not add up to whole seconds exactly.
bool reached(App& app, RunStart s, StopCondition stop, double frameSeconds) {
    if (quitSignalled()) app.requestQuit();
    if (app.quitRequested()) return true;
    if (stop.frames > 0 && app.time().frameCount - s.frame >= stop.frames) return true;
    if (stop.seconds > 0.0 && app.time().unscaledTime - s.unscaled + frameSeconds * 0.5 >= stop.seconds) return true;
    return false;
}

// Whether the frame about to run meets the limit, judged the same way as reached() after it.
bool lastFrameNext(const App& app, RunStart s, StopCondition stop, double frameSeconds) {
    if (stop.frames > 0 && app.time().frameCount + 1 - s.frame >= stop.frames) return true;
    if (stop.seconds > 0.0 && app.time().unscaledTime + frameSeconds - s.unscaled + frameSeconds * 0.5 >= stop.seconds)
        return true;
    return false;
}

void feed(Input& in, const SDL_Event& e) {
    switch (e.type) {
        // Closing the window is a request the game may answer by asking the player first (see
        // Input::takeCloseRequest); SDL sends both events for one close.
        case SDL_QUIT: in.requestClose(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) in.requestClose();
            break;
        // The renderer rewrites mouse coordinates into logical pixels (it has a logical size), and SDL
        // turns the first finger of a touch screen into these same mouse events.
        case SDL_MOUSEMOTION: in.pointerMove({float(e.motion.x), float(e.motion.y)}); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerDown({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerUp({float(e.button.x), float(e.button.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: k = Key::Escape; break;  // the phone's back button
                case SDLK_BACKSPACE: k = Key::Backspace; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: k = Key::Enter; break;
                default: return;
            }
            if (e.type == SDL_KEYDOWN) in.keyDown(k);
            else in.keyUp(k);
            break;
        }
        case SDL_TEXTINPUT: in.typeText(e.text.text); break;
        default: break;
    }
}

// The window's renderer: what the options ask for, else what VELLUMCAIRN_RENDERER names, else the
// choice by what the machine has.
WindowRenderer chosenRenderer(WindowRenderer asked) {
    if (asked != WindowRenderer::Auto) return asked;
    const char* env = std::getenv("VELLUMCAIRN_RENDERER");
    if (!env || !*env) return WindowRenderer::Auto;
    WindowRenderer named = WindowRenderer::Auto;
    if (!parseWindowRenderer(env, named))
        log::warn("render", "VELLUMCAIRN_RENDERER='{}' is not auto, accelerated or software: choosing by the machine",
                  env);
    return named;
}

}  // namespace

RunSummary runHeadless(App& app, StopCondition stop, const std::function<void(App&)>& beforeLastFrame) {
    const RunStart s = startOf(app);
    if (stop.frames <= 0 && stop.seconds <= 0.0) {
        log::warn("app", "headless run without a frame or time limit: nothing run");
        return {};
    }
    const double frame = app.config().frameSeconds;
    bool lastAnnounced = false;
    while (!reached(app, s, stop, frame)) {
        if (beforeLastFrame && !lastAnnounced && lastFrameNext(app, s, stop, frame)) {
            lastAnnounced = true;
            beforeLastFrame(app);
        }
        app.step();
    }
    return summaryOf(app, s);
}

bool displayConfigured() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

WindowedRun runWindowed(App& app, StopCondition stop, const WindowOptions& options) {
    WindowedRun run;
    // SIGINT and SIGTERM are the program's own (quit_signals.h): SDL would turn them into a window
    // close, which the game answers by asking the player instead of leaving.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        run.noDisplay = true;
        run.error = SDL_GetError();
        return run;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    std::unique_ptr<SdlRenderer> renderer =
        window ? SdlRenderer::createForWindow(window, true, chosenRenderer(options.renderer)) : nullptr;
    if (!renderer) {
        run.error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return run;
    }
    run.ok = true;
    if (!options.screenshot.empty()) renderer->keepFrames(true);
    SdlRenderer* sdl = renderer.get();
    auto& rs = app.service<RenderService>();
    rs.setRenderer(std::move(renderer));
    Input& input = app.service<Input>();

    // An idle game is watched, not touched: keep the screen awake.
    SDL_DisableScreenSaver();
    // Text input only while a field is focused: on a phone it brings up the keyboard.
    SDL_StopTextInput();
    bool textInput = false;

    const RunStart s = startOf(app);
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer(1.0 / kTargetFrameSeconds, FramePacer::Clock::now());
    float frameSeconds = float(kTargetFrameSeconds);
    bool closed = false;
    while (!closed && !reached(app, s, stop, frameSeconds)) {
        input.beginFrame();
        SDL_Event e;
        // Input keeps one press and one release per frame, without their order: a press queued behind
        // a release (a quick second tap, or taps piled up behind a slow frame) would be dispatched
        // before it and the first tap lost. What follows a release waits for the next frame.
        while (SDL_PollEvent(&e)) {
            feed(input, e);
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) break;
        }
        app.step(frameSeconds);
        if (input.closeRequestPending()) closed = true;  // nobody asked the player: the window closes
        if (const UiSystem* ui = app.findService<UiSystem>(); (ui && ui->textInputActive()) != textInput) {
            textInput = !textInput;
            if (textInput) SDL_StartTextInput();
            else SDL_StopTextInput();
        }

        // Vsync usually holds us to the display; on a faster display, or without vsync, wait out the
        // rest of the 1/60 s ourselves, to a deadline: a wait in whole milliseconds ran 61 frames a second.
        if (FramePacer::Clock::now() < pacer.deadline()) std::this_thread::sleep_until(pacer.deadline());
        pacer.next(FramePacer::Clock::now());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double spent = double(now - last) / freq;
        last = now;
        frameSeconds = std::min(float(spent), kMaxFrameSeconds);
    }
    run.summary = summaryOf(app, s);
    if (!options.screenshot.empty()) run.screenshotWritten = sdl->screenshot(options.screenshot);

    if (textInput) SDL_StopTextInput();
    SDL_EnableScreenSaver();
    // The renderer's textures die with it; it must go before its window.
    rs.setRenderer(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return run;
}

}  // namespace eng
