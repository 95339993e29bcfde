// Texts the online services hand the game: what a Daytime server sends back, the host list a setting
// or the command line gives, the version the store names. The first byte picks the reader, the rest is
// its text. An answer that reads
// must name a time of the years 2000 to 2099 that the game's date text writes and reads back
// unchanged; a host list must keep only hosts that read back as themselves; a version has 1 to 4 parts.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/date_text.h"
#include "game/services/daytime.h"
#include "platform/version_text.h"

namespace {

void answer(std::string_view text) {
    const auto t = ParseNistAnswer(text);
    if (!t) return;
    const auto day = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(*t)};
    if (day.year() < std::chrono::year{2000} || day.year() > std::chrono::year{2099}) __builtin_trap();
    if (ParseDateText(FormatDateText(*t)) != t) __builtin_trap();
}

void hosts(std::string_view text) {
    std::vector<std::string> rejected;
    for (const DaytimeHost& h : ParseDaytimeHostList(text, &rejected)) {
        if (h.host.empty() || h.port == 0) __builtin_trap();
        if (ParseDaytimeHost(DaytimeHostText(h)) != h) __builtin_trap();
    }
}

void version(std::string_view text) {
    const auto parts = plat::ParseVersion(text);
    if (parts && (parts->empty() || parts->size() > 4)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: answer(text); break;
        case 1: hosts(text); break;
        default: version(text); break;
    }
    return 0;
}
