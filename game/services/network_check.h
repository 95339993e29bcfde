#pragma once
#include "engine/core/component.h"

namespace eng {
class Canvas;
}
class TimeServer;

// The network watchdog and its offline screen. It sits on the offline screen's own canvas and stays
// active for the whole run: when the device has no network or the time service keeps failing (three
// polls in a row), and the last network time is more than 3 minutes away from the device clock, it
// shows the screen and stops game time; in the first healthy frame it hides it and lets time run.
// Before the first network time it never shows, so a game without any network plays on.
class NetworkCheck final : public eng::Component {
public:
    static constexpr int kFailuresTolerated = 2;  // polls in a row that may fail without trouble

    eng::Canvas* offlineCanvas = nullptr;  // taken from its own object at creation
    bool sw_networkCheck = false;          // raised once, in the first frame; read by the start-up
    // Development switch: acts as a lost network. Honoured only with `developmentEditor`.
    bool networkSw = false;
    bool developmentEditor = false;
    bool flagRaised = false;

    void awake() override;  // needs a Canvas on its object
    void update() override;

    bool offlineShown() const;

private:
    TimeServer* timeServer();
};
