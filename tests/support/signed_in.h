#pragma once
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"
#include "platform/analytics/recording_analytics.h"

namespace test_support {

// What the start-up chain leaves behind for the interface scene: the identity holder and the
// analytics logger on the keep-alive scene, the player signed in with `uid` and analytics switched
// on, reporting into the returned recorder. Call before the interface scene is built, so that its
// sign-in event is recorded too. Runs no frame.
inline std::shared_ptr<plat::RecordingAnalytics> signInBeforeScenes(eng::App& app, std::string uid = "test-uid") {
    auto recorder = std::make_shared<plat::RecordingAnalytics>();
    app.setService<plat::Analytics>(recorder);
    auto& online = app.scenes().keepAlive().spawn("GameManager");
    auto& log = online.add<Firebase_Log>();
    auto& manager = online.add<GameManager>();
    manager.firebase_Log = log.handleAs<Firebase_Log>();
    manager.uid = std::move(uid);
    log.setEnabled(true);  // what the identity holder does in its first frame with a user id
    return recorder;
}

// An event in one line without the two parameters every event starts with ("time", "playtime"):
// its name, then each further parameter as name="text" or name=integer, in order. Comparing the
// lines checks names, order and types at once.
inline std::string ownParams(const plat::RecordingAnalytics::Event& e) {
    std::string line = e.name;
    for (std::size_t i = 2; i < e.params.size(); ++i) {
        const auto& p = e.params[i];
        line += " " + p.name + "=";
        line +=
            p.isText() ? "\"" + std::get<std::string>(p.value) + "\"" : std::to_string(std::get<std::int64_t>(p.value));
    }
    return line;
}

// The value of a parameter of a recorded event: the text, or the integer as text; "<none>" when the
// event has no parameter of that name.
inline std::string param(const plat::RecordingAnalytics::Event& e, const std::string& name) {
    for (const auto& p : e.params)
        if (p.name == name)
            return p.isText() ? std::get<std::string>(p.value) : std::to_string(std::get<std::int64_t>(p.value));
    return "<none>";
}

}  // namespace test_support
