/*
 * Turns text into Base64 of AES-256-CBC cipher text and back, with the key and IV derived once in
 * the constructor. The public methods wrap encryptInto and decryptInto, which restart a prepared
 * context on each call and return false on failure. Calls share these contexts, and the string
 * methods also share scratch buffers, so one object must not be used by two threads at once. After
 * a failed setup, both helpers refuse to run.
 */
#include "game/data/save_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cassert>
#include <cstring>

#include "game/data/base64.h"
#include "game/data/utf8.h"

namespace vellum_build {
extern const std::string_view kSavePassword;
extern const std::string_view kSaveSaltHex;
}  // namespace vellum_build

namespace {
constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;    // AES-256
constexpr int kBlockBytes = 16;  // the IV is one block

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;
}  // namespace

// Each direction keeps its own context, so encrypting and decrypting can alternate without setting
// up the key again.
struct SaveCipher::Contexts {
    CtxPtr encrypt{EVP_CIPHER_CTX_new()};
    CtxPtr decrypt{EVP_CIPHER_CTX_new()};
    std::uint8_t iv[kBlockBytes] = {};
    bool ready = false;
};

SaveCipher::SaveCipher(std::string_view password, const Salt& salt) : ctx_(std::make_unique<Contexts>()) {
    // One derivation fills 48 bytes: the first 32 are the key, the last 16 the IV. Changing the
    // password, salt, iteration count, digest or this split makes existing saves undecipherable.
    std::uint8_t derived[kKeyBytes + kBlockBytes];
    bool ok = ctx_->encrypt && ctx_->decrypt &&
              PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), kIterations, EVP_sha1(), sizeof derived, derived) == 1;
    if (ok) {
        std::memcpy(ctx_->iv, derived + kKeyBytes, kBlockBytes);
        // The key schedule is set up once here; every call only resets the IV.
        ok = EVP_EncryptInit_ex(ctx_->encrypt.get(), EVP_aes_256_cbc(), nullptr, derived, ctx_->iv) == 1 &&
             EVP_DecryptInit_ex(ctx_->decrypt.get(), EVP_aes_256_cbc(), nullptr, derived, ctx_->iv) == 1;
    }
    // Runs after a failed setup too. Unlike a plain memset of an array about to go out of scope,
    // this wipe is not optimised away.
    OPENSSL_cleanse(derived, sizeof derived);
    // Builds with NDEBUG drop the assert below, so this flag is what keeps later calls off a
    // half-prepared context.
    ctx_->ready = ok;
    assert(ok && "libcrypto could not set up AES-256-CBC: check the OpenSSL installation");
}

SaveCipher SaveCipher::FromBuildSettings() {
    auto salt = ParseSaltHex(vellum_build::kSaveSaltHex);
    // The build refuses a malformed salt at configure time, so this holds for every real build.
    assert(salt && "the build's save salt must be 16 hex digits");
    return SaveCipher(vellum_build::kSavePassword, salt.value_or(Salt{}));
}

std::optional<SaveCipher::Salt> SaveCipher::ParseSaltHex(std::string_view hex) {
    if (hex.size() != 16) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Salt salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The digits "1f" give 1 * 16 + 15 = 31.
        salt[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return salt;
}

SaveCipher::SaveCipher(SaveCipher&&) noexcept = default;
SaveCipher& SaveCipher::operator=(SaveCipher&&) noexcept = default;
SaveCipher::~SaveCipher() = default;

bool SaveCipher::encryptInto(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
    if (!ctx_ || !ctx_->ready) return false;
    EVP_CIPHER_CTX* c = ctx_->encrypt.get();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 16 also
    // become 32.
    out.resize(bytes.size() + kBlockBytes);
    int n1 = 0, n2 = 0;
    // Null cipher and key arguments keep the prepared ones. Without this restart, a message would
    // not begin from the stored IV and could not be deciphered on its own.
    bool ok = EVP_EncryptInit_ex(c, nullptr, nullptr, nullptr, ctx_->iv) == 1 &&
              EVP_EncryptUpdate(c, out.data(), &n1, bytes.data(), static_cast<int>(bytes.size())) == 1 &&
              EVP_EncryptFinal_ex(c, out.data() + n1, &n2) == 1;
    out.resize(ok ? std::size_t(n1 + n2) : 0);
    return ok;
}

bool SaveCipher::decryptInto(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!ctx_ || !ctx_->ready) return false;
    // Padded cipher text is at least one whole block, even when the plain text was empty.
    if (bytes.empty() || bytes.size() % kBlockBytes != 0) return false;
    EVP_CIPHER_CTX* c = ctx_->decrypt.get();
    out.resize(bytes.size() + kBlockBytes);
    int n1 = 0, n2 = 0;
    bool ok = EVP_DecryptInit_ex(c, nullptr, nullptr, nullptr, ctx_->iv) == 1 &&
              EVP_DecryptUpdate(c, out.data(), &n1, bytes.data(), static_cast<int>(bytes.size())) == 1 &&
              EVP_DecryptFinal_ex(c, out.data() + n1, &n2) == 1;  // checks the padding
    out.resize(ok ? std::size_t(n1 + n2) : 0);
    return ok;
}

// An empty result means failure, because even empty input encrypts to one block.
std::vector<std::uint8_t> SaveCipher::EncryptBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    encryptInto(bytes, out);
    return out;
}

std::optional<std::vector<std::uint8_t>> SaveCipher::DecryptBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    if (!decryptInto(bytes, out)) return std::nullopt;
    return out;
}

bool SaveCipher::EncryptString(std::string_view text, std::string& out) {
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // When the context is not ready, encryptInto returns before touching scratch_, which may still
    // hold an earlier call's bytes, so out is cleared here instead of being encoded from it.
    if (!encryptInto(bytes, scratch_)) {
        out.clear();
        return false;
    }
    Base64Encode(scratch_, out);
    return true;
}

std::string SaveCipher::EncryptString(std::string_view text) {
    std::string out;
    EncryptString(text, out);
    return out;
}

std::optional<std::string> SaveCipher::DecryptString(std::string_view text, std::string* error) {
    auto failed = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!Base64Decode(text, decoded_)) return failed("the text is not Base64");
    // decryptInto makes the same check; doing it here first gives the caller a more exact reason.
    if (decoded_.empty() || decoded_.size() % kBlockBytes != 0)
        return failed("the cipher text is not a whole number of blocks");
    // Input and output need separate buffers, since decryptInto clears its output before reading
    // the input.
    if (!decryptInto(decoded_, scratch_)) return failed("the cipher text does not decipher (padding)");
    std::string plain(reinterpret_cast<const char*>(scratch_.data()), scratch_.size());
    // A wrong key or damaged text can end in valid padding by chance, so this check catches cases
    // that the padding check lets through.
    if (!IsValidUtf8(plain)) return failed("the deciphered text is not UTF-8");
    return plain;
}
