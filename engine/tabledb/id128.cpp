/*
 * Formats an id as zero-padded lowercase hex, which parse() reads back unchanged.
 */
#include "engine/tabledb/id128.h"

#include <fmt/format.h>

namespace eng::tabledb {

std::string Id128::hex() const { return fmt::format("{:016x}{:016x}", hi, lo); }

}  // namespace eng::tabledb
