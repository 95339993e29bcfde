#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

enum class UrlOpenResult {
    Started,     // the desktop's opener was started (whether a browser appears is up to it)
    Suppressed,  // CI or VELLUMCAIRN_NO_BROWSER is set: only logged
    Refused,     // not an http(s) address nor a shipped page (below), or one with spaces or control characters
    Failed,      // no xdg-open on PATH, or the process could not be started
};

// Opens a web page (privacy and terms pages) in the desktop's browser through xdg-open, with the
// address as its one argument and no shell in between. Every request is logged. Does not wait for
// the browser; the opener is detached so that no zombie process is left behind.
//
// Besides http(s) addresses it opens pages on this machine, as fileUrl() writes them, but only a
// regular file (not a link) whose name ends in ".html": any other file could be a program or a
// launcher that the desktop would start.
UrlOpenResult openUrl(std::string_view url);

// The file:// address of an absolute path, with every byte outside letters, digits and "/-._~"
// percent-encoded. Empty for a relative path.
std::string fileUrl(const std::filesystem::path& file);

}  // namespace eng
