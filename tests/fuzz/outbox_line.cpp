// Any text as a line of the analytics outbox (a file on the device, which anything may have written):
// a line that reads as an event must write back as a line that reads as the same event, and write
// the same text again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics/outbox_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    plat::OutboxEvent event;
    if (!plat::ParseOutboxLine(line, event)) return 0;
    if (!plat::IsEventId(event.id) || event.name.empty()) __builtin_trap();
    const std::string written = plat::OutboxLineOf(event);
    plat::OutboxEvent back;
    if (!plat::ParseOutboxLine(written, back)) __builtin_trap();
    if (!(back == event)) __builtin_trap();
    if (plat::OutboxLineOf(back) != written) __builtin_trap();
    return 0;
}
