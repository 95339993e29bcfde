/*
 * Runs the start-up step that asks whether the online services are available, against a scripted
 * check that answers, fails, is cancelled or stays silent. The script is set before the step is
 * added, and a log sink counts warnings while the frames run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/services/firebase_init.h"
#include "platform/scripted_services.h"

namespace {

struct ReadinessCase {
    const char* name;
    bool available;
    plat::Cue cue;
    bool raised;
};
void PrintTo(const ReadinessCase& c, std::ostream* os) { *os << c.name; }

// The flag needs both a completed check and a yes: the failed and cancelled rows have available
// set to true and still leave it down.
const ReadinessCase kCases[] = {
    {"Available", true, plat::Cue::answer(), true},       {"AvailableLate", true, plat::Cue::delay(5), true},
    {"Unavailable", false, plat::Cue::answer(), false},   {"CheckFailed", true, plat::Cue::fail(), false},
    {"CheckCancelled", true, plat::Cue::cancel(), false}, {"CheckNeverAnswers", true, plat::Cue::never(), false},
};

class ServicesStart : public ::testing::TestWithParam<ReadinessCase> {};

TEST_P(ServicesStart, RaisesItsFlagOnlyWhenEverythingIsAvailable) {
    const ReadinessCase& c = GetParam();
    eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f}));
    auto svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android);
    svc.readiness->available = c.available;
    svc.readiness->cues.push("check", c.cue);
    app.setService(svc.services);
    int warnings = 0;
    eng::log::setSink(
        [&](eng::log::Level level, std::string_view, std::string_view) { warnings += level == eng::log::Level::Warn; });
    auto& step = app.scene().spawn("Firebase_Init");
    auto& init = step.add<Firebase_Init>();
    for (int i = 0; i < 20; ++i) app.step();
    // The sink holds a reference to the local counter, so it is taken off before the test ends;
    // later log lines would otherwise write to a dead variable.
    eng::log::setSink({});

    EXPECT_EQ(init.sw_firebaseInit, c.raised);
    EXPECT_EQ(init.stepObject, &step);
    EXPECT_TRUE(step.activeSelf()) << "the step's own screen stays up";
    // One call over 20 frames: the step does not ask again, even after a failure.
    EXPECT_EQ(svc.readiness->cues.calls().size(), 1u);
    // A refusal is named for support; a check that has not answered yet says nothing.
    const bool answeredNo = !c.raised && c.cue.kind != plat::Cue::Kind::Never;
    EXPECT_EQ(warnings > 0, answeredNo);
    init.Quit();
    EXPECT_TRUE(app.quitRequested());
}
INSTANTIATE_TEST_SUITE_P(Table, ServicesStart, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
