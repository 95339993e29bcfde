/*
 * Checks the save cipher against texts produced by OpenSSL, its refusal of damaged input, its salt
 * parser, and the Base64 coder that carries its output. Encryption turns plain text into whole
 * cipher blocks and those into Base64; decryption takes the same steps backwards and reports a
 * reason where it stops. Tables drive the known answers and the refusals, while single tests cover
 * reuse after a failure, other key material and long Base64 inputs.
 */
#include "game/data/save_cipher.h"

#include <gtest/gtest.h>

#include "game/data/base64.h"
#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {
using data_test::testCipher;

// Expected texts made once with the OpenSSL command line (each command on one line), same
// material as testCipher():
//   printf '%s' "<plain>" | openssl enc -aes-256-cbc -pbkdf2 -md sha1 -iter 1000
//       -S a1b2c3d4e5f60718 -pass pass:0f1e2d3c4b5a69788796a5b4c3d2e1f0 -base64 -A
// With -S given, OpenSSL 3 writes no "Salted__" header; the same texts come out of
//   openssl enc -aes-256-cbc -K 2C533745B06658B408208001B4EA7899A1D66932BB728EEB9913EED92B70022B
//       -iv D52F1AAC8CEAD5F23BA6FA820BD51E61 -base64 -A
// (key and IV printed by the first command with -P), which is exactly what the game stores.
struct KnownAnswer {
    const char* name;
    const char* plain;
    const char* cipher;
};
void PrintTo(const KnownAnswer& c, std::ostream* os) { *os << c.name; }
// The plain lengths cover different paddings: 0 bytes pad to 16, the 13 bytes of the stat_Lv text
// also to 16, and the 56 bytes of the sentence to 64.
const KnownAnswer kKnownAnswers[] = {
    {"EmptyText", "", "/SqcRgQDjkDPQSUv8j9hAw=="},
    {"OneBlock", "{\"stat_Lv\":1}", "gSMdbHjScOeUnu4Jc0TCyA=="},
    {"FourBlocks", "The quick brown fox jumps over the lazy dog, 0123456789!",
     "zgVLazB2xyk1BtTAqJjUzFjtjjNPFy1mr2OYU946zGKMNjOarBnEzIa9Sj+KE4EBFzf4G5JyTsE6PPUMLCMemQ=="},
    {"NonAsciiName", "{\"names\":\"\xEC\x9D\xB4\xEB\xA6\x84 \xC3\xBC\x6E\xC3\xAF\"}",
     "PBk5OzXuH6obws4kWKD9rVlbgJzdRmc8Gw4pp9vY/bo="},
};

class CipherKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(CipherKnownAnswer, MatchesTheCommandLineBothWaysAndRepeats) {
    SaveCipher cipher = testCipher();
    const auto& c = GetParam();
    // Twice: the kept contexts must restart from the IV every call.
    EXPECT_EQ(cipher.EncryptString(c.plain), c.cipher);
    EXPECT_EQ(cipher.EncryptString(c.plain), c.cipher);
    // The expected value is an optional, so that a successfully read empty text is told apart from
    // a refusal.
    EXPECT_EQ(cipher.DecryptString(c.cipher), std::optional<std::string>(c.plain));
    EXPECT_EQ(cipher.DecryptString(c.cipher), std::optional<std::string>(c.plain));
}
INSTANTIATE_TEST_SUITE_P(OpenSsl, CipherKnownAnswer, ::testing::ValuesIn(kKnownAnswers), test_support::CaseName());

TEST(SaveCipher, EmptyTextIsOneBlockOfPadding) {
    SaveCipher cipher = testCipher();
    std::string out = cipher.EncryptString("");
    // Padding always adds at least one byte, so no input still gives a 16-byte block, and 16 bytes
    // take (16 + 2) / 3 * 4 = 24 Base64 characters.
    EXPECT_EQ(out.size(), 24u);
    EXPECT_EQ(cipher.EncryptBytes({}).size(), 16u);
}

TEST(SaveCipher, DecryptAfterAFailureStillWorks) {
    SaveCipher cipher = testCipher();
    EXPECT_FALSE(cipher.DecryptString("AAAAAAAAAAAAAAAAAAAAAA=="));  // 16 zero bytes: bad padding
    // The same object is used on purpose: a context left half finished by the refused text would
    // spoil this one.
    EXPECT_EQ(cipher.DecryptString("gSMdbHjScOeUnu4Jc0TCyA=="), std::optional<std::string>("{\"stat_Lv\":1}"));
}

TEST(SaveCipher, OtherMaterialDoesNotReadTheText) {
    SaveCipher mine = testCipher();
    SaveCipher other("another-password-of-some-length", {1, 2, 3, 4, 5, 6, 7, 8});
    std::string text = "{\"stat_Lv\":42,\"cash\":99999}";
    auto stored = mine.EncryptString(text);
    EXPECT_NE(other.EncryptString(text), stored);
    auto read = other.DecryptString(stored);
    // Both outcomes are allowed because a wrong key can by chance leave valid padding; the result
    // is then some other text instead of a refusal.
    EXPECT_TRUE(!read || *read != text);
}

TEST(SaveCipher, BuildMaterialRoundTrips) {
    // The material depends on the build, so no fixed cipher text can be expected, only the same
    // text back.
    SaveCipher cipher = SaveCipher::FromBuildSettings();
    std::string text = "{\"rankInfo\":[{\"names\":\"\xED\x95\x9C\xEA\xB8\x80\",\"stage\":3}]}";
    EXPECT_EQ(cipher.DecryptString(cipher.EncryptString(text)), std::optional<std::string>(text));
}

struct BadCipherText {
    const char* name;
    std::string text;
    // Matched as a part of the reported reason, so the full wording may say more.
    const char* why;
};
void PrintTo(const BadCipherText& c, std::ostream* os) { *os << c.name; }

std::vector<BadCipherText> badCipherTexts() {
    SaveCipher c = testCipher();
    // The bytes FF and FE never occur in UTF-8. The text is encrypted properly, so the refusal has
    // to come from the check made after deciphering.
    std::string notUtf8 = c.EncryptString(std::string("{\"a\":\"\xff\xfe\"}"));
    std::string good = c.EncryptString("{\"stat_Lv\":1}");
    std::string twoBlocks = c.EncryptString("0123456789abcdef0123");  // 32 bytes of cipher text
    std::vector<std::uint8_t> bytes;
    Base64Decode(twoBlocks, bytes);
    // 24 bytes encode to 32 characters without padding, so the Base64 step accepts the cut text
    // and the block length check has to refuse it.
    bytes.resize(24);  // not whole blocks
    std::string cut;
    Base64Encode(bytes, cut);
    // The order follows the decoding steps. The empty text is valid Base64 for zero bytes, yet
    // real cipher text has at least one block; "QUJD" decodes to three bytes; good.substr(0, 22)
    // drops the two '=' signs from 24 characters.
    return {
        {"NotBase64", "not base64 at all!", "not Base64"},
        {"LineBreak", good + "\n", "not Base64"},
        {"NoPadding", good.substr(0, 22), "not Base64"},
        {"EmptyBytes", "", "not a whole number of blocks"},
        {"ThreeBytes", "QUJD", "not a whole number of blocks"},
        {"PartialBlock", cut, "not a whole number of blocks"},
        {"WrongPadding", "AAAAAAAAAAAAAAAAAAAAAA==", "does not decipher"},
        {"NotUtf8", notUtf8, "not UTF-8"},
    };
}

class CipherRefuses : public ::testing::TestWithParam<BadCipherText> {};
TEST_P(CipherRefuses, WithItsReason) {
    SaveCipher cipher = testCipher();
    std::string why;
    EXPECT_FALSE(cipher.DecryptString(GetParam().text, &why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}
INSTANTIATE_TEST_SUITE_P(Table, CipherRefuses, ::testing::ValuesIn(badCipherTexts()), test_support::CaseName());

TEST(SaveCipher, SaltHexAcceptsSixteenHexDigitsOnly) {
    EXPECT_EQ(SaveCipher::ParseSaltHex("A1b2C3d4E5f60718"),
              (SaveCipher::Salt{0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}));
    // One digit short, one digit too many, and the right length with a letter that is not
    // hexadecimal.
    EXPECT_FALSE(SaveCipher::ParseSaltHex("a1b2c3d4e5f6071"));
    EXPECT_FALSE(SaveCipher::ParseSaltHex("a1b2c3d4e5f607189"));
    EXPECT_FALSE(SaveCipher::ParseSaltHex("a1b2c3d4e5f6071g"));
}

// ---- Base64 ---------------------------------------------------------------------------------

struct Base64Case {
    const char* bytes;
    const char* text;
};
// The lengths run through all three remainders modulo 3, giving two, one or no '=' signs. The last
// entry produces '+' and '/', the characters in which the URL-safe alphabet differs.
const Base64Case kBase64[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xfb\xff", "+/8="}};

TEST(Base64, StandardVectorsBothWays) {
    for (const auto& c : kBase64) {
        // The length is taken up to the first NUL, so an entry of this table cannot contain a zero
        // byte.
        std::string_view b = c.bytes;
        std::string out;
        Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), out);
        EXPECT_EQ(out, c.text);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(Base64Decode(c.text, back)) << c.text;
        EXPECT_EQ(std::string(back.begin(), back.end()), b);
    }
}

TEST(Base64, RefusesAnythingButCanonicalText) {
    std::vector<std::uint8_t> out;
    // "Zh==" would give the same byte as "Zg==": 'h' is 33, binary 100001, and its low four bits
    // are left over. Canonical text needs them to be zero, so that each byte sequence has one
    // spelling.
    for (const char* bad : {"Zg", "Zg=", "Zg===", "Z===", "Zm=v", "Zm9v\n", " Zm9v", "Zm9-", "Zm9_", "Zh==", "Zm9=Zm9v",
                            "=Zm9", "Zm\r\n", "Zm9v    ", "Zm8>"})
        EXPECT_FALSE(Base64Decode(bad, out)) << bad;
    // The explicit length keeps the NUL in the input; as a plain C string it would end after
    // "Zm9".
    EXPECT_FALSE(Base64Decode(std::string_view("Zm9\0", 4), out));
}

// Long inputs are coded in pieces; the pieces must join into the one text of the whole.
TEST(Base64, LongInputsReadAsOneText) {
    // 100001 is 3 * 33333 + 2, so the text ends in a partial group with one '='.
    std::vector<std::uint8_t> bytes(100001);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 7);
    std::string whole;
    Base64Encode(bytes, whole);
    ASSERT_EQ(whole.size(), (bytes.size() + 2) / 3 * 4);

    const std::size_t cut = 3 * 333;  // any multiple of three splits between groups
    std::string head, tail;
    Base64Encode(std::span(bytes).first(cut), head);
    Base64Encode(std::span(bytes).subspan(cut), tail);
    EXPECT_EQ(whole, head + tail);

    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Base64Decode(whole, back));
    EXPECT_EQ(back, bytes);
    // A single bad character far from either end must refuse the whole text, whichever piece it
    // falls in.
    whole[whole.size() / 2] = '*';
    EXPECT_FALSE(Base64Decode(whole, back));
}

}  // namespace
