/*
 * Compares the last network time with the device clock in each frame and, from that and the state
 * of the connection, switches the offline canvas and the app's time scale together. Apart from
 * that it raises the start-up flag once, whatever the network state.
 */
#include "game/services/network_check.h"

#include <chrono>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/data/debug_log.h"
#include "game/services/time_server.h"
#include "platform/device_clock.h"
#include "platform/reachability.h"

void NetworkCheck::awake() {
    offlineCanvas = gameObject().get<eng::Canvas>();
    if (!offlineCanvas) eng::log::warn("network", "NetworkCheck on '{}' has no canvas to show", gameObject().name());
    if (developmentEditor && networkSw) DebugLog::Log("NetworkCheck : 네트워크 끊김테스트 체크박스 ON");
}

TimeServer* NetworkCheck::timeServer() {
    TimeServer* t = app().find<TimeServer>();
    if (!t) eng::log::warnOnce("NetworkCheck.TimeServer", "network", "no TimeServer: the network time stays unknown");
    return t;
}

bool NetworkCheck::offlineShown() const { return offlineCanvas && offlineCanvas->enabled(); }

void NetworkCheck::update() {
    using namespace std::chrono_literals;
    const TimeServer* time = timeServer();
    // Looked up each frame (a short list), so a replaced service takes effect at once.
    const bool network = platform::reachability(app()).networkReachable();
    const int failures = time ? time->networkCount() : 0;
    // Without a TimeServer the time stays at the minimum date, which counts as unknown, so neither
    // branch below runs.
    const UtcTime serverTime = time ? time->ServerTime() : kMinDateTime;
    const bool known = IsKnownTime(serverTime);
    const bool trouble = !network || failures > kFailuresTolerated || (developmentEditor && networkSw);

    const UtcTime device = platform::deviceClock(app()).now();
    const bool skewed = serverTime + 3min < device || serverTime - 3min > device;
    // Trouble without skew changes nothing, so the screen keeps its last state. With the network
    // lost and a server time of 12:00, a device at 12:02 leaves the game running, while 12:04
    // stops it.
    if (trouble && known && skewed) {
        if (offlineCanvas) offlineCanvas->setEnabled(true);
        app().setTimeScale(0.0f);
    } else if (network && failures <= kFailuresTolerated && known) {
        if (offlineCanvas) offlineCanvas->setEnabled(false);
        // Written in every healthy frame, so a time scale set elsewhere lasts only until the next
        // update here.
        app().setTimeScale(1.0f);
    }
    // The chain clears `sw_networkCheck` after reading it; `flagRaised` keeps it from being raised
    // again.
    if (!flagRaised) {
        flagRaised = true;
        sw_networkCheck = true;
    }
}
