#include "engine/app/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

#include "engine/app/loop.h"
#include "engine/core/app.h"

namespace {

struct SignalCase {
    const char* name;
    int sig;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
constexpr SignalCase kSignals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};

class QuitSignal : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        eng::clearQuitSignal();
        eng::installQuitSignalHandlers();
    }
    void TearDown() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        eng::clearQuitSignal();
    }
};

// The process survives the signal, and the run ends before its next frame as a quit request would:
// the caller's way out (saving) still runs.
TEST_P(QuitSignal, IsNotedAndEndsTheRunAtTheNextFrame) {
    eng::App app;
    EXPECT_EQ(eng::runHeadless(app, {3, 0.0}).frames, 3);
    EXPECT_FALSE(eng::quitSignalled());

    ASSERT_EQ(std::raise(GetParam().sig), 0);
    EXPECT_TRUE(eng::quitSignalled());
    EXPECT_EQ(eng::quitSignal(), GetParam().sig);
    EXPECT_EQ(eng::runHeadless(app, {600, 0.0}).frames, 0);
    EXPECT_TRUE(app.quitRequested());
}
INSTANTIATE_TEST_SUITE_P(Table, QuitSignal, ::testing::ValuesIn(kSignals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
