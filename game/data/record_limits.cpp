#include "game/data/record_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/data/max.h"

namespace {

// The equipment kinds are the item ids' kind numbers 100 to 109 (id / 10,000).
constexpr int kFirstEquipmentKind = 100;
constexpr int kEquipmentKinds = 10;
constexpr int kTickets = 10;          // the daily dungeon allowance
constexpr int kMinutesPerDay = 1440;  // the day's playtime
constexpr int kLastTutorialStep = 3;
constexpr int kItemBookCount = 100;      // registrations of one item
constexpr int kLockCountUnlocked = 100;  // a bought unlock
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Counts the corrections per kind, keeping the first value met for the log line.
class Fitter {
public:
    template <class I>
    void clamp(std::string_view name, I& v, std::int64_t lo, std::int64_t hi) {
        const std::int64_t old = v;
        if (old >= lo && old <= hi) return;
        v = static_cast<I>(std::clamp(old, lo, hi));
        note(clamped_, name, old, v);
    }
    // `why` reads after the kind of entry: "with a negative quantity".
    void drop(std::string_view list, std::string_view why, int firstId) { note(dropped_, list, why, firstId); }

    RecordCorrections result() const {
        RecordCorrections r;
        for (const Note& n : clamped_) {
            std::string line = "'" + n.name + "' " + std::to_string(n.first) + " became " + std::to_string(n.to);
            if (n.count > 1) line += " (" + std::to_string(n.count) + " values)";
            r.clamped.push_back(std::move(line));
        }
        for (const Note& n : dropped_)
            r.dropped.push_back(std::to_string(n.count) + (n.count == 1 ? " entry" : " entries") + " of '" + n.name +
                                "' " + n.why + " (the first of item " + std::to_string(n.first) + ")");
        return r;
    }

private:
    struct Note {
        std::string name;
        std::string why;
        std::int64_t first = 0;
        std::int64_t to = 0;
        int count = 0;
    };
    static Note& find(std::vector<Note>& notes, std::string_view name, std::string_view why) {
        for (Note& n : notes)
            if (n.name == name && n.why == why) return n;
        notes.push_back({std::string(name), std::string(why), 0, 0, 0});
        return notes.back();
    }
    static void note(std::vector<Note>& notes, std::string_view name, std::int64_t first, std::int64_t to) {
        Note& n = find(notes, name, {});
        if (n.count++ == 0) n.first = first, n.to = to;
    }
    static void note(std::vector<Note>& notes, std::string_view name, std::string_view why, int firstId) {
        Note& n = find(notes, name, why);
        if (n.count++ == 0) n.first = firstId;
    }

    std::vector<Note> clamped_;
    std::vector<Note> dropped_;
};

// Removes the entries `bad` picks, in place and in order, noting each under `list`.
template <class List, class Pred>
void dropIf(Fitter& f, List& list, std::string_view name, std::string_view why, Pred bad) {
    auto keep = std::remove_if(list.begin(), list.end(), [&](const auto& e) {
        if (!bad(*e)) return false;
        f.drop(name, why, e->id);
        return true;
    });
    list.erase(keep, list.end());
}

void fitScalars(Fitter& f, SaveData& d) {
    f.clamp("stat_Lv", d.stat_Lv, 1, Max::stat_Lv);
    f.clamp("stat_Exp", d.stat_Exp, 0, d.stat_Lv >= Max::stat_Lv ? 0 : kNoLimit);
    // The maximum points themselves never pass these limits, so neither can the current ones.
    f.clamp("stat_Hp", d.stat_Hp, 0, Max::stat_HpMax);
    f.clamp("stat_Mp", d.stat_Mp, 0, Max::stat_MpMax);

    // Base points start at 0, grow by item use up to Max.stat_ItemUse and shrink by prestiges.
    for (const BaseStat& b : kBaseStats) f.clamp(b.name, d.*b.member, 0, Max::stat_ItemUse);

    f.clamp("stage", d.stage, 1, Max::stage);
    f.clamp("stageMax", d.stageMax, 1, Max::stage);
    f.clamp("stageMaxPrestige", d.stageMaxPrestige, 0, Max::stage);  // 0 until the first prestige
    f.clamp("prestige", d.prestige, 0, Max::prestige);
    f.clamp("prestigeCount", d.prestigeCount, 0, kNoLimit);

    // Prestige stat levels have no upper limit; a level below 0 was never bought.
#define VELLUM_PRESTIGE_LEVEL(name) f.clamp(#name, d.name, 0, kNoLimit)
    VELLUM_PRESTIGE_LEVEL(stat_AttackPrestige);
    VELLUM_PRESTIGE_LEVEL(stat_DefensePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_HitRatePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_HpMaxPrestige);
    VELLUM_PRESTIGE_LEVEL(stat_MpMaxPrestige);
    VELLUM_PRESTIGE_LEVEL(stat_CritDamagePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_DamagePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_SkillDamagePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_NormalMonsterDamagePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_BossMonsterDamagePrestige);
    VELLUM_PRESTIGE_LEVEL(stat_IgnoreDefPrestige);
    VELLUM_PRESTIGE_LEVEL(stat_SlowResistPrestige);
    VELLUM_PRESTIGE_LEVEL(stat_StageForce_1Prestige);
#undef VELLUM_PRESTIGE_LEVEL

    f.clamp("slot", d.slot, 0, Max::slot);
    f.clamp("stack", d.stack, 0, Max::stack);
    f.clamp("cash", d.cash, 0, Max::cash);
    f.clamp("cash_Check", d.cash_Check, 0, Max::cash);
    f.clamp("ticket", d.ticket, 0, kTickets);
    f.clamp("dailyReward_Day", d.dailyReward_Day, 0, kNoLimit);  // the reward rows wrap it from above
    f.clamp("dailyReward_Check", d.dailyReward_Check, 0, 1);
    f.clamp("playtime", d.playtime, 0, kMinutesPerDay);
    f.clamp("tutorial", d.tutorial, 0, kLastTutorialStep);
    f.clamp("totalPlaytime", d.totalPlaytime, 0, kNoLimit);
}

void fitItems(Fitter& f, SaveData& d) {
    // The item store never keeps an empty stack: it removes one the moment its last unit goes.
    dropIf(f, d.itemInfo, "itemInfo", "without a positive quantity", [](const ItemInfo& e) { return e.quantity < 1; });

    // One worn item per equipment kind, the first in the list as the equipment window finds it.
    std::array<bool, kEquipmentKinds> worn{};
    dropIf(f, d.equipmentInfo, "equipmentInfo", "that is no equipment", [](const ItemInfo& e) {
        return e.id / 10000 < kFirstEquipmentKind || e.id / 10000 >= kFirstEquipmentKind + kEquipmentKinds;
    });
    dropIf(f, d.equipmentInfo, "equipmentInfo", "without a positive quantity",
           [](const ItemInfo& e) { return e.quantity < 1; });
    dropIf(f, d.equipmentInfo, "equipmentInfo", "of a kind already worn", [&worn](const ItemInfo& e) {
        bool& taken = worn[std::size_t(e.id / 10000 - kFirstEquipmentKind)];
        if (taken) return true;
        taken = true;
        return false;
    });

    for (auto& e : d.itemBookInfo) f.clamp("itemBookInfo[].count", e->count, 0, kItemBookCount);
}

void fitOthers(Fitter& f, SaveData& d) {
    for (auto& m : d.machineInfo) {
        f.clamp("machineInfo[].time", m->time, 0, Max::time);
        f.clamp("machineInfo[].quantity", m->quantity, 0, Max::quantity);
        f.clamp("machineInfo[].lockCount", m->lockCount, 0, kLockCountUnlocked);
    }
    for (auto& m : d.machineListInfo) {
        f.clamp("machineListInfo[].count", m->count, 0, kNoLimit);
        f.clamp("machineListInfo[].time", m->time, 0, kNoLimit);
        f.clamp("machineListInfo[].quantity", m->quantity, 0, kNoLimit);
    }
    for (auto& c : d.cardInfo) f.clamp("cardInfo[].lv", c->lv, 1, Max::card);
    for (auto& s : d.skillInfo) f.clamp("skillInfo[].lv", s->lv, 1, Max::SkillLv);
    for (auto& q : d.questInfo) f.clamp("questInfo[].count", q->count, 0, kNoLimit);
}

}  // namespace

RecordCorrections FitRecordToLimits(SaveData& record) {
    Fitter f;
    fitScalars(f, record);
    fitItems(f, record);
    fitOthers(f, record);
    return f.result();
}
