#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::tabledb {

// The 128-bit identifier of a table, a column or a row, written as 32 hex digits (most significant
// first). Ids, not names, are what code holds on to: a table may be renamed without breaking readers.
struct Id128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(const Id128&, const Id128&) = default;
    friend constexpr auto operator<=>(const Id128&, const Id128&) = default;

    constexpr bool empty() const { return hi == 0 && lo == 0; }

    // Exactly 32 hex digits, either case; anything else is nothing.
    static constexpr std::optional<Id128> parse(std::string_view hex) {
        if (hex.size() != 32) return std::nullopt;
        Id128 id;
        for (std::size_t i = 0; i < 32; ++i) {
            const int d = digit(hex[i]);
            if (d < 0) return std::nullopt;
            std::uint64_t& half = i < 16 ? id.hi : id.lo;
            half = (half << 4) | std::uint64_t(d);
        }
        return id;
    }

    // For ids written into the code: a malformed literal stops the build instead of failing at run time.
    static consteval Id128 fromHex(std::string_view hex) {
        auto id = parse(hex);
        if (!id) throw "Id128::fromHex needs exactly 32 hex digits";
        return *id;
    }

    std::string hex() const;

private:
    static constexpr int digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

struct Id128Hash {
    std::size_t operator()(const Id128& id) const noexcept {
        return std::size_t(id.hi * 0x9E3779B97F4A7C15ull ^ id.lo);
    }
};

}  // namespace eng::tabledb
