#include "platform/analytics/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::AnalyticsParam;
using plat::JsonLinesAnalytics;

struct LineCase {
    const char* name;
    const char* event;
    std::string user;
    std::vector<AnalyticsParam> params;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLines[] = {
    {"NoParameters", "login", "u1", {}, R"({"event":"login","user":"u1","params":[]})"},
    {"TypesAndOrderKept",
     "level_up",
     "u1",
     {AnalyticsParam::text("time", "05/31/2020 21:34:56"), AnalyticsParam::integer("playtime", 12),
      AnalyticsParam::integer("level", 5)},
     R"({"event":"level_up","user":"u1","params":[{"name":"time","type":"text","value":"05/31/2020 21:34:56"},)"
     R"({"name":"playtime","type":"integer","value":12},{"name":"level","type":"integer","value":5}]})"},
    {"DigitsInATextStayText",
     "ad",
     "u1",
     {AnalyticsParam::text("type", "12"), AnalyticsParam::integer("currency", -3)},
     R"({"event":"ad","user":"u1","params":[{"name":"type","type":"text","value":"12"},)"
     R"({"name":"currency","type":"integer","value":-3}]})"},
    {"IntegersPast32Bits",
     "ad",
     "u1",
     {AnalyticsParam::integer("currency", 5000000000LL)},
     R"({"event":"ad","user":"u1","params":[{"name":"currency","type":"integer","value":5000000000}]})"},
    {"QuotesAndLineBreaksEscapedOnOneLine",
     "ad",
     "u1",
     {AnalyticsParam::text("type", "a\"b\nc")},
     R"({"event":"ad","user":"u1","params":[{"name":"type","type":"text","value":"a\"b\nc"}]})"},
    {"HangulKeptAsItIs",
     "ad",
     "운영",
     {AnalyticsParam::text("type", "보상")},
     R"({"event":"ad","user":"운영","params":[{"name":"type","type":"text","value":"보상"}]})"},
    // A user id or a name from elsewhere may be any bytes: bad ones become U+FFFD, the rest is kept.
    {"BadUtf8Replaced",
     "ad",
     "ab\xff",
     {AnalyticsParam::text("ty\xc3pe", "x\xc3(")},
     "{\"event\":\"ad\",\"user\":\"ab\xEF\xBF\xBD\",\"params\":[{\"name\":\"ty\xEF\xBF\xBDpe\",\"type\":\"text\","
     "\"value\":\"x\xEF\xBF\xBD(\"}]}"},
};

class JsonLine : public ::testing::TestWithParam<LineCase> {};
TEST_P(JsonLine, IsOneObjectWithTheEventThenItsTypedParameters) {
    const LineCase& c = GetParam();
    const std::string line = JsonLinesAnalytics::lineOf(c.event, c.user, c.params);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_TRUE(nlohmann::json::accept(line));
}
INSTANTIATE_TEST_SUITE_P(Table, JsonLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A file in a folder of its own and a clock that moves only when the test says.
class JsonLinesFile : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};

    void SetUp() override {
        dir = fs::path(VELLUM_TEST_OUTPUT_DIR) /
              ("analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        file = dir / "data" / "analytics.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<JsonLinesAnalytics> open() {
        auto a = std::make_unique<JsonLinesAnalytics>(file, [this] { return now; });
        a->setUserId("u1");
        return a;
    }
    void advance(int ms) { now += std::chrono::milliseconds(ms); }
    std::vector<std::string> lines() const {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static void event(JsonLinesAnalytics& a, int level) {
        a.logEvent("level_up", {AnalyticsParam::integer("level", level)});
    }
};

// A game that reports every frame writes at most once a second; what is held waits for the next
// write, and flush() writes at once.
TEST_F(JsonLinesFile, WritesAtMostOnceASecondAndFlushWritesAtOnce) {
    auto a = open();
    event(*a, 2);
    EXPECT_FALSE(fs::exists(file)) << "nothing is written as an event is reported";
    a->update();
    EXPECT_EQ(lines().size(), 1u) << "the first write needs no wait";

    struct Step {
        int advanceMs;
        int level;  // 0: no event this frame
        std::size_t linesInFile;
    };
    const Step steps[] = {{16, 3, 1}, {500, 4, 1}, {483, 0, 1}, {1, 0, 3}, {16, 5, 3}, {999, 0, 4}};
    for (const Step& s : steps) {
        advance(s.advanceMs);
        if (s.level) event(*a, s.level);
        a->update();
        EXPECT_EQ(lines().size(), s.linesInFile) << "after " << s.advanceMs << " ms";
    }
    EXPECT_EQ(a->writes(), 3);

    event(*a, 6);
    a->flush();
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_EQ(a->heldLines(), 0u);
    a->update();  // nothing held: nothing written
    EXPECT_EQ(a->writes(), 4);
    for (const std::string& l : lines()) EXPECT_TRUE(nlohmann::json::accept(l)) << l;
    EXPECT_EQ(nlohmann::json::parse(lines().back())["params"][0]["value"], 6);
}

// The game ends with lines still held: they reach the file.
TEST_F(JsonLinesFile, HeldLinesAreWrittenWhenTheServiceEnds) {
    {
        auto a = open();
        event(*a, 2);
        a->update();
        event(*a, 3);
        a->update();
        ASSERT_EQ(a->heldLines(), 1u);
    }
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines()[1])["params"][0]["value"], 3);
}

// Each run adds its lines after those of the runs before.
TEST_F(JsonLinesFile, AppendsToTheFileOfEarlierRuns) {
    for (int run = 1; run <= 2; ++run) {
        auto a = open();
        event(*a, run);
        a->flush();
    }
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(l[0])["params"][0]["value"], 1);
    EXPECT_EQ(nlohmann::json::parse(l[1])["params"][0]["value"], 2);
}

// A file that cannot be written loses nothing that was held and tries again, no more than once a
// second, until it can; meanwhile the holding is bounded.
TEST_F(JsonLinesFile, AnUnwritableFileKeepsTheLinesAndIsTriedAgain) {
    fs::create_directories(file);  // a folder where the file should be
    auto a = open();
    event(*a, 2);
    a->update();
    EXPECT_EQ(a->writes(), 0);
    EXPECT_EQ(a->heldLines(), 1u);

    fs::remove(file);
    event(*a, 3);
    advance(500);
    a->update();
    EXPECT_FALSE(fs::exists(file)) << "not tried again within the second";
    advance(500);
    a->update();
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(JsonLinesFile, HoldingIsBoundedWhileNothingIsWritten) {
    auto a = open();
    std::size_t reported = 0;
    while (a->droppedLines() == 0 && reported < 100000) {
        event(*a, 4);
        ++reported;
    }
    ASSERT_EQ(a->droppedLines(), 1);
    EXPECT_EQ(a->heldLines(), reported - 1);
    EXPECT_GT(a->heldLines(), 1000u) << "a second of a busy game fits many times over";
    a->flush();
    EXPECT_EQ(lines().size(), reported - 1);
}

}  // namespace
