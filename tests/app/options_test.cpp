#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/case_names.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Options, GoodCommandLines) {
    auto p = parseOptions(words("--headless --seconds 60 --seed 4294967295 --data-dir /tmp/d --screenshot x.png"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.seconds, 60.0);
    EXPECT_FALSE(p.options.frames);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.screenshot, "x.png");

    p = parseOptions(words("--frames 600 --headless --seconds 0.5 --seed 0"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.frames, 600);
    EXPECT_EQ(p.options.seconds, 0.5);
    EXPECT_EQ(p.options.seed, 0u);

    p = parseOptions({});
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.seed);

    EXPECT_TRUE(parseOptions(words("--help")).options.help);
    EXPECT_TRUE(parseOptions(words("--headless --help")).ok());  // help needs no limit
}

struct BadCase {
    const char* name;
    const char* line;
    const char* mentions;  // the message names what was wrong
};
constexpr BadCase kBad[] = {
    {"SecondsWithoutValue", "--seconds", "--seconds"},
    {"SecondsNotANumber", "--seconds abc", "abc"},
    {"SecondsZero", "--seconds 0", "0"},
    {"SecondsNegative", "--seconds -5", "-5"},
    {"SecondsNan", "--seconds nan", "nan"},
    {"SecondsInfinite", "--seconds inf", "inf"},
    {"SecondsHuge", "--seconds 1e300", "1e300"},
    {"SecondsWithUnit", "--seconds 10s", "10s"},
    {"FramesFraction", "--frames 1.5", "1.5"},
    {"FramesZero", "--frames 0", "0"},
    {"FramesOverflow", "--frames 99999999999999999999", "99999999999999999999"},
    {"FramesWithSign", "--frames +3", "+3"},
    {"SeedNegative", "--seed -1", "-1"},
    {"SeedTooLarge", "--seed 4294967296", "4294967296"},
    {"SeedInHex", "--seed 0x10", "0x10"},
    {"DataDirTakesAnOption", "--data-dir --headless", "--data-dir"},
    {"ScreenshotWithoutFile", "--screenshot", "--screenshot"},
    {"UnknownOption", "--fullscreen", "--fullscreen"},
    {"HeadlessWithoutLimit", "--headless", "--headless"},
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessage) {
    const auto& c = GetParam();
    const auto p = parseOptions(words(c.line));
    ASSERT_FALSE(p.ok()) << c.line;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
}
INSTANTIATE_TEST_SUITE_P(Table, BadOptions, ::testing::ValuesIn(kBad), test_support::CaseName());

TEST(Options, EmptyValueIsRefused) {
    EXPECT_FALSE(parseOptions({"--data-dir", ""}).ok());
    EXPECT_FALSE(parseOptions({"--screenshot", ""}).ok());
}

}  // namespace
