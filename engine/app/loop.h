#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/sdl_renderer.h"

namespace eng {

class App;

// When a run ends, counted from the start of that run; 0 means no limit. Seconds are the app's own
// frame clock (unscaled), so a game that stops its time (time scale 0) still ends its run. A run also
// ends when app.requestQuit() was called or the window closed.
struct StopCondition {
    long long frames = 0;
    double seconds = 0.0;
};

struct RunSummary {
    long long frames = 0;      // frames stepped in this run
    double gameSeconds = 0.0;  // game time that passed (scaled)
    double realSeconds = 0.0;  // frame-clock time that passed (unscaled)
};

// Steps the app with fixed frames of app.config().frameSeconds (1/60 s by default), as fast as the
// machine goes. Returns at once when the condition has no limit: an endless headless run is never what
// a caller wants. `beforeLastFrame`, when given, runs just before the frame that meets the frame or
// time limit (not before one that ends by a quit request, which cannot be foreseen).
RunSummary runHeadless(App& app, StopCondition stop, const std::function<void(App&)>& beforeLastFrame = {});

struct WindowOptions {
    int width = 450;  // portrait; the 720 x 1280 logical screen scales into it
    int height = 800;
    std::string title = "Vellumcairn";
    std::filesystem::path screenshot;  // written from the last frame when the run ends, if set
    // Auto: the environment variable VELLUMCAIRN_RENDERER (auto, accelerated, software) may name one,
    // else the machine decides (SdlRenderer::createForWindow).
    WindowRenderer renderer = WindowRenderer::Auto;
};

struct WindowedRun {
    bool ok = false;         // false: no window could be made (see error); nothing ran
    bool noDisplay = false;  // the failure was SDL finding no video device
    std::string error;
    bool screenshotWritten = false;
    RunSummary summary;
};

// Opens a resizable window, installs an SDL renderer into the app's RenderService and runs 60 frames
// a second (vsync, else waits to a deadline on a steady clock), feeding SDL events into eng::Input. Frame time is measured and
// clamped to 1/3 s, so a stall (a dragged window, a debugger) does not jump the game ahead. The screen
// saver is off while it runs. On return the headless renderer is back in place and SDL video is shut.
WindowedRun runWindowed(App& app, StopCondition stop, const WindowOptions& options = {});

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY). Without one the program
// does not try to open a window; runWindowed itself does not ask (tests run it on SDL's dummy driver).
bool displayConfigured();

}  // namespace eng
