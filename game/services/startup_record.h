#pragma once

namespace eng {
class App;
}

// How the start-up chain of this run went, kept with the App (app.service<StartUpRecord>()) because
// the title scene that runs the chain is gone once the game starts. Feeds the run summary and tests;
// nothing here is saved.
struct StartUpRecord {
    explicit StartUpRecord(eng::App&) {}

    static constexpr int kSteps = 6;  // network check, consent, services, sign-in, ban, version

    bool ran = false;            // a title scene began the chain in this run
    int step = 0;                // the step the chain stands at, 0 to 5; kSteps once the start button shows
    long long firstFrame = 0;    // the app's frame count in the chain's first frame
    long long readyFrames = -1;  // frames from the chain's first frame to the start button; -1 before
    bool consentShown = false;   // the consent screen was shown in this run
    bool started = false;        // the start button was pressed: "UI" and "Map" were loaded
};

// The name of step `step` (0 to 5) for people: "network check", "consent", ...; "start button" for 6.
const char* StartUpStepName(int step);
