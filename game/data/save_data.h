#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/records.h"

// Every lasting field of the player, in the order the store declares them. `Database` is one of
// these; so is the record read from storage, which adds the inventory.
struct PlayerState {
    int stat_Lv = 0;
    std::int64_t stat_Exp = 0;
    int stat_Hp = 0;
    int stat_Mp = 0;

    // The twenty base stat points, before any bonus of the current stats.
    int stat_Attack = 0, stat_Defense = 0, stat_HitRate = 0, stat_HpMax = 0, stat_MpMax = 0, stat_CritRate = 0,
        stat_CritDamage = 0, stat_Damage = 0, stat_SkillDamage = 0, stat_NormalMonsterDamage = 0,
        stat_BossMonsterDamage = 0, stat_IgnoreDef = 0, stat_AttackSpeed = 0, stat_MoveSpeed = 0, stat_BulletSpeed = 0,
        stat_Avoid = 0, stat_ExpRate = 0, stat_Drop = 0, stat_SlowResist = 0, stat_StageForce_1 = 0;

    int stage = 0;
    int stageMax = 0;
    int stageMaxPrestige = 0;
    std::int64_t prestige = 0;
    int prestigeCount = 0;

    int stat_AttackPrestige = 0, stat_DefensePrestige = 0, stat_HitRatePrestige = 0, stat_HpMaxPrestige = 0,
        stat_MpMaxPrestige = 0, stat_CritDamagePrestige = 0, stat_DamagePrestige = 0, stat_SkillDamagePrestige = 0,
        stat_NormalMonsterDamagePrestige = 0, stat_BossMonsterDamagePrestige = 0, stat_IgnoreDefPrestige = 0,
        stat_SlowResistPrestige = 0, stat_StageForce_1Prestige = 0;

    int potionHP = 0;  // item id in the quick-slot, 0 when empty
    int potionMP = 0;
    int slot = 0;  // upgrade levels, 0..Max.slot / Max.stack
    int stack = 0;
    int cash = 0;
    int cash_Check = 0;  // second copy of cash, changed only together with it

    ItemList equipmentInfo;
    MachineInfoList machineInfo;
    MachineListList machineListInfo;
    int ticket = 0;
    CardInfoList cardInfo;
    ItemBookInfoList itemBookInfo;
    SkillList skillInfo;
    QuestList questInfo;
    bool rankCheck = false;
    RankInfoList rankInfo;
    std::string loginTime_Hour;
    std::string loginTime_Day;
    std::string loginTime_Week;
    AdList ad_Time;
    int dailyReward_Day = 0;
    int dailyReward_Check = 0;
    int playtime = 0;
    std::vector<int> playtimeClear;
    int tutorial = 0;
    bool tutorialEnd = false;
    bool review = false;
    int totalPlaytime = 0;

    // What a new network-time date does to the day's state: the daily reward may be claimed again
    // (its day index starts over once it has passed the last of `dailyRewardRows` rows; with no rows
    // it is kept, for a later table), the quests and today's playtime with its claims start afresh,
    // and the dungeon tickets are given back. Does not save: the caller does.
    void DailyReset(int dailyRewardRows);
};

// The twenty base stats with their stored names, in the record's order: the load fits each into its
// range and a prestige cuts each, so both walk this one list.
struct BaseStat {
    const char* name;
    int PlayerState::*member;
};
inline constexpr BaseStat kBaseStats[] = {
    {"stat_Attack", &PlayerState::stat_Attack},
    {"stat_Defense", &PlayerState::stat_Defense},
    {"stat_HitRate", &PlayerState::stat_HitRate},
    {"stat_HpMax", &PlayerState::stat_HpMax},
    {"stat_MpMax", &PlayerState::stat_MpMax},
    {"stat_CritRate", &PlayerState::stat_CritRate},
    {"stat_CritDamage", &PlayerState::stat_CritDamage},
    {"stat_Damage", &PlayerState::stat_Damage},
    {"stat_SkillDamage", &PlayerState::stat_SkillDamage},
    {"stat_NormalMonsterDamage", &PlayerState::stat_NormalMonsterDamage},
    {"stat_BossMonsterDamage", &PlayerState::stat_BossMonsterDamage},
    {"stat_IgnoreDef", &PlayerState::stat_IgnoreDef},
    {"stat_AttackSpeed", &PlayerState::stat_AttackSpeed},
    {"stat_MoveSpeed", &PlayerState::stat_MoveSpeed},
    {"stat_BulletSpeed", &PlayerState::stat_BulletSpeed},
    {"stat_Avoid", &PlayerState::stat_Avoid},
    {"stat_ExpRate", &PlayerState::stat_ExpRate},
    {"stat_Drop", &PlayerState::stat_Drop},
    {"stat_SlowResist", &PlayerState::stat_SlowResist},
    {"stat_StageForce_1", &PlayerState::stat_StageForce_1},
};

// The saved record: the player's fields plus the inventory of the item store.
struct SaveData : PlayerState {
    ItemList itemInfo;
};

// Writes the record as one JSON object without whitespace, members in the stored order, list
// elements with their members in declaration order. `out` is overwritten; its capacity is reused,
// so a save every frame allocates nothing once the text has reached its size. Never fails: texts
// are written as valid UTF-8 whatever they hold.
void WriteSaveJson(const PlayerState& state, const ItemList& itemInfo, std::string& out);

// Every value that WriteSaveJson writes, as a flat list of words: equal snapshots stand for the
// same record. Far cheaper to make and compare than the text, so an unchanged record is known
// without writing it out. Its memory is kept and reused by the next snapshot written into it.
class SaveSnapshot {
public:
    bool empty() const { return used_ == 0; }
    void clear() { used_ = 0; }
    void swap(SaveSnapshot& other) noexcept {
        words_.swap(other.words_);
        std::swap(used_, other.used_);
    }
    bool operator==(const SaveSnapshot& other) const;

private:
    friend class SaveSnapshotWriter;
    std::vector<std::int64_t> words_;  // its size is the room; the first used_ words hold the snapshot
    std::size_t used_ = 0;
};

// `out` is overwritten.
void WriteSaveSnapshot(const PlayerState& state, const ItemList& itemInfo, SaveSnapshot& out);

// A member of the stored text that could not be read into the record.
struct SkippedMember {
    std::string member;   // the first one met, with its list positions: "itemInfo[3].quantity"
    std::string pattern;  // the member without positions: "itemInfo[].quantity"
    std::string what;     // "is not an integer", "is out of range", ...
    int count = 1;        // members of this pattern skipped for this reason
};

// Reads a record written by WriteSaveJson. Members are matched by name, unknown members are
// ignored and missing ones keep the value of a fresh record. A member of the wrong JSON type, or an
// integer its field cannot hold, is treated as missing; a list element of the wrong type is left
// out of its list. Each such member is listed in `skipped` (once per pattern and reason). Only a
// text that is not JSON, or whose root is not an object, is unreadable: then the result is false,
// `error` says why and `out` is left as it was. Loaded stacks and cards are unlinked. No range of
// the game is applied here (FitRecordToLimits does that).
bool ReadSaveJson(std::string_view json, SaveData& out, std::string& error,
                  std::vector<SkippedMember>* skipped = nullptr);

// One line for the log: "member 'cash' is not an integer".
std::string DescribeSkipped(const SkippedMember& s);
