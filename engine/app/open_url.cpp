#include "engine/app/open_url.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

constexpr std::string_view kFileScheme = "file://";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file:// address, percent-decoding it; nothing for a malformed escape or a NUL.
std::optional<std::string> decodedPath(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int hi = hexValue(encoded[i + 1]), lo = hexValue(encoded[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// A page on this machine: an absolute path to a regular file named *.html, never through a link.
bool acceptableFile(std::string_view url) {
    const auto path = decodedPath(url.substr(kFileScheme.size()));
    if (!path || !path->starts_with('/') || !path->ends_with(".html")) return false;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(*path, ec);
    return !ec && std::filesystem::is_regular_file(status);
}

// Only plain web addresses and shipped pages reach the opener: another scheme (a custom handler)
// or another file could start any program, and a leading '-' would be read as an option.
bool acceptable(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    if (url.starts_with("https://") || url.starts_with("http://")) return true;
    return url.starts_with(kFileScheme) && acceptableFile(url);
}

std::optional<std::string> findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

}  // namespace

UrlOpenResult openUrl(std::string_view url) {
    if (!acceptable(url)) {
        log::warn("web", "refused to open '{}': not a plain http(s) address or a shipped page", url);
        return UrlOpenResult::Refused;
    }
    if (envSet("CI") || envSet("VELLUMCAIRN_NO_BROWSER")) {
        log::info("web", "would open {} (no browser in this environment)", url);
        return UrlOpenResult::Suppressed;
    }
    log::info("web", "opening {}", url);
    const auto opener = findOnPath("xdg-open");
    if (!opener) {
        log::warn("web", "cannot open {}: xdg-open not found", url);
        return UrlOpenResult::Failed;
    }
    // Everything the child needs is built before fork: between fork and exec only async-signal-safe
    // calls are allowed, and the network-time worker may hold the allocator's lock.
    std::string arg(url);
    char* argv[] = {const_cast<char*>(opener->c_str()), arg.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        log::warn("web", "cannot open {}: fork failed", url);
        return UrlOpenResult::Failed;
    }
    if (child == 0) {
        // Fork again and leave at once: the opener is adopted by init and reaped there.
        if (::fork() == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return UrlOpenResult::Started;
}

std::string fileUrl(const std::filesystem::path& file) {
    if (!file.is_absolute()) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(kFileScheme);
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace eng
