#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard alphabet, '=' padding, no line breaks. `out` is overwritten and its capacity reused.
void Base64Encode(std::span<const std::uint8_t> bytes, std::string& out);

// Strict: the length is a multiple of four, only the standard alphabet, padding only at the end and
// at most two characters of it, and no stray bits in the last group. Whitespace is refused too:
// we never write any, so its presence means the text was not ours. False leaves `out` unspecified.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out);
