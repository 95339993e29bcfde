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

// Only plain web addresses reach the opener: another scheme (file:, a custom handler) could start
// any program, and a leading '-' would be read as an option.
bool acceptable(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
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
        log::warn("web", "refused to open '{}': not a plain http(s) address", url);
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
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return UrlOpenResult::Started;
}

}  // namespace eng
