#pragma once
#include <string>
#include <string_view>

namespace eng {
class Label;
}

// The longest player name shown anywhere, in characters (code points).
inline constexpr std::size_t kPlayerNameMaxChars = 16;

// Removes the words a player name may not carry (staff titles, "admin", "test" and the like; the Latin
// ones in any letter case). The ordered pass over the word list is repeated until it changes nothing,
// so pieces left around a deleted word cannot join into another one ("gadminm" becomes "", not "gm").
// The result may be empty.
std::string NicknameFilter(std::string_view displayName);

// A name ready to show: ill-formed UTF-8 replaced, then cut to kPlayerNameMaxChars characters.
std::string ClipPlayerName(std::string_view name);

// The display name as the game keeps it: filtered, then clipped.
std::string PlayerNameOf(std::string_view displayName);

// Shows a player's name in `label` as plain text: a name is the player's own text, and markup in it
// (a "<color=...>") must show as typed, never change the label's look. Clips it as above.
void ShowPlayerName(eng::Label& label, std::string_view name);
