#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/inventory_store.h"
#include "game/data/save_cipher.h"
#include "game/data/save_data.h"
#include "game/data/singleton.h"

namespace eng {
class KeyValueStore;
}

// The player's whole lasting state, and the only reader and writer of the saved record. Sits on the
// interface scene's data object together with the item store (an InventoryStore, whose inventory is
// saved with it) and lives for the whole run. Parts read the fields directly and change most of them
// directly too, checking their own preconditions first and calling Save() after the change; the stage,
// cash and prestige points have operations of their own that hold their limits.
//
// The record is kept under "data" of the key-value store (the engine service
// eng::KeyValueStore). At creation the store loads it, sends the sign-in event, starts a new game when
// nothing was loaded, and then hands the inventory to the item store: that is the one point where the
// item store gets it, and this layer never names the item store.
class Database final : public eng::Component, public Singleton<Database>, public PlayerState {
public:
    static constexpr const char* kDataKey = "data";
    // An unreadable record is kept under this prefix plus a UTC stamp, never overwritten.
    static constexpr const char* kUnreadablePrefix = "data_unreadable_";

    Database();                            // the build's key material
    explicit Database(SaveCipher cipher);  // tests and tools bring their own
    ~Database() override;

    void awake() override;

    // Writes the whole record under "data" and makes it durable before returning. When the record
    // equals the last one written, nothing is written: key and IV are fixed, so it would encipher
    // to exactly what the store holds. That is known from a flat copy of the saved values, without
    // building the text, so a save per frame of an unchanged game costs next to nothing. A failing store
    // is not success: false, the state stays in memory and the failure is logged once per run of
    // failures. While the store keeps failing (a full disk), a call within the back-off after the last
    // failed attempt does not try and returns false: the wait starts at kFirstBackOff real seconds and
    // doubles after each failed attempt up to kLongestBackOff, so a full disk is not hammered every frame.
    bool Save();
    // Save without waiting out the back-off: the last chance, when the game ends.
    bool SaveNow();
    static constexpr double kFirstBackOff = 1.0;
    static constexpr double kLongestBackOff = 60.0;
    // Called once, at creation. Replaces the state by the stored record; its inventory waits here for
    // the hand-over at the end of the creation. A record that cannot be read
    // at all (not a text, not deciphered, not a JSON object) is first set aside whole under its own
    // key, then the state is left fresh for a new game. A record that reads is fitted into the
    // game's ranges (FitRecordToLimits); when some of it could not be used (a member of the wrong
    // type, a list entry that cannot be valid) the original is set aside the same way and the rest
    // loads. Every correction is logged, once per kind.
    void Load();
    // Grants the new-game start when nothing was loaded; called once, at creation, before the
    // inventory is handed over.
    void InitNewGame();

    // The stage, the furthest stage, the cash and the prestige points change only through the
    // operations below, which keep them in the ranges the game relies on (game/data/max.h). None saves:
    // the caller saves once its whole change is made.

    // A death steps back one stage, never below the first.
    void StageDown();
    // A cleared stage leads to the next one, or one further with `skip` (the stage jump), never past
    // Max.stage; the furthest stage follows.
    void StageUp(bool skip);
    // A prestige notes the stage reached as the furthest before a prestige and restarts at
    // `keptPercent` percent of it: at least the first stage (also when nothing is kept), at most Max.stage.
    void SetStageAfterPrestige(int keptPercent);

    // Cash and its second copy move together. Earning is refused (false, nothing changed) when it
    // would take the cash past Max.cash (CashCheck); spending when the cash is less than `n`.
    bool EarnCash(int n);
    bool SpendCash(int n);
    // True when cash + n stays at or below Max.cash. Tests additions only; never changes state.
    bool CashCheck(int n) const;
    // Both copies set to `n` as given, no limit applied: for tests and tools that need a given purse.
    void Cash_Equal(int n);

    // Prestige points: added up to Max.prestige, spent down to zero at most.
    void AddPrestigePoints(std::int64_t n);
    void SpendPrestigePoints(std::int64_t n);

    // A stored record was read at creation (so no new game was granted).
    bool loaded() const { return loaded_; }
    // Where the stored record was set aside at creation; empty when none was.
    const std::string& unreadableKey() const { return unreadableKey_; }
    // The record set aside was loaded all the same, less the parts that could not be used.
    bool partlyRead() const { return partlyRead_; }
    // The last attempt to write the record failed: what the store holds is older than the state.
    bool saveFailing() const { return saveFailing_; }
    // What the store durably holds: the record loaded at creation or the last one written.
    struct StoredProgress {
        int stat_Lv = 0;
        int stage = 0;
        int stageMax = 0;
        bool operator==(const StoredProgress&) const = default;
    };
    const StoredProgress& stored() const { return stored_; }

private:
    // The starting values of every field that the new game does not set.
    void SetUpFreshDefaults();
    // Copies the stored value of "data" under a new key of its own and makes it durable.
    void setAside(const std::string& reason, bool partly);
    bool reportSaveFailure(const std::string& cause);
    bool write();
    double realNow() const;
    const ItemList& inventory() const;
    // The one point where the item store gets the inventory (see the class comment).
    void HandOverInventory();

    SaveCipher cipher_;
    eng::KeyValueStore* store_ = nullptr;
    eng::Handle<InventoryStore> itemStore_;  // found at creation; without one the inventory is not saved
    ItemList inventory_;                     // the record's inventory (or the new game's) until it is handed over
    bool handedOver_ = false;

    bool loaded_ = false;
    std::string unreadableKey_;
    bool partlyRead_ = false;
    bool asidePending_ = false;  // the set-aside copy is not durable yet: "data" must wait for it

    // Reused every save, so a save per frame allocates nothing once the record has reached its size.
    std::string json_;
    std::string cipherText_;
    std::string lastJson_;  // the text whose cipher the store durably holds, valid when lastWriteOk_
    // The values of lastJson_ (empty until a save has compared or written one), and the scratch.
    SaveSnapshot lastSnapshot_;
    SaveSnapshot snapshot_;
    bool lastWriteOk_ = false;
    bool saveFailing_ = false;
    StoredProgress stored_;
    double backOff_ = 0.0;  // real seconds between attempts while the store fails
    double retryAt_ = 0.0;  // no attempt before this real time (app seconds) while failing
};
