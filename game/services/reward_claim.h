#pragma once
#include <functional>
#include <string_view>

class Database;
class Firebase_Log;
class SM;

// How every cash reward is claimed (quests, the daily reward, the playtime rewards): one rule, so a
// reward can never pay past the cash limit, pay without its record, or pay without its save.
enum class RewardClaim {
    NotDue,    // nothing happened and nothing was shown
    CashFull,  // the modal pop-up "max_Cash" is up; nothing changed
    Paid,
};

// Claims `amount` cash. A reward that is not `due` is refused silently. One that would take the cash
// past its limit (Database.EarnCash) is refused with "max_Cash". Otherwise the cash is added, then
// `record` notes the claim (and counts whatever quest the claim counts for), then the record is saved,
// the analytics earn event goes out with the currency "cash" and `place`, and the short notice
// "success_Reward" shows. Without a player state `db` nothing happens (NotDue); without `sm` or its
// message window nothing is shown, without `log` nothing is reported. The claiming component hands in
// what it holds.
RewardClaim ClaimCashReward(Database* db, const SM* sm, Firebase_Log* log, bool due, int amount, std::string_view place,
                            const std::function<void()>& record);
