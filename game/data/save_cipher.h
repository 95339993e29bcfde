#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Turns the JSON text of the saved record into the text stored under "data", and back:
// AES-256-CBC with PKCS#7 padding, the key and IV being the 48 bytes of PBKDF2-HMAC-SHA1 over the
// password text, an 8-byte salt and 1000 iterations; the cipher bytes are written as Base64.
// Key and IV are fixed, so equal records give equal stored texts (the save skips unchanged writes).
//
// The derivation runs once, in the constructor, and the two cipher contexts are kept: a save every
// frame pays for neither. An object is therefore not thread-safe; the game uses it on the main
// thread only. The key material is never logged and never leaves this object.
class SaveCipher {
public:
    using Salt = std::array<std::uint8_t, 8>;

    SaveCipher(std::string_view password, const Salt& salt);
    // The game's own material: the build settings (password text, 16-hex-digit salt).
    static SaveCipher FromBuildSettings();
    // 16 hex digits, either case; nothing for anything else.
    static std::optional<Salt> ParseSaltHex(std::string_view hex);

    SaveCipher(SaveCipher&&) noexcept;
    SaveCipher& operator=(SaveCipher&&) noexcept;
    ~SaveCipher();

    std::string EncryptString(std::string_view text);
    // Reuses `out`'s capacity. False (and `out` empty) only when libcrypto failed; never store that.
    bool EncryptString(std::string_view text, std::string& out);

    // Nothing when the input is not strict Base64, its bytes are not whole blocks, the padding is
    // wrong, or the plain text is not UTF-8; `error` (when given) then says which.
    std::optional<std::string> DecryptString(std::string_view text, std::string* error = nullptr);

    std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> DecryptBytes(std::span<const std::uint8_t> bytes);

private:
    bool encryptInto(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);
    bool decryptInto(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

    struct Contexts;
    std::unique_ptr<Contexts> ctx_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> decoded_;
};
