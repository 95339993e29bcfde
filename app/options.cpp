/*
 * Turns the argument list into ParsedOptions in one pass from left to right. The first fault ends
 * the parse: its message goes into error, which is what ok() tests, and the options read so far
 * stay in the result. A leading daytime-server hands the whole list to a parser of its own, while
 * the word services hands everything after it to the back office's parser and returns from inside
 * the loop. Rules that tie two game options together are checked after the loop, so the order in
 * which they were typed does not matter.
 */
#include "app/options.h"

#include "platform/hosted/pg_connection.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// from_chars rather than stod/stoll: no locale, no exceptions, and trailing junk is detectable.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars accepts a minus sign for signed and floating types, so without this test -5 would
    // parse and be left to the caller's range check.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed. from_chars stops at the first character it cannot use and still
    // reports success, so "60x" gives 60 with ptr at the x. A number too large for T sets ec
    // instead, as 4294967296 does for a 32-bit seed.
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* optionsHelp() {
    // The literals join into one static string, which the caller must not free. The debug-only
    // piece sits in the middle of the --platform line, so that line's newline has to stay a
    // literal of its own after the #endif.
    return "usage: vellumcairn [options]\n"
           "  --headless         run without a window (fixed 1/60 s frames, as fast as possible)\n"
           "  --seconds N        stop after N seconds (N > 0, decimals allowed)\n"
           "  --frames N         stop after N frames (whole N > 0)\n"
           "  --seed S           seed of the random source (0 to 4294967295)\n"
           "  --data-dir DIR     keep settings.db and services.db in DIR instead of the usual data folder\n"
           "  --screenshot FILE  write the last frame as a PNG when the run ends\n"
           "  --platform P       sign-in flow: android (default), iphone"
#ifndef NDEBUG
           ", editor (fixed test identity)"
#endif
           "\n"
           "  --player-name NAME the name of the local Play Games / Game Center player (default: the desktop user's)\n"
           "  --no-game-center   iphone: no one is signed in to Game Center on this device, so the game offers\n"
           "                     a guest account\n"
           "  --time-server HOST[:PORT]  ask this Daytime server for the network time (port 13 unless given);\n"
           "                     repeat it for a list in order; replaces the setting and the public servers\n"
           "  --services URL     play on the hosted online services at this postgresql:// URL (also the\n"
           "                     setting services_url); without either, the local ones in services.db\n"
           "  --title            headless: agree to the terms but never press start, staying at the title scene\n"
           "  --version          print the version of this build and exit\n"
           "  --help             print this help and exit\n"
           "  services COMMAND   act on the online services (services.db, or --server URL) instead of playing (below)\n"
           "usage: vellumcairn daytime-server [--port N] [--seconds N]\n"
           "  a Daytime responder on 127.0.0.1 for --time-server (port 0 or none: a free one, printed)\n";
}

namespace {

// Expects the sub-command word still at args[0], which is why the loop starts at 1.
ParsedOptions parseDaytimeServer(const std::vector<std::string>& args) {
    ParsedOptions p;
    Options& o = p.options;
    o.daytimeServer = true;
    auto fail = [&](std::string msg) {
        p.error = "daytime-server: " + std::move(msg);
        return p;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help does not end the parse: a bad argument after it still fails, and main looks at the
        // error before it looks at help.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // The name is tested before the value, so a misspelt option at the end of the line is
        // reported as unknown and not as lacking a value.
        if (a != "--port" && a != "--seconds") return fail("unknown option '" + a + "'");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--port") {
            // The range comes from the type of daytimePort: 65535 fits its 16 bits, 65536 is out
            // of range and fails.
            if (!parseNumber(v, o.daytimePort)) return fail("--port wants a port from 0 to 65535, not '" + v + "'");
        } else {
            double s = 0;
            // from_chars also reads "nan", which would slip past both comparisons, hence isfinite.
            // Zero is refused because the server's wait takes 0 as no time limit.
            if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1e9)
                return fail("--seconds wants a positive number of seconds, not '" + v + "'");
            o.seconds = s;
        }
    }
    return p;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    // Counts only as the first argument: in "--headless daytime-server" the word reaches the loop
    // below and fails as an unknown option.
    if (!args.empty() && args.front() == "daytime-server") return parseDaytimeServer(args);
    ParsedOptions p;
    Options& o = p.options;
    // Hands back a copy of p with the message in it, so each check can report and leave in one
    // return statement.
    auto fail = [&](std::string msg) {
        p.error = std::move(msg);
        return p;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--title") {
            o.title = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--no-game-center") {
            o.noGameCenter = true;
            continue;
        }
        if (a == "services") {
            // The rest is the sub-command's, but for a --data-dir or --server anywhere in it.
            std::vector<std::string> rest;
            // For "services --server URL init" only "init" lands in rest. A --data-dir or
            // --services given before the word services has already been stored and still applies.
            for (std::size_t j = i + 1; j < args.size(); ++j) {
                if (args[j] != "--data-dir" && args[j] != "--server") {
                    rest.push_back(args[j]);
                } else if (j + 1 >= args.size() || args[j + 1].empty()) {
                    // An empty value is refused too, because an empty path or URL means "not
                    // given" later on, and the command would then act on the default folder or the
                    // local database.
                    return fail(args[j] == "--server" ? "--server needs a postgresql:// URL"
                                                      : "--data-dir needs a folder name");
                } else if (args[j] == "--server") {
                    o.servicesUrl = args[++j];
                    // checkUrl returns the reason a URL will not do; an empty string means it
                    // passed.
                    if (std::string why = plat::pg::checkUrl(o.servicesUrl); !why.empty())
                        return fail("--server: " + why);
                } else {
                    o.dataDir = args[++j];
                }
            }
            std::string why;
            o.services = plat::parseBackOfficeCommand(rest, why);
            if (!o.services) return fail(why);
            // Tested once the whole rest has been read, so --server may also follow the verb.
            // Without a URL, main would run the command on the local services.db.
            if (o.services->verb == plat::BackOfficeCommand::Verb::Init && o.servicesUrl.empty())
                return fail("services init lays out a server: services --server URL init");
            if (o.services->verb == plat::BackOfficeCommand::Verb::Events && o.servicesUrl.empty())
                return fail("services events reads a server's events: services --server URL events");
            return p;
        }
        // Keep this list in step with the chain below. Its last branch takes whatever name is left
        // as --screenshot, so a name added here without a branch of its own would set the
        // screenshot path.
        const bool takesValue = a == "--seconds" || a == "--frames" || a == "--seed" || a == "--data-dir" ||
                                a == "--screenshot" || a == "--platform" || a == "--player-name" ||
                                a == "--time-server" || a == "--services";
        if (!takesValue) return fail("unknown option '" + a + "'");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // Steps over the value, so that the next pass does not read it as an option.
        const std::string& v = args[++i];
        if (a == "--seconds") {
            double s = 0;
            // The upper bound keeps the frame count of the run well inside 64 bits.
            if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1e9)
                return fail("--seconds wants a positive number of seconds, not '" + v + "'");
            o.seconds = s;
        } else if (a == "--frames") {
            long long f = 0;
            // "1.5" and "1e3" fail here, since the integer form of from_chars stops at the point
            // or the e.
            if (!parseNumber(v, f) || f <= 0) return fail("--frames wants a whole number above 0, not '" + v + "'");
            o.frames = f;
        } else if (a == "--seed") {
            std::uint32_t s = 0;
            if (!parseNumber(v, s)) return fail("--seed wants a whole number from 0 to 4294967295, not '" + v + "'");
            // Held in an optional, so that a seed of 0 differs from no seed given.
            o.seed = s;
        } else if (a == "--platform") {
            const auto kind = plat::parsePlatformKind(v);
            if (!kind) return fail("--platform wants android, iphone or editor, not '" + v + "'");
            // The development editor's fixed identity is a developer's tool, never in a release build.
            if (*kind == plat::PlatformKind::Editor && !plat::kDebugBuild)
                return fail("--platform editor exists in debug builds only");
            o.platform = *kind;
        } else if (a == "--player-name") {
            // An empty playerName stands for the desktop user's name, so an empty value would pass
            // unnoticed as no option at all.
            if (v.empty()) return fail("--player-name needs a name");
            o.playerName = v;
        } else if (a == "--services") {
            if (std::string why = plat::pg::checkUrl(v); !why.empty()) return fail("--services: " + why);
            o.servicesUrl = v;
        } else if (a == "--time-server") {
            auto host = ParseDaytimeHost(v);
            if (!host) return fail("--time-server wants HOST or HOST:PORT (port 1 to 65535), not '" + v + "'");
            // Appends, so repeats build up a list; with the other options that take a value, the
            // last one given wins.
            o.timeServers.push_back(std::move(*host));
        } else if (v.empty() || v.starts_with("--")) {
            // Only --data-dir and --screenshot get this far. In "--screenshot --headless" the file
            // name was left out, and taking the next word for it would swallow the switch.
            return fail(a + " needs a file or folder name, not '" + v + "'");
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else {
            o.screenshot = v;
        }
    }
    // A player at a window presses start or not as they please.
    if (o.title && !o.headless) return fail("--title is for headless runs (--headless)");
    // The platform starts as Android, so --no-game-center fails on its own and passes with
    // --platform iphone on either side of it.
    if (o.noGameCenter && o.platform != plat::PlatformKind::IPhone)
        return fail("--no-game-center is for the iPhone flow (--platform iphone)");
    // Either limit is enough. Help and version are let through because main answers them and exits
    // before a run starts.
    if (o.headless && !o.help && !o.version && !o.seconds && !o.frames)
        return fail("--headless needs --seconds N or --frames N (a headless run would never end)");
    return p;
}
