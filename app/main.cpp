#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/app/loop.h"
#include "engine/app/quit_signals.h"
#include "engine/audio/audio_service.h"
#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/sqlite_store.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/game_summary.h"
#include "game/scenes/headless_player.h"
#include "game/scenes/save_counter.h"
#include "platform/back_office.h"
#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/hosted_services.h"
#include "platform/online_services.h"
#include "platform/services_db.h"
#include "game/services/app_version.h"
#include "game/services/time_server.h"
#include "platform/daytime_responder.h"

namespace {

// The settings-store key that names the hosted services' URL for every run on this data folder.
constexpr const char* kServicesUrlKey = "services_url";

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

// The hosted services of a run: --services, else the setting services_url; empty: the local ones.
std::string servicesUrlOf(const Options& o, const std::filesystem::path& dataDir) {
    if (!o.servicesUrl.empty()) return o.servicesUrl;
    std::string error;
    auto settings = eng::SqliteStore::open(dataDir / "settings.db", error);
    return settings ? settings->getString(kServicesUrlKey, "") : std::string();
}

// `vellumcairn services ...`: the back office's commands on this machine's services.db, or with
// --server on the hosted services.
int runServices(const Options& o) {
    if (!o.servicesUrl.empty()) {
        plat::BackOfficeOutput r;
        if (o.services->verb == plat::BackOfficeCommand::Verb::Init) {
            // The player role's password is the operator's to give; it is never built in.
            const char* password = std::getenv("VELLUMCAIRN_PLAYER_PASSWORD");
            r = plat::InitHostedServices(o.servicesUrl,
                                         password && *password ? std::optional<std::string>(password) : std::nullopt,
                                         std::string(ApplicationVersion()));
        } else {
            r = plat::RunHostedBackOffice(o.servicesUrl, *o.services);
        }
        std::fputs(r.out.c_str(), stdout);
        std::fputs(r.err.c_str(), stderr);
        return r.exitCode;
    }
    const std::filesystem::path dir = o.dataDir.empty() ? eng::resolveDataDir() : o.dataDir;
    std::string error;
    auto db = plat::ServicesDb::open(dir / "services.db", error);
    if (!db) {
        std::fprintf(stderr, "vellumcairn: %s\n", error.c_str());
        return 1;
    }
    const plat::BackOfficeOutput r = plat::runBackOffice(*db, *o.services);
    std::fputs(r.out.c_str(), stdout);
    std::fputs(r.err.c_str(), stderr);
    return r.exitCode;
}

// `vellumcairn daytime-server`: answers Daytime on 127.0.0.1 until SIGINT or SIGTERM, or for --seconds.
int runDaytimeServer(const Options& o) {
    // Blocked before the serving thread starts, so the signals reach only the wait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    platform::DaytimeResponder responder;
    std::string error;
    if (!responder.start(o.daytimePort, &error)) {
        std::fprintf(stderr, "vellumcairn daytime-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("daytime: listening on 127.0.0.1:%u\n", unsigned(responder.port()));
    std::fflush(stdout);
    const double seconds = o.seconds.value_or(0.0);
    timespec limit{static_cast<time_t>(seconds), static_cast<long>((seconds - double(time_t(seconds))) * 1e9)};
    int got;
    do got = seconds > 0 ? sigtimedwait(&signals, nullptr, &limit) : sigwaitinfo(&signals, nullptr);
    while (got < 0 && errno == EINTR);
    responder.stop();
    std::printf("daytime: stopped (%s) after %lld answers\n", got > 0 ? "signal" : "time is up", responder.served());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // First, before SDL starts: it keeps a handler it finds in place.
    eng::installQuitSignalHandlers();
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "vellumcairn: %s\n%s%s", parsed.error.c_str(), optionsHelp(), plat::backOfficeUsage());
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(optionsHelp(), stdout);
        std::fputs(plat::backOfficeUsage(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("vellumcairn %.*s\n", int(ApplicationVersion().size()), ApplicationVersion().data());
        return 0;
    }
    if (opt.services) return runServices(opt);
    if (opt.daytimeServer) return runDaytimeServer(opt);
    if (!opt.headless && !eng::displayConfigured()) return noDisplay("");

    eng::App app(configOf(opt));
    if (const std::string url = servicesUrlOf(opt, app.dataDir()); !url.empty()) {
        if (std::string why = plat::pg::checkUrl(url); !why.empty())
            std::fprintf(stderr, "vellumcairn: the online services are not available: %s\n", why.c_str());
        plat::HostedServicesConfig config{.url = url,
                                          .sessionFile = app.dataDir() / "hosted-session.json",
                                          .platform = opt.platform,
                                          .playerName = opt.playerName};
        app.setService(plat::OpenHostedServices(config, app.mainThread()));
    } else {
        std::string why;
        plat::LocalServicesConfig config{.platform = opt.platform, .playerName = opt.playerName};
        config.storeVersion = std::string(ApplicationVersion());
        app.setService(plat::OpenLocalServices(app.dataDir() / "services.db", config, app.mainThread(), &why));
        if (!why.empty()) std::fprintf(stderr, "vellumcairn: the online services are not available: %s\n", why.c_str());
    }
    // The program, unlike a test, may ask the public time servers when nothing else is configured.
    app.setService(std::make_shared<TimeServerConfig>(TimeServerConfig{opt.timeServers, true}));
    // Counts the records written, for the summary at the end.
    std::shared_ptr<SaveCounter> saves;
    auto countSaves = [&saves](std::shared_ptr<eng::KeyValueStore> store) {
        saves = std::make_shared<SaveCounter>(std::move(store));
        return std::static_pointer_cast<eng::KeyValueStore>(saves);
    };
    auto startGame = [&] {
        std::string error;
        if (StartTitle(app, &error, countSaves)) return true;
        std::fprintf(stderr, "vellumcairn: cannot open the saved game: %s\n", error.c_str());
        return false;
    };
    auto& render = app.service<eng::RenderService>();
    const eng::StopCondition stop{opt.frames.value_or(0), opt.seconds.value_or(0.0)};

    eng::RunSummary summary;
    bool screenshotOk = true;
    double wallSeconds = 0.0;  // of a headless run, for its speed
    if (opt.headless) {
        // Nobody sees a headless frame: only the last one is drawn, and only when a screenshot
        // keeps it. Drawing changes nothing in the game, so the run plays the same either way.
        render.setDrawing(false);
        eng::SdlRenderer* offscreen = nullptr;
        if (!opt.screenshot.empty()) {
            auto r = eng::SdlRenderer::createOffscreen();
            if (!r) return 1;
            offscreen = r.get();
            render.setRenderer(std::move(r));
        }
        // A headless run plays the start-up chain as a player who agrees and starts.
        app.scenes().keepAlive().spawn("HeadlessPlayer").add<HeadlessPlayer>().pressStart = !opt.title;
        if (!startGame()) return 1;
        const auto began = std::chrono::steady_clock::now();
        summary = eng::runHeadless(app, stop, [&](eng::App&) { render.setDrawing(offscreen != nullptr); });
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (offscreen && offscreen->framesDrawn() == 0) render.renderFrame();  // ended by a quit request
        if (offscreen) screenshotOk = offscreen->screenshot(opt.screenshot);
    } else {
        // A real sound device only for a player at a window; headless runs keep the silent backend.
        // Opened before the scenes start, so the first music track already plays through it.
        app.service<eng::AudioService>().openDevice();
        if (!startGame()) return 1;
        const eng::WindowedRun run = eng::runWindowed(app, stop, {.screenshot = opt.screenshot});
        if (!run.ok)
            return run.noDisplay ? noDisplay(run.error)
                                 : (std::fprintf(stderr, "vellumcairn: %s\n", run.error.c_str()), 1);
        if (!opt.screenshot.empty()) screenshotOk = run.screenshotWritten;
        summary = run.summary;
    }
    // Every way out passes here: the quit dialog, the window, a signal, the end of a timed run.
    LeaveGame(app);
    if (!screenshotOk) return 1;
    if (const int sig = eng::quitSignal())
        std::fprintf(stderr, "vellumcairn: %s received: the game was saved and ended\n",
                     sig == SIGINT    ? "SIGINT"
                     : sig == SIGTERM ? "SIGTERM"
                                      : "a quit signal");
    std::printf("frames: %lld, game seconds: %.2f\n", summary.frames, summary.gameSeconds);
    const GameSummary game = CollectGameSummary(app, saves.get());
    std::fputs(FormatGameSummary(game).c_str(), stdout);
    // The only line that differs between two runs of the same seed: it measures this machine.
    if (opt.headless && wallSeconds > 0.0) std::printf("speed: %.0f x real time\n", summary.realSeconds / wallSeconds);
    if (!opt.screenshot.empty()) std::printf("screenshot: %s\n", opt.screenshot.string().c_str());
    // A run that played but kept nothing must not look like success to a script or a test.
    return NoSaveReachedTheStore(game) ? 1 : 0;
}
