#pragma once
#include <chrono>

#include "game/data/date_text.h"

class Database;

// Where one advertisement slot stands in its cool-down, from its first record in Database.ad_Time.
struct AdCoolDown {
    enum class State {
        Unknown,  // the network time is not known yet: every button stays covered
        Free,     // no record
        Cooling,  // a record whose cool-down runs
        Expired,  // a record whose cool-down has passed: removed just now, and saved
    };
    State state = State::Unknown;
    UtcTime watchedAt = kMinDateTime;   // the record's grant time
    std::chrono::seconds remaining{0};  // watchedAt + the cool-down - now
};

// The slot's state at the network time `now`; an expired record is removed and the record saved
// (so whoever asks first in a frame does it, and the others see the slot free). A grant time that
// does not read back, or one written before the network time was known, has long passed.
AdCoolDown RefreshAdCoolDown(Database& db, int slot, int coolMinutes, UtcTime now);
