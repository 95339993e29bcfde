#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The plain records of the game: owned things (saved field by field) and table rows (built once
// from the table database, never changed, never moved; links to them are const pointers).

// ---- Table rows -----------------------------------------------------------------------------

struct ItemTable {
    int id = 0;
    int tier = 0;
    int type_Big = 0;    // id / 1,000,000: 1 equipment, 2 usable, 3 material
    int type_Small = 0;  // id / 10,000: the kind (100..109, 200, 201, 202, 300)
    // Resource path of the picture ("Item/<id>"). The picture itself is loaded by whoever draws it,
    // so building the rows never touches the asset cache.
    std::string icon;
    int attackPer = 0, defensePer = 0, hitRatePer = 0, hpMaxPer = 0, mpMaxPer = 0, critDamagePer = 0, damagePer = 0,
        normalMonsterDamagePer = 0, bossMonsterDamagePer = 0, ignoreDefPer = 0;
    int attack = 0, defense = 0, hitRate = 0, hpMax = 0, mpMax = 0, critRate = 0, critDamage = 0, damage = 0,
        skillDamage = 0, normalMonsterDamage = 0, bossMonsterDamage = 0, ignoreDef = 0, attackSpeed = 0, moveSpeed = 0,
        bulletSpeed = 0, avoid = 0, exp = 0, drop = 0, slowResist = 0, stageForce_1 = 0;
    int hpRateRecover = 0;
    int mpRateRecover = 0;

    // Rows are built by field name, never by position: from a row of the table by its column list
    // (MakeRow, game/data/tables/table_rows.h), or by hand from the stored fields,
    //   ItemTable::Of({.id = 2000000, .tier = 1, .hpMax = 5})
    // Both end in Derive, which sets the kind numbers and the icon path from the id.
    static ItemTable Of(ItemTable stored) {
        stored.Derive();
        return stored;
    }
    void Derive();
    // The field a stored column fills when their names differ: `exp` takes the column expRate.
    static constexpr int ItemTable::*RenamedColumn(std::string_view column) {
        return column == "expRate" ? &ItemTable::exp : nullptr;
    }
};

struct CardTable {
    int id = 0;
    int tier = 0;
    int lv = 0;
    std::string icon;  // resource path "Card/<id>", loaded by whoever draws it
    int attackPer = 0, defensePer = 0, hitRatePer = 0, hpMaxPer = 0, mpMaxPer = 0, critDamagePer = 0, damagePer = 0,
        skillDamagePer = 0, normalMonsterDamagePer = 0, bossMonsterDamagePer = 0, ignoreDefPer = 0;
    int exp = 0, drop = 0, slowResist = 0, stageForce_1 = 0, stageJump = 0, stagePer = 0, doubleChance = 0,
        potionTime = 0, skillChance = 0;

    // Built by field name like ItemTable: MakeRow from the table, or CardTable::Of({.id = 7, .lv = 2}).
    // Derive sets the icon path from the id.
    static CardTable Of(CardTable stored) {
        stored.Derive();
        return stored;
    }
    void Derive();
    // `exp` takes the column expRate.
    static constexpr int CardTable::*RenamedColumn(std::string_view column) {
        return column == "expRate" ? &CardTable::exp : nullptr;
    }
};

struct ExpTable {
    int lv = 0;
    std::int64_t exp = 0;
    ExpTable() = default;
    ExpTable(int lv, std::int64_t exp) : lv(lv), exp(exp) {}
};

struct DropTable {
    int item = 0;
    int stage = 0;
    float rate = 0.0f;
    DropTable() = default;
    DropTable(int item, int stage, float rate) : item(item), stage(stage), rate(rate) {}
};

struct DungeonTable {
    int stage = 0;
    int item = 0;
    int quantity = 0;
    DungeonTable() = default;
    DungeonTable(int stage, int item, int quantity) : stage(stage), item(item), quantity(quantity) {}
};

struct DailyTable {
    int id = 0;
    int quantity = 0;
    DailyTable() = default;
    DailyTable(int id, int quantity) : id(id), quantity(quantity) {}
};

struct PlaytimeTable {
    int id = 0;
    int require = 0;
    int item = 0;  // never filled by the table; kept for the shape of the row
    int quantity = 0;
    PlaytimeTable() = default;
    PlaytimeTable(int id, int require, int quantity) : id(id), require(require), quantity(quantity) {}
};

struct QuestTable {
    int id = 0;
    int require = 0;
    int quantity = 0;
    QuestTable() = default;
    QuestTable(int id, int require, int quantity) : id(id), require(require), quantity(quantity) {}
};

// Rows by key, built once from a manager's row list. The first row of a key wins, as a walk of the
// list from the start would find. The rows must outlive the index and never move.
class ItemRowIndex {
public:
    void add(const ItemTable& row) { rows_.emplace(row.id, &row); }
    void clear() { rows_.clear(); }
    const ItemTable* find(int id) const {
        auto it = rows_.find(id);
        return it == rows_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, const ItemTable*> rows_;
};

class CardRowIndex {
public:
    void add(const CardTable& row) { rows_.emplace(key(row.id, row.lv), &row); }
    void clear() { rows_.clear(); }
    const CardTable* find(int id, int lv) const {
        auto it = rows_.find(key(id, lv));
        return it == rows_.end() ? nullptr : it->second;
    }

private:
    static std::uint64_t key(int id, int lv) { return (std::uint64_t(std::uint32_t(id)) << 32) | std::uint32_t(lv); }
    std::unordered_map<std::uint64_t, const CardTable*> rows_;
};

// ---- Owned records --------------------------------------------------------------------------

// One owned stack. `itemDB` is not saved: after loading it stays empty until a reader re-links.
// An id without a row keeps its entry (stored files keep it) with an empty link; readers treat an
// empty link as contributing nothing.
struct ItemInfo {
    int id = 0;
    int quantity = 0;
    const ItemTable* itemDB = nullptr;

    ItemInfo() = default;  // unlinked; used when reading a stored record
    // Links the row at once, through the item store of the running game (empty when none is loaded).
    ItemInfo(int id, int quantity);
    ItemInfo(int id, int quantity, const ItemRowIndex& rows) : id(id), quantity(quantity) { LinkRow(rows); }

    void LinkRow();  // against the running item store
    void LinkRow(const ItemRowIndex& rows) { itemDB = rows.find(id); }
};

// One owned card. The link belongs to the row of the card's current level: raising `lv` needs a
// LinkRow against the card manager's index, or the link stays on the old level's row.
struct CardInfo {
    int id = 0;
    int lv = 0;
    const CardTable* cardDB = nullptr;

    CardInfo() = default;  // unlinked; used when reading a stored record
    // Links the row at once, through the card manager of the running game (empty when none is loaded).
    CardInfo(int id, int lv);
    CardInfo(int id, int lv, const CardRowIndex& rows) : id(id), lv(lv) { LinkRow(rows); }

    void LinkRow();  // against the running card manager
    void LinkRow(const CardRowIndex& rows) { cardDB = rows.find(id, lv); }
};

struct MachineInfo {
    int id = 0;
    int time = 0;
    int quantity = 0;
    bool auto_ = false;  // saved as "auto"
    int lockCount = 0;
    MachineInfo() = default;
    MachineInfo(int id, int time, int quantity, bool autoRepeat, int lockCount)
        : id(id), time(time), quantity(quantity), auto_(autoRepeat), lockCount(lockCount) {}
};

struct MachineListInfo {
    int id = 0;
    int count = 0;
    int time = 0;
    int quantity = 0;
    bool auto_ = false;  // saved as "auto"
    MachineListInfo() = default;
    MachineListInfo(int id, int count, int time, int quantity, bool autoRepeat)
        : id(id), count(count), time(time), quantity(quantity), auto_(autoRepeat) {}
};

struct ItemBookInfo {
    int id = 0;
    int count = 0;
    ItemBookInfo() = default;
    ItemBookInfo(int id, int count) : id(id), count(count) {}
};

struct SkillInfo {
    int id = 0;
    int lv = 0;
    SkillInfo() = default;
    SkillInfo(int id, int lv) : id(id), lv(lv) {}
};

struct QuestInfo {
    int id = 0;
    int count = 0;
    bool clear = false;
    QuestInfo() = default;
    QuestInfo(int id, int count, bool clear) : id(id), count(count), clear(clear) {}
};

// A ranking row. Names come from other players' documents: the constructor makes them valid UTF-8,
// so that the saved record can always be written.
struct RankInfo {
    std::string names;
    int stage = 0;
    RankInfo() = default;
    RankInfo(std::string_view names, int stage);
};

struct AdInfo {
    int num = 0;
    std::string time;
    AdInfo() = default;
    AdInfo(int num, std::string time) : num(num), time(std::move(time)) {}
};

// The lists of owned records: views and operations hold "the very record", so elements are shared.
using ItemList = std::vector<std::shared_ptr<ItemInfo>>;
using CardInfoList = std::vector<std::shared_ptr<CardInfo>>;        // `CardList` is the collection cell
using MachineInfoList = std::vector<std::shared_ptr<MachineInfo>>;  // not MachineList: that is the machine row
using MachineListList = std::vector<std::shared_ptr<MachineListInfo>>;
using ItemBookInfoList = std::vector<std::shared_ptr<ItemBookInfo>>;  // `ItemBookList` is the book row
using SkillList = std::vector<std::shared_ptr<SkillInfo>>;
using QuestList = std::vector<std::shared_ptr<QuestInfo>>;
using RankInfoList = std::vector<std::shared_ptr<RankInfo>>;  // `RankList` is the ranking row
using AdList = std::vector<std::shared_ptr<AdInfo>>;
