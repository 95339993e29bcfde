#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/date_text.h"

// The pieces of the Daytime protocol the network time needs: where to ask, and how to read the answer.

inline constexpr std::uint16_t kDaytimePort = 13;

struct DaytimeHost {
    std::string host;
    std::uint16_t port = kDaytimePort;
    bool operator==(const DaytimeHost&) const = default;
};

// "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT"; a bare IPv6 address (several colons, no
// brackets) takes the Daytime port. The port is 1 to 65535 in plain digits. A host holding blanks,
// control characters, slashes or brackets out of place, or longer than 253 characters, is refused.
std::optional<DaytimeHost> ParseDaytimeHost(std::string_view text);

// A list of hosts as above separated by commas and/or blanks, in order. Entries that do not parse are
// left out; `rejected`, when given, receives each of them.
std::vector<DaytimeHost> ParseDaytimeHostList(std::string_view text, std::vector<std::string>* rejected = nullptr);

// "host:port" ("[v6]:port"), the form ParseDaytimeHost reads back.
std::string DaytimeHostText(const DaytimeHost& h);

// The time of a NIST Daytime answer: the 17 characters after the first blank (from the start when
// there is none), read strictly as "yy-MM-dd HH:mm:ss" with the year 2000 + yy, in UTC. A NIST answer
// is a line break, the modified Julian day, a blank, then exactly those 17 characters and further
// fields. Nothing when the answer is too short or those characters are not a valid date and time.
std::optional<UtcTime> ParseNistAnswer(std::string_view answer);

// The text that goes with a network time wherever it is sent or shown beside the player's data: the
// time plus 9 hours, in the game's date form.
std::string TimestampText(UtcTime serverTime);
