#include "game/data/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<bool, 256> makeAlphabetTable() {
    std::array<bool, 256> t{};
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = true;
    return t;
}
constexpr auto kInAlphabet = makeAlphabetTable();

// OpenSSL counts in int. Pieces of whole 3-byte groups encode to texts that simply join, and
// 4-character groups decode to bytes that do.
constexpr std::size_t kBytesPerPiece = 3 * 4096;
constexpr std::size_t kCharsPerPiece = kBytesPerPiece / 3 * 4;
}  // namespace

void Base64Encode(std::span<const std::uint8_t> bytes, std::string& out) {
    // One byte more than the text for the terminator OpenSSL writes; cut off again below, so the
    // capacity is reused from save to save.
    out.resize((bytes.size() + 2) / 3 * 4 + 1);
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerPiece) {
        const std::size_t n = std::min(kBytesPerPiece, bytes.size() - at);
        written += std::size_t(EVP_EncodeBlock(to + written, bytes.data() + at, static_cast<int>(n)));
    }
    out.resize(written);
}

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    // OpenSSL's decoder skips whitespace and takes '=' anywhere as zero bits, so the strict rules are
    // checked here first: whole groups, padding only as the last one or two characters, nothing
    // outside the alphabet before it.
    if (text.size() % 4 != 0) return false;
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    for (std::size_t i = 0; i + pad < text.size(); ++i)
        if (!kInAlphabet[static_cast<unsigned char>(text[i])]) return false;  // '=' in the middle too

    out.resize(text.size() / 4 * 3);
    const auto* from = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size(); at += kCharsPerPiece) {
        const std::size_t n = std::min(kCharsPerPiece, text.size() - at);
        if (EVP_DecodeBlock(out.data() + at / 4 * 3, from + at, static_cast<int>(n)) != static_cast<int>(n / 4 * 3))
            return false;
    }
    // Padding decodes as zero bits; the bits it hides must be zero too, or two texts would decode to
    // the same bytes.
    for (std::size_t k = 0; k < pad; ++k)
        if (out[out.size() - 1 - k] != 0) return false;
    out.resize(out.size() - pad);
    return true;
}
