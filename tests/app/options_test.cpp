#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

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
    const char* line;
    const char* mentions;  // the message names what was wrong
};
constexpr BadCase kBad[] = {
    {"--seconds", "--seconds"},
    {"--seconds abc", "abc"},
    {"--seconds 0", "0"},
    {"--seconds -5", "-5"},
    {"--seconds nan", "nan"},
    {"--seconds inf", "inf"},
    {"--seconds 1e300", "1e300"},
    {"--seconds 10s", "10s"},
    {"--frames 1.5", "1.5"},
    {"--frames 0", "0"},
    {"--frames 99999999999999999999", "99999999999999999999"},
    {"--frames +3", "+3"},
    {"--seed -1", "-1"},
    {"--seed 4294967296", "4294967296"},
    {"--seed 0x10", "0x10"},
    {"--data-dir --headless", "--data-dir"},
    {"--screenshot", "--screenshot"},
    {"--fullscreen", "--fullscreen"},
    {"--headless", "--headless"},
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessage) {
    const auto& c = GetParam();
    const auto p = parseOptions(words(c.line));
    ASSERT_FALSE(p.ok()) << c.line;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
}
INSTANTIATE_TEST_SUITE_P(Table, BadOptions, ::testing::ValuesIn(kBad));

TEST(Options, EmptyValueIsRefused) {
    EXPECT_FALSE(parseOptions({"--data-dir", ""}).ok());
    EXPECT_FALSE(parseOptions({"--screenshot", ""}).ok());
}

}  // namespace
