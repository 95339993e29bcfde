#include "game/data/save_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "game/data/utf8.h"

// The stored members in their order. One list drives both the writer and the reader, so the two
// cannot drift apart; `itemInfo` (45th) is the item store's list, not a field of the player.
// The list keeps its rows when the code is laid out.
// clang-format off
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
// clang-format on

namespace {

// The members of each kind of list element, in their stored order, with their stored names. The
// writer, the reader and the snapshot all walk these, so a member added here is written, read
// back and seen as a change alike; `r` is const for the writer and the snapshot.
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, ItemInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("quantity", r.quantity);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, CardInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("lv", r.lv);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, MachineInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("time", r.time);
    f("quantity", r.quantity);
    f("auto", r.auto_);
    f("lockCount", r.lockCount);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, MachineListInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("count", r.count);
    f("time", r.time);
    f("quantity", r.quantity);
    f("auto", r.auto_);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, ItemBookInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("count", r.count);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, SkillInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("lv", r.lv);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, QuestInfo>
void ForEachMember(R& r, F&& f) {
    f("id", r.id);
    f("count", r.count);
    f("clear", r.clear);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, RankInfo>
void ForEachMember(R& r, F&& f) {
    f("names", r.names);
    f("stage", r.stage);
}
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, AdInfo>
void ForEachMember(R& r, F&& f) {
    f("num", r.num);
    f("time", r.time);
}

// ---- Writing --------------------------------------------------------------------------------

// The text being written, through a pointer into a string sized ahead: appending one character at
// a time to the string itself costs more than the rest of a save.
class TextOut {
public:
    explicit TextOut(std::string& s) : s_(s) {
        s_.resize(std::max<std::size_t>(s_.capacity(), 256));
        p_ = s_.data();
        end_ = p_ + s_.size();
    }
    void finish() { s_.resize(std::size_t(p_ - s_.data())); }

    [[gnu::always_inline]] TextOut& operator+=(char c) {
        room(1);
        *p_++ = c;
        return *this;
    }
    [[gnu::always_inline]] TextOut& operator+=(std::string_view v) {
        append(v);
        return *this;
    }
    [[gnu::always_inline]] void append(std::string_view v) { append(v.data(), v.data() + v.size()); }
    [[gnu::always_inline]] void append(const char* from, const char* to) {
        const auto n = std::size_t(to - from);
        room(n);
        std::memcpy(p_, from, n);
        p_ += n;
    }

private:
    [[gnu::always_inline]] void room(std::size_t n) {
        if (std::size_t(end_ - p_) < n) [[unlikely]]
            grow(n);
    }
    void grow(std::size_t n) {
        const auto used = std::size_t(p_ - s_.data());
        s_.resize(std::max(s_.size() * 2, used + n));
        p_ = s_.data() + used;
        end_ = s_.data() + s_.size();
    }

    std::string& s_;
    char* p_;
    char* end_;
};

class Writer {
public:
    explicit Writer(TextOut& out) : out_(out) {}

    void open() {
        out_ += '{';
        first_ = true;
    }
    void close() {
        out_ += '}';
        first_ = false;
    }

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

    template <class R>
    void record(const R& r) {
        ForEachMember(r, [this](std::string_view name, const auto& v) { member(name, v); });
    }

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

    TextOut& out_;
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

    template <class R>
    void record(const Json& o, R& r) {
        ForEachMember(r, [&](std::string_view name, auto& v) { member(o, name, v); });
    }

    std::vector<SkippedMember>& skipped_;
    std::vector<std::string> path_;
};

}  // namespace

// ---- Snapshots ------------------------------------------------------------------------------

// Every value the writer above reads, as 64-bit words in the same order: numbers and flags as
// themselves, texts and lists as their length followed by their contents, a hole in a list as a
// word no field can hold. Two equal snapshots therefore stand for the same record.
class SaveSnapshotWriter {
public:
    static constexpr std::int64_t kHole = std::numeric_limits<std::int64_t>::min();

    explicit SaveSnapshotWriter(SaveSnapshot& out) : out_(out) {
        if (out_.words_.empty()) out_.words_.resize(512);
        out_.used_ = 0;
    }

    [[gnu::always_inline]] void value(int v) { put(v); }
    [[gnu::always_inline]] void value(std::int64_t v) { put(v); }
    [[gnu::always_inline]] void value(bool v) { put(v ? 1 : 0); }
    void value(const std::string& v) {
        put(std::int64_t(v.size()));
        const std::size_t words = (v.size() + 7) / 8;
        room(words);
        std::int64_t* at = out_.words_.data() + out_.used_;
        std::fill(at, at + words, 0);
        if (!v.empty()) std::memcpy(at, v.data(), v.size());
        out_.used_ += words;
    }
    void value(const std::vector<int>& list) {
        put(std::int64_t(list.size()));
        for (int v : list) put(v);
    }
    template <class R>
    void value(const std::vector<std::shared_ptr<R>>& list) {
        put(std::int64_t(list.size()));
        for (const auto& r : list) {
            if (!r) put(kHole);
            else record(*r);
        }
    }

private:
    void room(std::size_t n) {
        if (out_.used_ + n > out_.words_.size()) out_.words_.resize(std::max(out_.words_.size() * 2, out_.used_ + n));
    }
    // Called over a thousand times a save: it must not be a call of its own.
    [[gnu::always_inline]] void put(std::int64_t v) {
        if (out_.used_ == out_.words_.size()) [[unlikely]]
            room(1);
        out_.words_[out_.used_++] = v;
    }

    template <class R>
    void record(const R& r) {
        ForEachMember(r, [this](std::string_view, const auto& v) { value(v); });
    }

    SaveSnapshot& out_;
};

bool SaveSnapshot::operator==(const SaveSnapshot& other) const {
    return used_ == other.used_ &&
           (used_ == 0 || std::memcmp(words_.data(), other.words_.data(), used_ * sizeof(std::int64_t)) == 0);
}

void WriteSaveSnapshot(const PlayerState& s, const ItemList& itemInfo, SaveSnapshot& out) {
    SaveSnapshotWriter w(out);
#define VELLUM_SNAPSHOT_FIELD(name) w.value(s.name);
#define VELLUM_SNAPSHOT_ITEMS(name) w.value(itemInfo);
    VELLUM_SAVE_MEMBERS(VELLUM_SNAPSHOT_FIELD, VELLUM_SNAPSHOT_ITEMS)
#undef VELLUM_SNAPSHOT_FIELD
#undef VELLUM_SNAPSHOT_ITEMS
}

void WriteSaveJson(const PlayerState& s, const ItemList& itemInfo, std::string& out) {
    out.clear();
    TextOut text(out);
    Writer w(text);
    w.open();
#define VELLUM_WRITE_FIELD(name) w.member(#name, s.name);
#define VELLUM_WRITE_ITEMS(name) w.member(#name, itemInfo);
    VELLUM_SAVE_MEMBERS(VELLUM_WRITE_FIELD, VELLUM_WRITE_ITEMS)
#undef VELLUM_WRITE_FIELD
#undef VELLUM_WRITE_ITEMS
    w.close();
    text.finish();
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

void PlayerState::DailyReset(int dailyRewardRows) {
    if (dailyRewardRows > 0 && dailyReward_Day >= dailyRewardRows) dailyReward_Day = 0;
    dailyReward_Check = 0;
    questInfo.clear();
    playtime = 0;
    playtimeClear.clear();
    ticket = 0;
}

std::string DescribeSkipped(const SkippedMember& s) {
    std::string line = "member '" + s.member + "' " + s.what;
    if (s.count > 1) line += " (and " + std::to_string(s.count - 1) + " more of '" + s.pattern + "')";
    return line;
}
