#pragma once
#include <cstddef>
#include <string>

namespace plat {

// `length` characters drawn evenly from letters and digits, from the system's secure random source.
// Used for user ids and one-time codes, which must not be guessable from one another.
std::string randomAlphanumeric(std::size_t length);

// `bytes` bytes from the same source, as twice as many lowercase hexadecimal digits.
std::string randomHex(std::size_t bytes);

}  // namespace plat
