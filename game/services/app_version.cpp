/*
 * Returns the version text that the build defines as a macro.
 */
#include "game/services/app_version.h"

#ifndef VELLUM_VERSION
#error "VELLUM_VERSION is set by the build files for this file"
#endif

std::string_view ApplicationVersion() { return VELLUM_VERSION; }
