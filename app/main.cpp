#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/app/loop.h"
#include "engine/audio/audio_service.h"
#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/game_summary.h"
#include "game/scenes/save_counter.h"

namespace {

eng::AppConfig configOf(const Options& o) {
    eng::AppConfig c;
    c.headless = o.headless;
    if (o.seed) c.seed = *o.seed;
    c.dataDir = o.dataDir;
    return c;
}

int noDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "vellumcairn: no display found%s%s.\n"
                 "To play without a window: ./vellum run --headless --seconds 60\n",
                 why.empty() ? "" : ": ", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "vellumcairn: %s\n%s", parsed.error.c_str(), optionsHelp());
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(optionsHelp(), stdout);
        return 0;
    }
    if (!opt.headless && !eng::displayConfigured()) return noDisplay("");

    eng::App app(configOf(opt));
    // Counts the records written, for the summary at the end.
    std::shared_ptr<SaveCounter> saves;
    auto countSaves = [&saves](std::shared_ptr<eng::KeyValueStore> store) {
        saves = std::make_shared<SaveCounter>(std::move(store));
        return std::static_pointer_cast<eng::KeyValueStore>(saves);
    };
    auto startGame = [&] {
        std::string error;
        if (StartGame(app, &error, countSaves)) return true;
        std::fprintf(stderr, "vellumcairn: cannot open the saved game: %s\n", error.c_str());
        return false;
    };
    auto& render = app.service<eng::RenderService>();
    const eng::StopCondition stop{opt.frames.value_or(0), opt.seconds.value_or(0.0)};

    eng::RunSummary summary;
    if (opt.headless) {
        // Software drawing is the costly part of a headless frame, and only the last one is kept:
        // the frames before it are not drawn.
        eng::SdlRenderer* offscreen = nullptr;
        if (!opt.screenshot.empty()) {
            auto r = eng::SdlRenderer::createOffscreen();
            if (!r) return 1;
            offscreen = r.get();
            render.setRenderer(std::move(r));
            render.setDrawing(false);
        }
        if (!startGame()) return 1;
        summary = eng::runHeadless(app, stop, [&](eng::App&) { render.setDrawing(true); });
        if (offscreen && offscreen->framesDrawn() == 0) render.renderFrame();  // ended by a quit request
        if (offscreen && !offscreen->screenshot(opt.screenshot)) return 1;
    } else {
        // A real sound device only for a player at a window; headless runs keep the silent backend.
        // Opened before the scenes start, so the first music track already plays through it.
        app.service<eng::AudioService>().openDevice();
        if (!startGame()) return 1;
        const eng::WindowedRun run = eng::runWindowed(app, stop, {.screenshot = opt.screenshot});
        if (!run.ok) return run.noDisplay ? noDisplay(run.error) : (std::fprintf(stderr, "vellumcairn: %s\n", run.error.c_str()), 1);
        if (!opt.screenshot.empty() && !run.screenshotWritten) return 1;
        summary = run.summary;
    }
    std::printf("frames: %lld, game seconds: %.2f\n", summary.frames, summary.gameSeconds);
    const GameSummary game = CollectGameSummary(app, saves.get());
    std::fputs(FormatGameSummary(game).c_str(), stdout);
    if (!opt.screenshot.empty()) std::printf("screenshot: %s\n", opt.screenshot.string().c_str());
    // A run that played but kept nothing must not look like success to a script or a test.
    return NoSaveReachedTheStore(game) ? 1 : 0;
}
