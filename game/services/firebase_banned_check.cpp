/*
 * Looks for a ban document of the current user at start-up and again every hour, and acts on what
 * it finds in update(). The completions only leave state behind: checkDone once the start-up check
 * is settled, quitRequested after a re-read that found a document. Until the start-up read is
 * answered, update() moves it between waiting for a user id, reading, and waiting for a retry. The
 * hourly read uses the same collection and user id but touches none of that retry state.
 */
#include "game/services/firebase_banned_check.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/services/development_editor.h"
#include "game/services/game_manager.h"
#include "game/services/time_server.h"
#include "platform/online_services.h"

namespace {

// Looked up anew on each call because the id is filled in later. An empty result covers both
// cases, no manager and no id yet.
std::string currentUid(eng::App& app) {
    const GameManager* manager = app.find<GameManager>();
    return manager ? manager->uid : std::string();
}

plat::DocumentDatabase* documents(eng::App& app) {
    plat::OnlineServices* s = app.findService<plat::OnlineServices>();
    // Warned once, since each retry and each hourly read comes through here.
    if (!s || !s->documents)
        eng::log::warnOnce("ban/no-documents", "services", "no document database installed: the ban check cannot read");
    return s ? s->documents.get() : nullptr;
}

}  // namespace

void Firebase_BannedCheck::awake() {
    banCanvas = gameObject().get<eng::Canvas>();
    if (!banCanvas)
        eng::log::warn("services", "Firebase_BannedCheck on '{}' has no canvas to show", gameObject().name());
    if (banCanvas) banCanvas->setEnabled(false);
}

// With reason "Cheat" and id "u1" the text is the translated ban line, the translated line for
// Cheat, then "UID : u1", each on its own line.
std::string Firebase_BannedCheck::BanText(std::string_view reason, std::string_view uid) {
    std::string text = TranslateTerm("Banned/banned_Text");
    text += "\n";
    text += TranslateTerm(TermKeys::banned(reason));
    text += "\nUID : ";
    text += uid;
    return text;
}

bool Firebase_BannedCheck::shown() const { return banCanvas && banCanvas->enabled(); }

void Firebase_BannedCheck::CheckBanned() {
    if (InDevelopmentEditor(app())) {
        // Settles the check without a read: bannedUid is still empty, so the next update()
        // completes the step.
        checkDone = true;
        return;
    }
    const std::string uid = currentUid(app());
    // Asking for the document of nobody would read the wrong thing or fail: wait for the identity.
    awaitingUid_ = uid.empty();
    if (!awaitingUid_) ReadStartUp(uid);
}

void Firebase_BannedCheck::ReadStartUp(const std::string& uid) {
    plat::DocumentDatabase* db = documents(app());
    if (!db) {
        // A missing database counts as a failed read, so the start-up keeps trying instead of
        // passing the player unchecked.
        retry_.Failed(time().unscaledTime);
        showRetry(true);
        return;
    }
    // The id travels with the request, so a ban is recorded for the id that was asked about even
    // if GameManager.uid changes before the answer.
    db->get(kCollection, uid,
            [self = handleAs<Firebase_BannedCheck>(), uid](const plat::Answer<plat::DocumentSnapshot>& r) {
                if (Firebase_BannedCheck* me = self.get()) me->OnBannedChecked(r, uid);
            });
}

void Firebase_BannedCheck::OnBannedChecked(const plat::Answer<plat::DocumentSnapshot>& result, const std::string& uid) {
    if (!result.ok()) {
        // The cause is for support; it names the service's trouble, never the player.
        eng::log::warn("services", "the ban check could not read its document: {}", result.message);
        retry_.Failed(time().unscaledTime);
        showRetry(true);
        return;
    }
    retry_.Succeeded();
    showRetry(false);
    answered_ = true;
    // The document's existence is the ban; its fields only choose the reason. A missing, non-text
    // or unknown reason leaves banReason empty and the ban still stands.
    if (result.value.exists) {
        bannedUid = uid;
        for (const plat::Field& f : result.value.data.fields) {
            const auto* text = std::get_if<std::string>(&f.value);
            if (f.name != "reason" || !text) continue;
            if (*text == "refund") banReason = "Refund";
            else if (*text == "cheat") banReason = "Cheat";
        }
    }
    checkDone = true;
}

void Firebase_BannedCheck::RecheckBanned() {
    if (InDevelopmentEditor(app())) return;
    const std::string uid = currentUid(app());
    plat::DocumentDatabase* db = uid.empty() ? nullptr : documents(app());
    if (!db) return;
    db->get(kCollection, uid, [self = handleAs<Firebase_BannedCheck>()](const plat::Answer<plat::DocumentSnapshot>& r) {
        if (Firebase_BannedCheck* me = self.get()) me->OnBannedRechecked(r);
    });
}

void Firebase_BannedCheck::OnBannedRechecked(const plat::Answer<plat::DocumentSnapshot>& result) {
    // A failed read is not taken for a ban. The flag leaves the saving and quitting to update().
    if (result.ok() && result.value.exists) quitRequested = true;
}

void Firebase_BannedCheck::showRetry(bool on) {
    eng::Label* label = retryText.get();
    if (!label) return;
    label->gameObject().setActive(on);
    if (on) label->setText(RetryNotice(TranslateTerm("Banned/banned_Retry"), retry_.SecondsLeft(time().unscaledTime)));
}

void Firebase_BannedCheck::update() {
    if (awaitingUid_) {
        if (std::string uid = currentUid(app()); !uid.empty()) {
            awaitingUid_ = false;
            ReadStartUp(uid);
        }
    } else if (!answered_ && retry_.Waiting()) {
        // With the first wait of 2 s, a read that failed at 10.0 is tried again from 12.0 on;
        // until then each frame refreshes the countdown.
        if (retry_.TakeDue(time().unscaledTime)) {
            showRetry(false);
            CheckBanned();
        } else {
            showRetry(true);  // the countdown
        }
    }

    if (checkDone) {
        // Cleared first, so one answer is acted on once and not in every frame.
        checkDone = false;
        if (bannedUid.empty()) {
            sw_firebase_BannedCheck = true;
        } else {
            if (banCanvas) banCanvas->setEnabled(true);
            if (banText) banText->setText(BanText(banReason, currentUid(app())));
        }
    }

    if (const TimeServer* clock = app().find<TimeServer>(); clock && recheck.Due(clock->ServerTime())) RecheckBanned();

    if (quitRequested) {
        quitRequested = false;
        // The game ends without a word; what was played up to here is kept.
        if (Database* db = app().find<Database>()) db->Save();
        app().requestQuit();
    }
}
