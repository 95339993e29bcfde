#pragma once
#include <string_view>

// The version text of this build ("1.0.0"), set in the build files: shown on the title screen,
// compared with the store's by the version check and printed by `vellumcairn --version`.
std::string_view ApplicationVersion();
