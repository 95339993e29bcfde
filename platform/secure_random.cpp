/*
 * Turns bytes from the system's random source into text. Both public functions draw single bytes
 * from secureByte, which refills a 64-byte pool when it runs out; each thread has its own pool, so
 * no lock is needed.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

namespace plat {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::uint8_t secureByte() {
    static thread_local std::array<std::uint8_t, 64> pool{};
    static thread_local std::size_t left = 0;
    if (left == 0) {
        std::size_t got = 0;
        // getrandom may give fewer bytes than asked or be interrupted by a signal (EINTR), so the
        // loop asks again for the rest.
        while (got < pool.size()) {
            const ssize_t n = getrandom(pool.data() + got, pool.size() - got, 0);
            if (n > 0) {
                got += std::size_t(n);
            } else if (n < 0 && errno != EINTR) {
                // No getrandom (a very old kernel): the library's device source, which reads the same pool.
                std::random_device dev;
                for (; got < pool.size(); ++got) pool[got] = std::uint8_t(dev());
            }
        }
        left = pool.size();
    }
    return pool[--left];
}

}  // namespace

std::string randomAlphanumeric(std::size_t length) {
    std::string out;
    out.reserve(length);
    // Rejection keeps every character equally likely: 62 does not divide 256.
    constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
    while (out.size() < length) {
        const unsigned b = secureByte();
        // The limit is 248, four times 62: bytes 0 to 247 fall four to a character, and 248 to 255
        // are drawn again.
        if (b < kLimit) out += kAlphabet[b % kAlphabet.size()];
    }
    return out;
}

std::string randomHex(std::size_t bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned b = secureByte();
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace plat
