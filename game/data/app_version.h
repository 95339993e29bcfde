#pragma once
#include <string_view>

// The application's version text, dotted as the store shows it. Ranking entries carry it.
inline constexpr std::string_view kAppVersion = "1.0.0";
