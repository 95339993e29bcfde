#pragma once
#include <fmt/format.h>

#include <string_view>
#include <utility>

#ifndef NDEBUG
#include "engine/core/log.h"
#endif

// The game's chatter for developers. Release builds compile every call away, so nothing here may
// carry a diagnostic the player or support needs: those go to eng::log directly.
struct DebugLog {
    static void Log(std::string_view message) { emit(message); }
    static void LogNote(std::string_view message) { emit(message); }
    static void LogNotice(std::string_view message) { emit(message); }
    static void LogTrace(std::string_view message) { emit(message); }

    template <class... A>
    static void LogFormat(fmt::format_string<A...> format, A&&... args) {
#ifndef NDEBUG
        emit(fmt::format(format, std::forward<A>(args)...));
#else
        (void)format;
        ((void)args, ...);
#endif
    }

private:
    static void emit(std::string_view message) {
#ifndef NDEBUG
        eng::log::info("debug", "{}", message);
#else
        (void)message;
#endif
    }
};
