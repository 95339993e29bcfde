/*
 * Pays a cash reward in a fixed order, with each refusal returning before anything is recorded or
 * saved.
 */
#include "game/services/reward_claim.h"

#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/services/firebase_log.h"
#include "game/ui/message.h"

RewardClaim ClaimCashReward(Database* db, const SM* sm, Firebase_Log* log, bool due, int amount, std::string_view place,
                            const std::function<void()>& record) {
    if (!due || !db) return RewardClaim::NotDue;
    Message* message = sm ? sm->message : nullptr;
    // Taken before EarnCash() changes the balance, since the analytics event reports both values.
    const int before = db->cash;
    if (!db->EarnCash(amount)) {
        if (message) message->Popup("max_Cash");
        return RewardClaim::CashFull;
    }
    // Runs before Save(), so the payment and its claim go into the same save.
    if (record) record();
    db->Save();
    if (log) log->EarnVirtualCurrency("cash", before, db->cash, amount, place);
    if (message) message->PopupShorts("success_Reward");
    return RewardClaim::Paid;
}
