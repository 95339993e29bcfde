/*
 * Turns text into Daytime hosts and Daytime answers into UTC times, and writes both back as text.
 * The list parser splits its input and hands each entry to the single-host parser, which relies on
 * the small checkers above it. Input that breaks a rule gives an empty result, not a partly filled
 * one.
 */
#include "game/services/daytime.h"

#include <arpa/inet.h>

#include "game/data/utf8.h"

namespace {

using namespace std::chrono;

bool validHostName(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    for (char c : h) {
        // Where char is signed, bytes above 0x7f are negative and would count as control
        // characters; the cast lets UTF-8 names through to the last check.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '/' || c == '[' || c == ']' || c == ',' || c == '\\') return false;
    }
    // Bytes that are no text cannot be a name a resolver looks up, nor shown back in a message.
    return IsValidUtf8(h);
}

// Several colons only ever make an IPv6 address (a zone after '%' allowed): "host:13:13" is a
// mistyped port, not a host.
bool validIpv6(std::string_view h) {
    // inet_pton knows no zones, so "fe80::1%eth0" is tested as "fe80::1". The copy also supplies
    // the terminating null it needs.
    const std::string address(h.substr(0, h.find('%')));
    in6_addr out{};
    return inet_pton(AF_INET6, address.c_str(), &out) == 1;
}

bool parsePort(std::string_view text, std::uint16_t& out) {
    // Five digits at most keep the value at 99999 or below, so the sum cannot overflow. Leading
    // zeros pass: "00013" is port 13.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

// The caller must make sure that pos + 1 lies inside the text; nothing is checked here.
bool twoDigits(std::string_view text, std::size_t pos, int& out) {
    const char a = text[pos], b = text[pos + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    out = (a - '0') * 10 + (b - '0');
    return true;
}

}  // namespace

std::optional<DaytimeHost> ParseDaytimeHost(std::string_view text) {
    DaytimeHost h;
    std::string_view host = text;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:1313" the closing bracket is at 4, so the host is "::1" and the rest ":1313".
        // An empty rest leaves the default port.
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && (!rest.starts_with(':') || !parsePort(rest.substr(1), h.port))) return std::nullopt;
        if (!validIpv6(host)) return std::nullopt;  // brackets are for IPv6 only
    } else if (const auto colon = text.find(':');
               colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        // Exactly one colon was found, so it parts host from port; "host:" is refused because its
        // port is empty.
        host = text.substr(0, colon);
        if (!parsePort(text.substr(colon + 1), h.port)) return std::nullopt;
    } else if (colon != std::string_view::npos && !validIpv6(host)) {
        return std::nullopt;
    }
    // Bracketed hosts pass through here too: the IPv6 test ignores the zone, so this is what
    // refuses a slash or blank in it.
    if (!validHostName(host)) return std::nullopt;
    h.host = std::string(host);
    return h;
}

std::vector<DaytimeHost> ParseDaytimeHostList(std::string_view text, std::vector<std::string>* rejected) {
    std::vector<DaytimeHost> out;
    std::size_t i = 0;
    auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        // Separators at the end of the text leave an empty entry, which is neither a host nor a
        // rejected one.
        if (end > i) {
            const std::string_view entry = text.substr(i, end - i);
            if (auto h = ParseDaytimeHost(entry)) out.push_back(std::move(*h));
            else if (rejected) rejected->emplace_back(entry);
        }
        i = end;
    }
    return out;
}

std::string DaytimeHostText(const DaytimeHost& h) {
    const bool v6 = h.host.find(':') != std::string::npos;
    // The brackets keep the port apart from the address: without them "::1" and port 13 would read
    // back as the address "::1:13".
    return (v6 ? "[" + h.host + "]" : h.host) + ":" + std::to_string(h.port);
}

std::optional<UtcTime> ParseNistAnswer(std::string_view answer) {
    const auto blank = answer.find(' ');
    const std::size_t from = blank == std::string_view::npos ? 0 : blank + 1;
    // In "\n60000 23-02-25 12:34:56" the blank is at 6, so the time starts at 7 and at least 24
    // characters are needed.
    if (answer.size() < from + 17) return std::nullopt;
    const std::string_view t = answer.substr(from, 17);
    // "yy-MM-dd HH:mm:ss"
    if (t[2] != '-' || t[5] != '-' || t[8] != ' ' || t[11] != ':' || t[14] != ':') return std::nullopt;
    int yy, mo, d, h, mi, s;
    if (!twoDigits(t, 0, yy) || !twoDigits(t, 3, mo) || !twoDigits(t, 6, d) || !twoDigits(t, 9, h) ||
        !twoDigits(t, 12, mi) || !twoDigits(t, 15, s))
        return std::nullopt;
    const year_month_day ymd{year{2000 + yy}, month{unsigned(mo)}, day{unsigned(d)}};
    // ok() refuses dates such as 30 February. A leap second, written as 60, is refused as well.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

// The shift can change the date: 20:00 UTC becomes 05:00 of the next day.
std::string TimestampText(UtcTime serverTime) { return FormatDateText(serverTime + hours{9}); }
