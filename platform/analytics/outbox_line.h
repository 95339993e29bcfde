#pragma once
#include <string>
#include <string_view>

#include "platform/analytics/analytics_event_sink.h"

namespace plat {

// One line of `analytics.jsonl`, without its line break:
//
//   {"event":"level_up","id":"<32 hex digits>","user":"<id>","params":[{"name":"time","type":"text",
//    "value":"..."},{"name":"playtime","type":"integer","value":12}, ...]}
//
// Members in that order; parameters in the order reported, each with its type ("text" or "integer").
// Texts that are not valid UTF-8 (a name from elsewhere) have their bad bytes replaced by U+FFFD, so
// every line stays readable JSON.
std::string OutboxLineOf(const OutboxEvent& event);

// Reads a line back. Refuses (false, `out` unspecified) anything the game does not write: not a JSON
// object, an empty event name, an id that is not 32 lowercase hexadecimal digits (lines of older
// builds carry none), a parameter without a name or whose value does not match its type.
bool ParseOutboxLine(std::string_view line, OutboxEvent& out);

// True for 32 lowercase hexadecimal digits.
bool IsEventId(std::string_view id);

}  // namespace plat
