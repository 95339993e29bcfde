// The seed corpus of the stored-record fuzz target is enciphered records: if they stopped
// deciphering, the fuzzer would start from nothing but cipher failures and never reach the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/fuzz_key.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzCorpus, StoredRecordSeedsAreTheJsonSeedsEnciphered) {
    const fs::path corpus = fs::path(VELLUM_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    SaveCipher cipher = fuzz::cipher();
    int matched = 0;
    for (const auto& entry : fs::directory_iterator(corpus / "record_json")) {
        const fs::path stored = corpus / "stored_record" / entry.path().filename().replace_extension(".txt");
        if (!fs::exists(stored)) continue;
        std::string why;
        auto json = cipher.DecryptString(bytesOf(stored), &why);
        ASSERT_TRUE(json) << stored << ": " << why;
        EXPECT_EQ(*json, bytesOf(entry.path())) << stored;
        ++matched;
    }
    EXPECT_GE(matched, 4);
}

}  // namespace
