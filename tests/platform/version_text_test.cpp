/*
 * Runs a table of version pairs through ParseVersion and CompareVersions in both directions, then
 * checks which texts the parser refuses and which numbers it returns for accepted ones.
 */
#include "platform/version_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    int order;  // sign of CompareVersions(a, b)
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CompareCase.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name << " (" << c.a << " vs " << c.b << ")"; }

const CompareCase kCompare[] = {
    {"Equal", "1.2.3", "1.2.3", 0},
    {"TenIsNewerThanNine", "1.10", "1.9", 1},
    {"ShorterButNewerMinor", "1.1", "1.0.9", 1},
    {"PatchOfTen", "1.0.10", "1.0.9", 1},
    {"OlderPatch", "1.0.9", "1.0.10", -1},
    {"MissingPartsAreZero", "1.2", "1.2.0", 0},
    {"TrailingZerosAreEqual", "2", "2.0.0.0", 0},
    {"MajorWins", "2.0", "1.99.99", 1},
    {"LeadingZerosReadAsNumbers", "1.02", "1.2", 0},
    {"FourParts", "1.2.3.4", "1.2.3.5", -1},
    {"LargestParts", "999999999.0", "999999998.999999999", 1},
};

class VersionOrder : public ::testing::TestWithParam<CompareCase> {};
TEST_P(VersionOrder, ComparesPartByPartAsNumbers) {
    const CompareCase& c = GetParam();
    const auto a = plat::ParseVersion(c.a), b = plat::ParseVersion(c.b);
    // Both results are dereferenced below, so a text that fails to parse has to end the test here.
    ASSERT_TRUE(a && b);
    const int r = plat::CompareVersions(*a, *b);
    // Only the sign counts: a result of 7 or of 1 both reduce to 1.
    EXPECT_EQ((r > 0) - (r < 0), c.order);
    const int back = plat::CompareVersions(*b, *a);
    EXPECT_EQ((back > 0) - (back < 0), -c.order) << "the order is the same read backwards";
}
INSTANTIATE_TEST_SUITE_P(Table, VersionOrder, ::testing::ValuesIn(kCompare),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionText, RefusesWhatIsNotDottedWholeNumbers) {
    // Ten digits are refused even though 1234567890 would fit in 32 bits; the table above has nine
    // digits accepted. The last entry uses full-width digits, which are not ASCII.
    for (const char* bad : {"", ".", "1.", ".1", "1..2", "1.x", "v1.2", "1.2-beta", " 1.2", "1.2 ", "-1.2", "+1",
                            "1.2.3.4.5", "1234567890", "1,2", "１.２"})
        EXPECT_FALSE(plat::ParseVersion(bad)) << "'" << bad << "'";
    EXPECT_EQ(plat::ParseVersion("1.10.3"), (std::vector<std::uint32_t>{1, 10, 3}));
    EXPECT_EQ(plat::ParseVersion("0"), (std::vector<std::uint32_t>{0}));
}

}  // namespace
