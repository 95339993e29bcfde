#include "game/data/save_data.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <optional>

#include "game/data/utf8.h"

// The stored members in their order. One list drives both the writer and the reader, so the two
// cannot drift apart; `itemInfo` (45th) is the item store's list, not a field of the player.
#define VELLUM_SAVE_MEMBERS(F, ITEMS)                                                                  \
    F(stat_Lv) F(stat_Exp) F(stat_Hp) F(stat_Mp) F(stat_Attack) F(stat_Defense) F(stat_HitRate)        \
    F(stat_HpMax) F(stat_MpMax) F(stat_CritRate) F(stat_CritDamage) F(stat_Damage) F(stat_SkillDamage) \
    F(stat_NormalMonsterDamage) F(stat_BossMonsterDamage) F(stat_IgnoreDef) F(stat_AttackSpeed)        \
    F(stat_MoveSpeed) F(stat_BulletSpeed) F(stat_Avoid) F(stat_ExpRate) F(stat_Drop) F(stat_SlowResist) \
    F(stat_StageForce_1) F(stage) F(stageMax) F(stageMaxPrestige) F(prestige) F(prestigeCount)         \
    F(stat_AttackPrestige) F(stat_DefensePrestige) F(stat_HitRatePrestige) F(stat_HpMaxPrestige)       \
    F(stat_MpMaxPrestige) F(stat_CritDamagePrestige) F(stat_DamagePrestige)                            \
    F(stat_SkillDamagePrestige) F(stat_NormalMonsterDamagePrestige) F(stat_BossMonsterDamagePrestige)  \
    F(stat_IgnoreDefPrestige) F(stat_SlowResistPrestige) F(stat_StageForce_1Prestige) F(potionHP)      \
    F(potionMP) ITEMS(itemInfo) F(slot) F(stack) F(cash) F(cash_Check) F(equipmentInfo)                 \
    F(machineInfo) F(machineListInfo) F(ticket) F(cardInfo) F(itemBookInfo) F(skillInfo) F(questInfo)  \
    F(rankCheck) F(rankInfo) F(loginTime_Hour) F(loginTime_Day) F(loginTime_Week) F(ad_Time)           \
    F(dailyReward_Day) F(dailyReward_Check) F(playtime) F(playtimeClear) F(tutorial) F(tutorialEnd)    \
    F(review) F(totalPlaytime)

namespace {

// ---- Writing --------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void open() { out_ += '{'; first_ = true; }
    void close() { out_ += '}'; first_ = false; }

    template <class T>
    void member(std::string_view name, const T& value) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;  // member names are plain ASCII identifiers
        out_ += "\":";
        value_(value);
    }

private:
    void value_(int v) { integer(v); }
    void value_(std::int64_t v) { integer(v); }
    void value_(bool v) { out_ += v ? "true" : "false"; }
    void value_(const std::string& v) { text(v); }
    void value_(const std::vector<int>& list) {
        out_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out_ += ',';
            integer(list[i]);
        }
        out_ += ']';
    }
    template <class R>
    void value_(const std::vector<std::shared_ptr<R>>& list) {
        out_ += '[';
        bool firstElement = true;
        for (const auto& r : list) {
            if (!r) continue;  // a hole left by a caller has nothing to save
            if (!firstElement) out_ += ',';
            firstElement = false;
            Writer inner(out_);
            inner.open();
            inner.record(*r);
            inner.close();
        }
        out_ += ']';
    }

    void record(const ItemInfo& r) { member("id", r.id); member("quantity", r.quantity); }
    void record(const CardInfo& r) { member("id", r.id); member("lv", r.lv); }
    void record(const MachineInfo& r) {
        member("id", r.id); member("time", r.time); member("quantity", r.quantity);
        member("auto", r.auto_); member("lockCount", r.lockCount);
    }
    void record(const MachineListInfo& r) {
        member("id", r.id); member("count", r.count); member("time", r.time);
        member("quantity", r.quantity); member("auto", r.auto_);
    }
    void record(const ItemBookInfo& r) { member("id", r.id); member("count", r.count); }
    void record(const SkillInfo& r) { member("id", r.id); member("lv", r.lv); }
    void record(const QuestInfo& r) { member("id", r.id); member("count", r.count); member("clear", r.clear); }
    void record(const RankInfo& r) { member("names", r.names); member("stage", r.stage); }
    void record(const AdInfo& r) { member("num", r.num); member("time", r.time); }

    template <class I>
    void integer(I v) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, res.ptr);
    }

    void text(std::string_view s) {
        static constexpr char kHex[] = "0123456789abcdef";
        out_ += '"';
        while (!s.empty()) {
            unsigned char c = static_cast<unsigned char>(s.front());
            if (c >= 0x80) {
                // Ill-formed bytes would make the whole record unreadable later; write U+FFFD instead.
                std::size_t n = Utf8SequenceLength(s);
                if (n == 0) {
                    out_ += "\xEF\xBF\xBD";
                    n = 1;
                } else {
                    out_.append(s.substr(0, n));
                }
                s.remove_prefix(n);
                continue;
            }
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out_ += "\\u00";
                        out_ += kHex[c >> 4];
                        out_ += kHex[c & 15];
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
            s.remove_prefix(1);
        }
        out_ += '"';
    }

    std::string& out_;
    bool first_ = true;
};

// ---- Reading --------------------------------------------------------------------------------

using Json = nlohmann::json;

// Reads members into a record. A member of the wrong JSON type keeps its fresh value, and a list
// element that is not of the list's kind is left out; each is noted, once per member name.
class Reader {
public:
    explicit Reader(std::vector<SkippedMember>& skipped) : skipped_(skipped) {}

    template <class T>
    void member(const Json& object, std::string_view name, T& field) {
        auto it = object.find(name);
        if (it == object.end()) return;  // missing: keeps the fresh value
        path_.push_back(std::string(name));
        value(*it, field);
        path_.pop_back();
    }

private:
    // Notes the member at the current path. Entries of one list share a note: a record with ten
    // thousand bad stacks gives one line, not ten thousand.
    void skip(std::string_view what) {
        std::string where, pattern;
        for (const auto& p : path_) {
            if (!where.empty() && p.front() != '[') where += '.', pattern += '.';
            where += p;
            pattern += p.front() == '[' ? std::string("[]") : p;
        }
        for (SkippedMember& s : skipped_) {
            if (s.pattern == pattern && s.what == what) {
                ++s.count;
                return;
            }
        }
        skipped_.push_back({std::move(where), std::move(pattern), std::string(what), 1});
    }

    // An integer the field's type cannot hold is as foreign to the record as a text would be.
    template <class I>
    bool integer(const Json& j, I& field) {
        if (!j.is_number_integer()) {
            skip("is not an integer");
            return false;
        }
        bool fits;
        if (j.is_number_unsigned())
            fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        else
            fits = j.get<std::int64_t>() >= std::numeric_limits<I>::min() &&
                   j.get<std::int64_t>() <= std::numeric_limits<I>::max();
        if (!fits) {
            skip("is out of range");
            return false;
        }
        field = j.is_number_unsigned() ? static_cast<I>(j.get<std::uint64_t>()) : static_cast<I>(j.get<std::int64_t>());
        return true;
    }
    void value(const Json& j, int& field) { integer(j, field); }
    void value(const Json& j, std::int64_t& field) { integer(j, field); }
    void value(const Json& j, bool& field) {
        if (!j.is_boolean()) return skip("is not true or false");
        field = j.get<bool>();
    }
    void value(const Json& j, std::string& field) {
        if (!j.is_string()) return skip("is not a text");
        field = j.get_ref<const std::string&>();  // the parser has checked the UTF-8
    }
    void value(const Json& j, std::vector<int>& field) {
        if (!j.is_array()) return skip("is not a list");
        std::vector<int> list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            path_.push_back("[" + std::to_string(i) + "]");
            int v = 0;
            if (integer(j[i], v)) list.push_back(v);
            path_.pop_back();
        }
        field = std::move(list);
    }
    template <class R>
    void value(const Json& j, std::vector<std::shared_ptr<R>>& field) {
        if (!j.is_array()) return skip("is not a list");
        std::vector<std::shared_ptr<R>> list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            path_.push_back("[" + std::to_string(i) + "]");
            if (!j[i].is_object()) {
                skip("is not a record");
            } else {
                auto r = std::make_shared<R>();
                record(j[i], *r);
                list.push_back(std::move(r));
            }
            path_.pop_back();
        }
        field = std::move(list);
    }

    void record(const Json& o, ItemInfo& r) { member(o, "id", r.id); member(o, "quantity", r.quantity); }
    void record(const Json& o, CardInfo& r) { member(o, "id", r.id); member(o, "lv", r.lv); }
    void record(const Json& o, MachineInfo& r) {
        member(o, "id", r.id); member(o, "time", r.time); member(o, "quantity", r.quantity);
        member(o, "auto", r.auto_); member(o, "lockCount", r.lockCount);
    }
    void record(const Json& o, MachineListInfo& r) {
        member(o, "id", r.id); member(o, "count", r.count); member(o, "time", r.time);
        member(o, "quantity", r.quantity); member(o, "auto", r.auto_);
    }
    void record(const Json& o, ItemBookInfo& r) { member(o, "id", r.id); member(o, "count", r.count); }
    void record(const Json& o, SkillInfo& r) { member(o, "id", r.id); member(o, "lv", r.lv); }
    void record(const Json& o, QuestInfo& r) {
        member(o, "id", r.id); member(o, "count", r.count); member(o, "clear", r.clear);
    }
    void record(const Json& o, RankInfo& r) { member(o, "names", r.names); member(o, "stage", r.stage); }
    void record(const Json& o, AdInfo& r) { member(o, "num", r.num); member(o, "time", r.time); }

    std::vector<SkippedMember>& skipped_;
    std::vector<std::string> path_;
};

}  // namespace

void WriteSaveJson(const PlayerState& s, const ItemList& itemInfo, std::string& out) {
    out.clear();
    Writer w(out);
    w.open();
#define VELLUM_WRITE_FIELD(name) w.member(#name, s.name);
#define VELLUM_WRITE_ITEMS(name) w.member(#name, itemInfo);
    VELLUM_SAVE_MEMBERS(VELLUM_WRITE_FIELD, VELLUM_WRITE_ITEMS)
#undef VELLUM_WRITE_FIELD
#undef VELLUM_WRITE_ITEMS
    w.close();
}

bool ReadSaveJson(std::string_view json, SaveData& out, std::string& error, std::vector<SkippedMember>* skipped) {
    error.clear();
    if (skipped) skipped->clear();
    // No exceptions: a stored text is outside input, and a parse error is an ordinary outcome.
    Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the text is not a JSON object";
        return false;
    }
    SaveData fresh;
    std::vector<SkippedMember> notes;
    Reader r(notes);
#define VELLUM_READ_FIELD(name) r.member(root, #name, fresh.name);
    VELLUM_SAVE_MEMBERS(VELLUM_READ_FIELD, VELLUM_READ_FIELD)
#undef VELLUM_READ_FIELD
    out = std::move(fresh);
    if (skipped) *skipped = std::move(notes);
    return true;
}

std::string DescribeSkipped(const SkippedMember& s) {
    std::string line = "member '" + s.member + "' " + s.what;
    if (s.count > 1) line += " (and " + std::to_string(s.count - 1) + " more of '" + s.pattern + "')";
    return line;
}
