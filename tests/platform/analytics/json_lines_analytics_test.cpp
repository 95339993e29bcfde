#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/outbox_line.h"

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

// A game killed in the middle of a write leaves half a line; the next run's lines start on a line of
// their own, so each of them still reads.
TEST_F(JsonLinesFile, ALineCutShortByAKillIsClosedBeforeTheNextRunWrites) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"event":"level_up","id":"01)";
    auto a = open();
    event(*a, 2);
    event(*a, 3);
    a->flush();
    event(*a, 4);
    a->flush();
    const auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    for (std::size_t i = 1; i < l.size(); ++i) {
        plat::OutboxEvent e;
        EXPECT_TRUE(plat::ParseOutboxLine(l[i], e)) << l[i];
    }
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
