#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/records.h"
#include "platform/document.h"
#include "platform/service_result.h"

namespace eng {
class GameObject;
}
namespace plat {
class DocumentDatabase;
}
class Database;

// The online ranking: the ten furthest stages of all signed-in players, one document per player in
// the collection "rank", named by the player's user id.
//
// The window is shown and hidden by activating its object. Opening it starts a refresh unless one
// has completed in the current half hour of network time (Database.rankCheck, cleared by TimeCheck)
// or one is already running: the ban is read again, the top ten loaded, the player's own document
// uploaded when it is listed or could enter the list, and the top ten loaded again. Each step sets a
// flag that the window acts on in its next per-frame pass, so the refresh only advances while the
// window is shown; between refreshes, and offline, the window shows the stored list.
//
// Every database answer arrives on the main thread. A refresh whose ban read or query fails, or
// whose call has not answered within kCallTimeout of real time, ends there: the indicator goes, the
// stored list stays, and the next opening starts again. Answers of a refresh that ended are dropped.
class Rank final : public eng::Component {
public:
    static constexpr int kRankSize = 10;
    static constexpr double kCallTimeout = 30.0;  // real seconds
    static constexpr const char* kCollection = "rank";

    eng::GameObject* rankProcess = nullptr;  // the loading indicator
    std::array<std::string, kRankSize> uidList;
    bool checkStart = false;
    bool banned = false;
    bool banChecked = false;
    bool rankLoaded = false;
    bool rankStored = false;
    bool registNeed = false;
    bool rankRegisted = false;
    bool rankReloaded = false;
    std::vector<plat::DocumentSnapshot> rankSnapshot;

    // Handler of the ranking button. A guest gets the pop-up "etc_NeedAccount" and no window.
    void Open();
    void Close();
    bool shown() const;
    // A refresh has started and not ended.
    bool refreshing() const { return running_; }

    // The flags, in their fixed order; a flag set by an earlier step acts later in the same pass.
    void update() override;

    void CheckBanned();
    void OnBannedChecked(const plat::Answer<plat::DocumentSnapshot>& answer, unsigned refresh);
    void LoadRank(int pass);
    void OnRankLoaded(const plat::Answer<std::vector<plat::DocumentSnapshot>>& answer, int pass, unsigned refresh);
    void SaveRankLocal(int pass);
    void FindMyRank();
    void RegistRank();
    void OnRankRegisted(const plat::Completion& result, unsigned refresh);

    // One ranking row from a document: "names" (a text, clipped for showing) and "stage" (its text
    // form read as a whole number). A missing or malformed field gets its default, "" and 0, so
    // one bad document never costs the others their places.
    static RankInfo RowOf(const plat::Document& document);
    // The document the player writes: the six fields, in order.
    static plat::Document OwnDocument(const std::string& time, const std::string& uid, const std::string& names,
                                      int stage, int playTime);

private:
    plat::DocumentDatabase* documents();
    Database* database();
    // Ends the refresh early: the stored list stays and the next opening starts a new one.
    void Abandon(const char* why);
    // Ends it as complete for this half hour.
    void Finish(Database& db);
    void showProcess(bool on);
    void clearFlags();
    void awaitAnswer();
    bool answerFor(unsigned refresh);
    bool timedOut() const;

    bool running_ = false;
    unsigned refresh_ = 0;  // the id of the running refresh
    bool waiting_ = false;  // a database call of it has not answered yet
    double waitingSince_ = 0.0;
};
