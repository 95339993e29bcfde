#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

// Diagnostics for developers and for the player's support log. Never pass secrets here.
namespace eng::log {

enum class Level { Info, Warn, Error };

void write(Level level, std::string_view category, std::string_view message);

// Replaces where lines go (tests capture them). Passing an empty function restores stderr.
using Sink = std::function<void(Level, std::string_view category, std::string_view message)>;
void setSink(Sink sink);

// True the first time a key is seen in this process: content errors are reported once, then skipped.
bool firstTime(std::string_view key);

template <class... A>
void info(std::string_view category, fmt::format_string<A...> f, A&&... args) {
    write(Level::Info, category, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void warn(std::string_view category, fmt::format_string<A...> f, A&&... args) {
    write(Level::Warn, category, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void error(std::string_view category, fmt::format_string<A...> f, A&&... args) {
    write(Level::Error, category, fmt::format(f, std::forward<A>(args)...));
}
// Warns only the first time `key` is reported.
template <class... A>
void warnOnce(std::string_view key, std::string_view category, fmt::format_string<A...> f, A&&... args) {
    if (firstTime(key)) write(Level::Warn, category, fmt::format(f, std::forward<A>(args)...));
}

}  // namespace eng::log
