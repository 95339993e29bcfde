/*
 * Converts platform kinds to and from their lowercase names; matching is exact, so "Android" gives
 * none.
 */
#include "platform/platform_kind.h"

namespace plat {

std::optional<PlatformKind> parsePlatformKind(std::string_view text) {
    if (text == "android") return PlatformKind::Android;
    if (text == "iphone") return PlatformKind::IPhone;
    if (text == "editor") return PlatformKind::Editor;
    return std::nullopt;
}

const char* platformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IPhone: return "iphone";
        case PlatformKind::Editor: return "editor";
    }
    // Reached only by a value outside the enumerators, since every named kind returns above.
    return "android";
}

}  // namespace plat
