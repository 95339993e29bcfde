#pragma once
#include <string>
#include <string_view>

// Text that reaches the saved record from outside (other players' names) may hold any bytes.
// Every ill-formed sequence becomes U+FFFD; well-formed text, non-ASCII included, is returned as is.
std::string MakeValidUtf8(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Length in bytes of the well-formed sequence at the start of `text`, or 0 when it is ill-formed.
std::size_t Utf8SequenceLength(std::string_view text);
