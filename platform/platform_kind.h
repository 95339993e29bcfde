#pragma once
#include <optional>
#include <string_view>

namespace plat {

// Which phone's sign-in flow the game plays: Play Games on Android, Game Center with a guest account
// on iPhone. Editor stands for the development editor, where sign-in is skipped with a fixed test
// identity; only debug builds act on it.
enum class PlatformKind { Android, IPhone, Editor };

// "android", "iphone", "editor"; anything else gives none.
std::optional<PlatformKind> parsePlatformKind(std::string_view text);
const char* platformKindName(PlatformKind kind);

// True in debug builds: the development-editor identity and the services' debug logging exist there only.
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

}  // namespace plat
