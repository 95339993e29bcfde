#pragma once
#include <string>
#include <vector>

#include "game/data/save_data.h"

// What fitting a loaded record into the game's ranges changed. Each line names one kind of
// correction (one member, or one kind of list entry) with the first value met and how many were
// changed, so a record with thousands of bad stacks still logs a handful of lines.
struct RecordCorrections {
    std::vector<std::string> clamped;  // values moved into their range: nothing of the player's is lost
    std::vector<std::string> dropped;  // list entries that cannot be valid, left out of the state
    bool empty() const { return clamped.empty() && dropped.empty(); }
};

// Moves every member of a record read from storage into the range the game keeps it in, and drops
// the list entries that no play can produce. The rules the game relies on everywhere (a level from
// 1 to 100, at most 20 slot upgrades, cash up to 99,999, one worn item per kind...) then hold for a
// record that was edited, damaged or written by another build; without this a slot level of
// 2147483647 alone builds one slot view per level. A record that the game wrote itself comes
// through unchanged.
RecordCorrections FitRecordToLimits(SaveData& record);
