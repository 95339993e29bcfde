/*
 * Compares the database's save state with what the player was last told and raises a notice when
 * they differ.
 */
#include "game/ui/save_notice.h"

#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

void SaveNotice::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
}

void SaveNotice::start() {
    const Database* db = db_.get();
    if (!db || db->unreadableKey().empty()) return;
    SM* sm = sm_.get();
    if (!sm || !sm->message) return;
    sm->message->Popup(db->partlyRead() ? kPartlyRead : kUnreadable, db->unreadableKey());
}

void SaveNotice::update() {
    const Database* db = db_.get();
    if (!db || db->saveFailing() == failingShown_) return;
    SM* sm = sm_.get();
    if (!sm || !sm->message) return;
    // Updated only once the message object is reachable, so a change noticed before that is
    // announced in a later frame.
    failingShown_ = db->saveFailing();
    if (failingShown_) sm->message->Popup(kFailing);
    else sm->message->PopupShorts(kRecovered);
}
