#pragma once
#include <string>

namespace eng {
class App;
}
class SaveCounter;

// Where a run of the game stands: what the headless run prints at its end. Equal seeds give equal
// summaries, so it is also the quick check that a change kept the game deterministic.
struct GameSummary {
    int stage = 0;
    int stageMax = 0;
    int level = 0;
    long long kills = 0;
    long long deaths = 0;
    long long clears = 0;
    long long itemsHeld = 0;              // units over every stack
    int itemKinds = 0;                    // stacks in the inventory
    long long saves = 0;                  // records that reached the store; -1 when not counted
    std::string networkTime = "unknown";  // the last network time as a date text (UTC), or "unknown"
    // How the start-up chain went: "finished in N frames, ..." or "stopped at the <step> ...", or
    // "not run" when the game was entered past the title.
    std::string startUp = "not run";
    long long saveFailures = 0;  // saves the store refused
    // The last attempt to save failed: the store holds the older progress below, and the rest is lost.
    bool lastSaveFailed = false;
    int storedLevel = 0;
    int storedStage = 0;
    int storedStageMax = 0;

    bool operator==(const GameSummary&) const = default;
};

// Reads the running game; `saves` may be null (not counted).
GameSummary CollectGameSummary(eng::App& app, const SaveCounter* saves);
// A few lines, one fact each.
std::string FormatGameSummary(const GameSummary& s);
// Saves were tried and not one reached the store: the run's progress is lost, which is a failed run.
bool NoSaveReachedTheStore(const GameSummary& s);
// Progress that did not reach the store (the last save failed, or none reached it): a failed run.
bool ProgressWasLost(const GameSummary& s);
