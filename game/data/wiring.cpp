/*
 * Reports missing wiring to the log, either one piece at the moment it is needed or a whole list
 * of empty entries at once.
 */
#include "game/data/wiring.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace {

// The path from the game's own folders on, which reads the same on every build machine.
std::string_view shortFile(std::string_view file) {
    // Searching from the end skips an earlier folder of that name: "/ci/game/build/game/data/sm.h"
    // gives "game/data/sm.h".
    const auto at = file.rfind("game/");
    return at == std::string_view::npos ? file : file.substr(at);
}

}  // namespace

bool wiring::Missing(std::string_view piece, std::string_view owner, Where where) {
    eng::log::warn("wiring", "{} is not wired (owner: {}): {} at {}:{} does nothing", piece, owner, where.function,
                   shortFile(where.file), where.line);
    // A negated string literal is false, so this fires whenever asserts are enabled.
    assert(!"a piece of wiring is missing: see the warning above");
    return false;
}

void wiring::ReportUnwired(std::string_view owner, const std::vector<std::string_view>& unwired) {
    if (unwired.empty()) return;
    std::string names;
    for (std::string_view n : unwired) {
        if (!names.empty()) names += ", ";
        names += n;
    }
    eng::log::warn("wiring", "{} entries not wired: {}", owner, names);
}
