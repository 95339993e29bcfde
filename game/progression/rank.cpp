/*
 * Drives the ranking refresh as a chain of one-shot flags: a database answer stores its result and
 * sets a flag, and the per-frame pass clears that flag and runs the next step. The chain is ban
 * read, first load, local store, check of the player's place, upload, second load, second store,
 * and it can end after the check when the player cannot enter the list. Each call carries the
 * refresh id, and its answer counts only while that refresh still runs. Abandon leaves the next
 * opening free to retry, while Finish also sets rankCheck, which stops Open from starting another.
 */
#include "game/progression/rank.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/app_version.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/services/game_manager.h"
#include "game/services/nickname_filter.h"
#include "game/services/time_server.h"
#include "game/ui/message.h"
#include "platform/document_database.h"
#include "platform/online_services.h"

namespace {

enum class StageRead { Absent, Ok, Malformed };

// The stage through its text form: an integer as it is, a text or a whole double that reads as a
// 32-bit whole number. Null counts as no value.
StageRead readStage(const plat::FieldValue& v, int& out) {
    if (std::holds_alternative<std::nullptr_t>(v)) return StageRead::Absent;
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        // The range is checked in 64 bits before narrowing, so 2147483648 is malformed and does
        // not wrap to a negative stage.
        if (*i < INT_MIN || *i > INT_MAX) return StageRead::Malformed;
        out = int(*i);
        return StageRead::Ok;
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // 12.0 passes and 12.5 does not. Both int limits are exact as doubles, so the cast below
        // cannot overflow.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < double(INT_MIN) || *d > double(INT_MAX))
            return StageRead::Malformed;
        out = int(*d);
        return StageRead::Ok;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        const char* first = s->data();
        const char* last = first + s->size();
        // from_chars accepts a minus but no plus, so a leading plus is stepped over: "+12" reads
        // as 12.
        if (first != last && *first == '+') ++first;
        int n = 0;
        auto [end, ec] = std::from_chars(first, last, n);
        // The number must use up the whole text: "12a" stops at the a and is malformed, as is a
        // value beyond 32 bits, which sets ec.
        if (ec != std::errc() || end != last || first == last) return StageRead::Malformed;
        out = n;
        return StageRead::Ok;
    }
    return StageRead::Malformed;  // a truth value
}

}  // namespace

RankInfo Rank::RowOf(const plat::Document& document) {
    // A document without a name is a row with an empty one: ".." marks the places beyond the list,
    // and a listed player must not look like an empty place.
    RankInfo row("", 0);
    if (const plat::FieldValue* names = document.find("names")) {
        if (const auto* s = std::get_if<std::string>(names)) row.names = ClipPlayerName(*s);
        else if (!std::holds_alternative<std::nullptr_t>(*names))
            eng::log::warn("rank", "a ranking document's name is not a text: shown empty");
    }
    if (const plat::FieldValue* stage = document.find("stage")) {
        int n = 0;
        switch (readStage(*stage, n)) {
            case StageRead::Ok: row.stage = n; break;
            case StageRead::Absent: break;
            case StageRead::Malformed:
                eng::log::warn("rank", "a ranking document's stage is not a whole number: shown as 0");
                break;
        }
    }
    return row;
}

plat::Document Rank::OwnDocument(const std::string& time, const std::string& uid, const std::string& names, int stage,
                                 int playTime) {
    plat::Document d;
    // The version comes from the running application, not from the caller. Both numbers are
    // widened to 64 bits, the integer type a field value holds.
    d.add("time", plat::textValue(time))
        .add("uid", plat::textValue(uid))
        .add("names", plat::textValue(names))
        .add("version", plat::textValue(std::string(ApplicationVersion())))
        .add("stage", std::int64_t(stage))
        .add("playTime", std::int64_t(playTime));
    return d;
}

plat::DocumentDatabase* Rank::documents() {
    plat::OnlineServices* s = app().findService<plat::OnlineServices>();
    // A missing service and a service without a database both give null; each caller ends its
    // refresh on that.
    plat::DocumentDatabase* d = s ? s->documents.get() : nullptr;
    if (!d) eng::log::warnOnce("rank/no-documents", "rank", "no document database: the ranking cannot refresh");
    return d;
}

Database* Rank::database() {
    Database* db = app().find<Database>();
    if (!db) eng::log::warnOnce("rank/no-database", "rank", "Rank needs Database in a loaded scene");
    return db;
}

bool Rank::shown() const { return gameObject().activeInHierarchy(); }

void Rank::Open() {
    GameManager* gm = app().find<GameManager>();
    if (gm && gm->guest) {
        SM* sm = app().find<SM>();
        if (sm && sm->message) sm->message->Popup("etc_NeedAccount");
        return;
    }
    gameObject().setActive(true);
    Database* db = database();
    // The window is already active at this point, so with rankCheck set it opens on the stored
    // list and starts nothing.
    if (!db || db->rankCheck) return;
    // The time limit is tested here as well as in update, which does not run while the window is
    // hidden. A call that expired meanwhile is given up now, so this opening can start afresh.
    if (running_ && timedOut()) Abandon("the database did not answer in time");
    // A refresh already under way goes on; a second one would only race it.
    if (!running_) checkStart = true;
}

// Only hides the window. A refresh under way keeps its id and flags, and an answer that arrives
// meanwhile waits as a flag until the window is shown again.
void Rank::Close() { gameObject().setActive(false); }

void Rank::update() {
    if (running_ && timedOut()) Abandon("the database did not answer in time");
    if (checkStart) {
        checkStart = false;
        CheckBanned();
    }
    // Must stand before the banChecked block: for a banned player OnBannedChecked sets both flags,
    // and clearFlags here drops banChecked so that no ranking is loaded.
    if (banned) {
        banned = false;
        // The record first: quitting must not lose what the player has done since the last save.
        clearFlags();
        running_ = waiting_ = false;
        if (Database* db = database()) db->Save();
        app().requestQuit();
        return;
    }
    if (banChecked) {
        banChecked = false;
        LoadRank(1);
    }
    // One answer can pass through several steps in a single frame: rankLoaded leads to
    // SaveRankLocal, rankStored to FindMyRank and registNeed to RegistRank, which then waits for
    // the upload.
    if (rankLoaded) {
        rankLoaded = false;
        SaveRankLocal(1);
    }
    if (rankStored) {
        rankStored = false;
        FindMyRank();
    }
    if (registNeed) {
        registNeed = false;
        RegistRank();
    }
    if (rankRegisted) {
        rankRegisted = false;
        LoadRank(2);
    }
    if (rankReloaded) {
        rankReloaded = false;
        SaveRankLocal(2);
    }
}

void Rank::CheckBanned() {
    // Set before the checks below, because Abandon logs its reason only for a running refresh.
    running_ = true;
    // The new id must exist before a call captures it. If refresh 3 times out and 4 starts, a late
    // answer carrying 3 is dropped even though running_ is true again.
    ++refresh_;
    GameManager* gm = app().find<GameManager>();
    if (!gm || gm->uid.empty()) {
        Abandon("nobody is signed in");
        return;
    }
    if (plat::OnlineServices* s = app().findService<plat::OnlineServices>();
        plat::kDebugBuild && s && s->platform == plat::PlatformKind::Editor) {
        banChecked = true;  // the development editor reads no ban
        return;
    }
    plat::DocumentDatabase* d = documents();
    if (!d) {
        Abandon("no document database");
        return;
    }
    // The wait is marked before the call goes out; the other way round, an answer delivered within
    // the call would have its cleared waiting_ set again and the refresh would run into the time
    // limit.
    awaitAnswer();
    d->get("banned", gm->uid, [self = handleAs<Rank>(), id = refresh_](const plat::Answer<plat::DocumentSnapshot>& a) {
        if (Rank* r = self.get()) r->OnBannedChecked(a, id);
    });
}

void Rank::OnBannedChecked(const plat::Answer<plat::DocumentSnapshot>& answer, unsigned refresh) {
    if (!answerFor(refresh)) return;
    if (!answer.ok()) {
        // A failed read does not count as "not banned": the refresh stops before anything is
        // loaded or uploaded.
        Abandon("the ban could not be read");
        return;
    }
    // The mere existence of a document under the player's id is the ban; its fields are not read.
    if (answer.value.exists) banned = true;
    banChecked = true;
}

void Rank::LoadRank(int pass) {
    showProcess(true);
    plat::DocumentDatabase* d = documents();
    if (!d) {
        Abandon("no document database");
        return;
    }
    plat::Query q;
    q.collection = kCollection;
    // Of two players on stage 40, the one with the smaller time comes first. FindMyRank relies on
    // this order when it takes the last row as the lowest.
    q.order("stage", plat::Direction::Descending).order("time", plat::Direction::Ascending).limitTo(kRankSize);
    awaitAnswer();
    d->query(
        q, [self = handleAs<Rank>(), pass, id = refresh_](const plat::Answer<std::vector<plat::DocumentSnapshot>>& a) {
            if (Rank* r = self.get()) r->OnRankLoaded(a, pass, id);
        });
}

void Rank::OnRankLoaded(const plat::Answer<std::vector<plat::DocumentSnapshot>>& answer, int pass, unsigned refresh) {
    if (!answerFor(refresh)) return;
    if (!answer.ok()) {
        Abandon("the ranking could not be loaded");
        return;
    }
    // Kept in a member because the rows are built in update, possibly much later if the window is
    // hidden.
    rankSnapshot = answer.value;
    if (pass == 1) rankLoaded = true;
    else rankReloaded = true;
}

void Rank::SaveRankLocal(int pass) {
    Database* db = database();
    if (!db) {
        Abandon("no player state");
        return;
    }
    // Built apart and swapped in whole: the stored list is never seen half replaced.
    RankInfoList rows;
    std::array<std::string, kRankSize> uids;
    std::size_t u = 0;
    for (const plat::DocumentSnapshot& snap : rankSnapshot) {
        if (rows.size() == std::size_t(kRankSize)) break;  // more than asked for: the first ten count
        // Ids are packed: a document without one uses no slot, so uidList[i] need not belong to
        // row i. FindMyRank asks only whether the player's id occurs at all.
        if (const plat::FieldValue* uid = snap.data.find("uid");
            uid && !std::holds_alternative<std::nullptr_t>(*uid) && u < uids.size()) {
            const auto* text = std::get_if<std::string>(uid);
            uids[u++] = text ? *text : std::string();
        }
        rows.push_back(std::make_shared<RankInfo>(RowOf(snap.data)));
    }
    db->rankInfo = std::move(rows);
    uidList = std::move(uids);
    // The first pass goes on to the player's own place, and the second completes the refresh.
    // Finish runs ahead of Save, so rankCheck is already set when the state is saved.
    if (pass == 1) rankStored = true;
    else Finish(*db);
    db->Save();
}

void Rank::FindMyRank() {
    Database* db = database();
    GameManager* gm = app().find<GameManager>();
    if (!db || !gm) {
        Abandon("no player state or identity");
        return;
    }
    // uidList is a fixed array of ten, so n is in effect the number of stored rows.
    const std::size_t n = std::min(db->rankInfo.size(), uidList.size());
    bool listed = false;
    for (std::size_t i = 0; i < n && !listed; ++i) listed = uidList[i] == gm->uid;
    // A tie with the tenth row does not enter the list: the earlier time keeps the place.
    if (!listed && n == std::size_t(kRankSize) && db->rankInfo.back()->stage >= db->stageMax) {
        // With the tenth row at stage 40, a stageMax of 40 ends the refresh here and 41 goes on to
        // upload.
        Finish(*db);
        db->Save();
        return;
    }
    // A listed player gets here at any stage, and so does everyone while the list has fewer than
    // ten rows.
    registNeed = true;
}

void Rank::RegistRank() {
    Database* db = database();
    GameManager* gm = app().find<GameManager>();
    plat::DocumentDatabase* d = documents();
    if (!db || !gm || !d) {
        Abandon("the upload has nothing to go on");
        return;
    }
    TimeServer* time = app().find<TimeServer>();
    plat::Document doc =
        OwnDocument(time ? time->timestamp() : std::string(), gm->uid, gm->playerName, db->stageMax, db->totalPlaytime);
    awaitAnswer();
    d->set(kCollection, gm->uid, std::move(doc), [self = handleAs<Rank>(), id = refresh_](const plat::Completion& c) {
        if (Rank* r = self.get()) r->OnRankRegisted(c, id);
    });
}

void Rank::OnRankRegisted(const plat::Completion& result, unsigned refresh) {
    if (!answerFor(refresh)) return;
    // The list is loaded again either way; a failed upload only leaves the player's old entry.
    if (!result.ok())
        eng::log::warn("rank", "the ranking entry was not uploaded: {} ({})", plat::serviceErrorName(result.error),
                       result.message);
    rankRegisted = true;
}

void Rank::Abandon(const char* why) {
    if (running_) eng::log::warn("rank", "ranking refresh ended early: {}", why);
    // With running_ false, answers still on their way are ignored, and clearing the flags keeps a
    // half-done step from acting in a later pass.
    running_ = waiting_ = false;
    clearFlags();
    showProcess(false);
}

void Rank::Finish(Database& db) {
    running_ = waiting_ = false;
    showProcess(false);
    db.rankCheck = true;
}

void Rank::showProcess(bool on) {
    if (rankProcess) rankProcess->setActive(on);
}

void Rank::clearFlags() {
    checkStart = banned = banChecked = rankLoaded = rankStored = registNeed = rankRegisted = rankReloaded = false;
}

// Restarts the clock for each call, so a full refresh of four calls may take longer than
// kCallTimeout in all. Unscaled time keeps the limit independent of the game's speed.
void Rank::awaitAnswer() {
    waiting_ = true;
    waitingSince_ = app().time().unscaledTime;
}

bool Rank::answerFor(unsigned refresh) {
    if (!running_ || refresh != refresh_) return false;  // a refresh that ended: nobody waits for it
    // No limit runs from here until the next call, so a refresh paused between steps by a hidden
    // window does not expire.
    waiting_ = false;
    return true;
}

bool Rank::timedOut() const { return waiting_ && app().time().unscaledTime - waitingSince_ > kCallTimeout; }
