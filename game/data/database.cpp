#include "game/data/database.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/data/analytics_reports.h"
#include "game/data/max.h"
#include "game/data/num.h"
#include "game/data/record_limits.h"

namespace {
const ItemList kNoItems;

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

Database::Database() : Database(SaveCipher::FromBuildSettings()) {}

Database::Database(SaveCipher cipher) : cipher_(std::move(cipher)) { SetUpFreshDefaults(); }

Database::~Database() = default;

void Database::SetUpFreshDefaults() {
    // All twenty base stat points start at zero: the current stats add their own bases (attack
    // +20 doubled to 40, crit damage +135, drop 100 scaled by 250.1 %), which is what a new
    // character is meant to have. Everything else the new game does not set starts at zero too.
    stat_Attack = stat_Defense = stat_HitRate = stat_HpMax = stat_MpMax = stat_CritRate = 0;
    stat_CritDamage = stat_Damage = stat_SkillDamage = stat_NormalMonsterDamage = 0;
    stat_BossMonsterDamage = stat_IgnoreDef = stat_AttackSpeed = stat_MoveSpeed = stat_BulletSpeed = 0;
    stat_Avoid = stat_ExpRate = stat_Drop = stat_SlowResist = stat_StageForce_1 = 0;
}

void Database::awake() {
    store_ = app().findService<eng::KeyValueStore>();
    if (!store_) eng::log::error("save", "no key-value store is installed: the game cannot be loaded or saved");

    // The item store stands before this on the data object, so it woke first and its rows are there
    // for the new game's grant to link to.
    InventoryStore* items = gameObject().get<InventoryStore>();
    if (!items) items = Singleton<InventoryStore>::Instance();
    if (auto* component = dynamic_cast<eng::Component*>(items)) itemStore_ = component->handleAs<InventoryStore>();
    else eng::log::error("save", "no item store beside the player state: the inventory is not saved");

    Load();
    if (AnalyticsReports* analytics = Singleton<AnalyticsReports>::Instance()) analytics->Login();
    InitNewGame();
    HandOverInventory();
}

const ItemList& Database::inventory() const {
    if (!itemStore_) return kNoItems;
    return handedOver_ ? itemStore_->Inventory() : inventory_;
}

void Database::HandOverInventory() {
    if (!itemStore_) return;
    itemStore_->AdoptInventory(std::move(inventory_));
    inventory_.clear();
    handedOver_ = true;
}

void Database::Load() {
    if (!store_) return;
    const eng::ValueKind kind = store_->kind(kDataKey);
    if (kind == eng::ValueKind::Absent) return;
    if (kind != eng::ValueKind::String) {
        // A number or a NULL where the record belongs: no game of ours, but not ours to destroy
        // either. Kept as it is before the new game writes its record over it.
        setAside(kind == eng::ValueKind::Null ? "the stored value is empty (NULL), not a text"
                                              : "the stored value is a number, not a text",
                 false);
        return;
    }
    std::string text = store_->getString(kDataKey);
    if (text.empty()) return;  // an empty text is no saved game

    std::string why;
    auto json = cipher_.DecryptString(text, &why);
    SaveData record;
    std::vector<SkippedMember> skipped;
    if (!json || !ReadSaveJson(*json, record, why, &skipped)) {
        setAside(why, false);
        return;
    }

    const RecordCorrections fixed = FitRecordToLimits(record);
    for (const SkippedMember& s : skipped)
        eng::log::warn("save", "the saved game has a bad member, which starts afresh: {}", DescribeSkipped(s));
    for (const std::string& line : fixed.dropped)
        eng::log::warn("save", "the saved game held list entries that cannot be valid, left out: {}", line);
    for (const std::string& line : fixed.clamped)
        eng::log::warn("save", "the saved game held a value out of its range, corrected: {}", line);
    // What could not be read or was left out is lost to the state, so the text it came from is kept.
    // A value moved into its range needs no copy: the log line above names what it was.
    if (!skipped.empty() || !fixed.dropped.empty()) {
        setAside("", true);
        partlyRead_ = true;
    }

    // Adopt the record's lists rather than copy them: the loaded records are the very ones views
    // will hold. Their row links stay empty until a reader re-links them.
    static_cast<PlayerState&>(*this) = std::move(static_cast<PlayerState&>(record));
    inventory_ = std::move(record.itemInfo);
    loaded_ = true;
    stored_ = {stat_Lv, stage, stageMax};
    // The stored text was made from exactly this; a corrected state differs from it, so the next
    // regular save writes the corrected record.
    lastJson_ = std::move(*json);
    lastSnapshot_.clear();  // the first save compares texts: the stored one may be an older form
    lastWriteOk_ = true;
}

void Database::setAside(const std::string& reason, bool partly) {
    const std::string base = kUnreadablePrefix + utcStamp();
    std::string key = base;
    for (int n = 2; store_->has(key); ++n) key = base + "_" + std::to_string(n);  // never overwrite a copy
    store_->copy(kDataKey, key);  // value and kind exactly as stored, whatever they are
    unreadableKey_ = key;
    // Until the copy is durable, "data" is not touched (Save checks this first), so a crash here
    // still leaves the original where it was.
    asidePending_ = !store_->save();
    if (asidePending_)
        eng::log::error("save", "could not yet store the unreadable saved game under '{}': {}", key,
                        store_->lastError());
    if (partly)
        eng::log::warn("save",
                       "parts of the saved game could not be used; the original was kept under '{}' and "
                       "the rest was loaded",
                       key);
    else
        eng::log::warn("save", "the saved game could not be read ({}); it was kept under '{}' and a new game starts",
                       reason, key);
}

void Database::InitNewGame() {
    if (loaded_) return;
    // The new game's pack, linked to its row like any stack the item store adds.
    if (itemStore_) inventory_.push_back(std::make_shared<ItemInfo>(2000000, 1));
    stat_Lv = 1;
    stat_Hp = 10;
    stat_Mp = 10;
    stage = 1;
    stageMax = 1;
    Save();
}

double Database::realNow() const { return app().time().unscaledTime; }

bool Database::Save() {
    if (saveFailing_ && realNow() < retryAt_) return false;
    return write();
}

bool Database::SaveNow() { return write(); }

bool Database::write() {
    store_ = app().findService<eng::KeyValueStore>();  // cheap, and safe if the service was replaced
    if (!store_) return reportSaveFailure("no key-value store is installed");

    // Most saves find nothing changed. The snapshot says so exactly, at a fraction of the text's cost;
    // it is compared only with the values of a text the store durably holds.
    WriteSaveSnapshot(*this, inventory(), snapshot_);
    if (lastWriteOk_ && snapshot_ == lastSnapshot_) return true;
    WriteSaveJson(*this, inventory(), json_);
    // Key and IV are fixed, so the same text would encipher to what the store already holds.
    if (lastWriteOk_ && json_ == lastJson_) {
        lastSnapshot_.swap(snapshot_);
        return true;
    }
    if (!cipher_.EncryptString(json_, cipherText_)) return reportSaveFailure("the cipher failed");

    if (asidePending_) {
        if (!store_->save()) return reportSaveFailure(store_->lastError());
        asidePending_ = false;
    }
    store_->setString(kDataKey, cipherText_);
    if (!store_->save()) return reportSaveFailure(store_->lastError());

    lastJson_.swap(json_);  // the old buffer is reused for the next text
    lastSnapshot_.swap(snapshot_);
    lastWriteOk_ = true;
    stored_ = {stat_Lv, stage, stageMax};
    backOff_ = 0.0;
    if (saveFailing_) {
        saveFailing_ = false;
        eng::log::info("save", "saving works again");
    }
    return true;
}

bool Database::reportSaveFailure(const std::string& cause) {
    lastWriteOk_ = false;  // whatever the store holds now, the next call writes again
    if (!saveFailing_) eng::log::error("save", "the game could not be saved: {}", cause);
    saveFailing_ = true;
    backOff_ = backOff_ <= 0.0 ? kFirstBackOff : std::min(backOff_ * 2.0, kLongestBackOff);
    retryAt_ = realNow() + backOff_;
    return false;
}

void Database::StageDown() { stage = stage - 1 <= 0 ? 1 : stage - 1; }

void Database::StageUp(bool skip) {
    std::int64_t next = std::int64_t(stage) + (skip ? 2 : 1);
    if (next > Max::stage) next = Max::stage;
    stage = int(next);
    if (stageMax < stage) stageMax = stage;
}

void Database::SetStageAfterPrestige(int keptPercent) {
    stageMaxPrestige = std::max(stageMaxPrestige, stage);
    if (keptPercent == 0) {
        stage = 1;
        return;
    }
    const float kept = float(keptPercent) / 100.0f * float(stage);
    // Clamped as a float: a share above the whole stage must neither carry the player past the last
    // stage nor overflow the conversion.
    stage = int(std::clamp(kept, 1.0f, float(Max::stage)));
}

bool Database::EarnCash(int n) {
    if (!CashCheck(n)) return false;
    cash = ClampToInt(std::int64_t(cash) + n);
    cash_Check = ClampToInt(std::int64_t(cash_Check) + n);
    return true;
}

bool Database::SpendCash(int n) {
    if (cash < n) return false;
    cash = ClampToInt(std::int64_t(cash) - n);
    cash_Check = ClampToInt(std::int64_t(cash_Check) - n);
    return true;
}

bool Database::CashCheck(int n) const { return std::int64_t(cash) + n <= Max::cash; }

void Database::Cash_Equal(int n) {
    cash = n;
    cash_Check = n;
}

void Database::AddPrestigePoints(std::int64_t n) { prestige = std::min<std::int64_t>(prestige + n, Max::prestige); }

void Database::SpendPrestigePoints(std::int64_t n) { prestige = std::max<std::int64_t>(prestige - n, 0); }
