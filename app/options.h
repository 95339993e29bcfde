#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/back_office.h"
#include "platform/platform_kind.h"
#include "game/services/daytime.h"

// The command line of vellumcairn.
struct Options {
    bool headless = false;
    std::optional<double> seconds;      // stop after this much time on the frame clock
    std::optional<long long> frames;    // stop after this many frames
    std::optional<std::uint32_t> seed;  // the random source's seed; a fixed default otherwise
    std::filesystem::path dataDir;      // empty: the usual data folder
    std::filesystem::path screenshot;   // PNG written when the run ends
    bool help = false;
    bool version = false;                                       // print the build's version and exit
    bool title = false;                                         // headless: the player agrees but never presses start
    plat::PlatformKind platform = plat::PlatformKind::Android;  // whose sign-in flow the game plays
    std::string playerName;                           // the local platform account's name; empty: the desktop user's
    std::optional<plat::BackOfficeCommand> services;  // `services ...`: act on the local services, no game
    // --services URL (or `services --server URL ...`): the hosted services on that PostgreSQL server.
    std::string servicesUrl;
    // --time-server, each one in order: the Daytime servers of this run, in place of every other list.
    std::vector<DaytimeHost> timeServers;

    // `vellumcairn daytime-server [--port N] [--seconds N]`: a Daytime responder on 127.0.0.1 instead
    // of the game, serving until SIGINT or SIGTERM (or for --seconds).
    bool daytimeServer = false;
    std::uint16_t daytimePort = 0;  // 0: a free port, chosen by the system and printed
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// `args` without the program name. Every value is checked: a number must be whole (or, for
// --seconds, decimal), positive and in range, and nothing may follow it.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// One line per option, for --help and the README; plat::backOfficeUsage() lists the services commands.
const char* optionsHelp();
