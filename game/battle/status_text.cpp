/*
 * Formats a Database and a Status into two strings, names and values, whose lines pair up by
 * position, and hands them to two labels. BuildColumns does the formatting through the file-local
 * helpers and writes only to the two strings it is given. The remaining methods decide when that
 * happens, with the canvas's enabled flag as the one open-or-closed state. awake must run before
 * Open, because it finds the canvas and both handles that rebuild depends on.
 */
#include "game/battle/status_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"

namespace {

// Numbers read the same in every language: plain decimal ints, floats with at most seven
// significant digits and no trailing zeros.
void put(std::string& out, std::int64_t v) { fmt::format_to(std::back_inserter(out), "{}", v); }
void put(std::string& out, int v) { fmt::format_to(std::back_inserter(out), "{}", v); }
void put(std::string& out, float v) { fmt::format_to(std::back_inserter(out), "{:.7g}", v); }

// A float taken as the decimal number of its seven significant digits: mantissa × 10^exponent.
struct Decimal7 {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// Needs a finite value, since "inf" and "nan" have no 'e' to split at. 150.1 prints as
// "1.501000e+02", which gives mantissa 1501000 and exponent 2 - 6 = -4.
Decimal7 toDecimal7(float v) {
    // "d.dddddde±x": seven digits and the power of ten of the first one.
    const std::string s = fmt::format("{:.6e}", v);
    const std::size_t e = s.find('e');
    Decimal7 d;
    // The digit test skips the point and the minus sign; the sign is put back afterwards.
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') d.mantissa = d.mantissa * 10 + (s[i] - '0');
    if (s[0] == '-') d.mantissa = -d.mantissa;
    d.exponent = std::atoi(s.c_str() + e + 1) - 6;
    return d;
}

// a − b exactly, written without trailing zeros; false when it is not above 0 or does not fit.
// Subtracting the floats themselves would show the binary noise (150.1 − 0.1 = 150.00001).
bool positiveDifference(float a, float b, std::string& out) {
    // Must come before toDecimal7, which cannot parse infinities or NaN.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    Decimal7 x = toDecimal7(a), y = toDecimal7(b);
    // Zero prints with exponent 0, which becomes -6 here. Borrowing the other operand's exponent
    // keeps a zero from widening the gap: 1e31 - 0 would otherwise need 31 places and be refused.
    if (x.mantissa == 0) x.exponent = y.exponent;
    if (y.mantissa == 0) y.exponent = x.exponent;
    const int exp = std::min(x.exponent, y.exponent);
    // Seven digits shifted by up to 30 places still fit in 128 bits.
    if (x.exponent - exp > 30 || y.exponent - exp > 30) return false;
    // Both sides are brought to the smaller exponent, so the subtraction is between whole numbers.
    // For 150.1 - 0.1 the exponents are -4 and -7: 1501000000 - 1000000 = 1500000000 with scale 7,
    // which the trimming below turns into 150.
    __int128 mx = x.mantissa, my = y.mantissa;
    for (int i = exp; i < x.exponent; ++i) mx *= 10;
    for (int i = exp; i < y.exponent; ++i) my *= 10;
    __int128 diff = mx - my;
    if (diff <= 0) return false;
    int scale = -exp;  // digits after the point
    // Stopping at scale 0 protects the zeros of the whole part: 150 must not shrink to 15.
    while (scale > 0 && diff % 10 == 0) {
        diff /= 10;
        --scale;
    }
    std::string digits;
    for (__int128 v = diff; v > 0; v /= 10) digits.insert(digits.begin(), char('0' + int(v % 10)));
    // A negative scale means the digits stand for a multiple of a power of ten. 2e7 - 0 arrives as
    // 2000000 with scale -1 and gets one more zero.
    for (; scale < 0; ++scale) digits += '0';
    if (scale > 0) {
        // Pads so that at least one digit stands before the point: 5 with scale 2 becomes "005",
        // then "0.05".
        if (int(digits.size()) <= scale) digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    // The only write to the caller's string, so a false return leaves it untouched.
    out += digits;
    return true;
}

// Appends after a leading space and always closes the colour, so tags can follow one another. The
// percent sign is fixed, also for the "x" sign: 1.5 in blue reads " <color=#448aff>x1.5%</color>".
void tag(std::string& out, const char* open, const char* sign, float v) {
    out += ' ';
    out += open;
    out += sign;
    put(out, v);
    out += "%</color>";
}

constexpr const char* kPurple = "<color=#9b5cf9>";
constexpr const char* kBlue = "<color=#448aff>";
constexpr const char* kGold = "<color=#ff9f1c>";

// P and S: the prestige percentage and the equipment-and-card multiplier, each shown only when set.
void stageTags(std::string& out, float first, float second) {
    if (first > 0) tag(out, kPurple, "+", first);
    if (second > 0) tag(out, kBlue, "x", second);
}
void statPenalty(std::string& out, const Status& s) {
    if (s.stat_PenaltyStat > 0) tag(out, "<color=orange>", "-", s.stat_PenaltyStat);
}
void speedPenalty(std::string& out, const Status& s) {
    if (s.stat_PenaltySpeed > 0) tag(out, "<color=red>", "-", s.stat_PenaltySpeed);
}

// Keeps the two columns in step: starting a line adds the break to both strings at once. Names and
// values must be two different strings.
class Columns {
public:
    Columns(std::string& names, std::string& values) : names_(names), values_(values) {
        names_.clear();
        values_.clear();
    }
    // Starts a line whose name is a term key.
    std::string& term(std::string_view key) { return line(TranslateTerm(key)); }
    // The returned reference is the whole values column, not one line of it, so a caller must
    // finish appending its value before starting the next line.
    std::string& line(std::string_view name) {
        // The break goes before every line but the first, so neither column ends in an empty line.
        if (!first_) {
            names_ += '\n';
            values_ += '\n';
        }
        first_ = false;
        names_ += name;
        return values_;
    }

private:
    std::string& names_;
    std::string& values_;
    bool first_ = true;
};

}  // namespace

void StatusText::BuildColumns(const Database& db, const Status& s, std::string& names, std::string& values) {
    Columns c(names, values);
    put(c.line(LocalizedTerms::Stage::stage()), db.stage);
    put(c.line(LocalizedTerms::Stage::stage_Max()), db.stageMax);
    put(c.line(LocalizedTerms::Stage::stage_Max_Prestige()), s.stat_StageMax);
    // An empty name with no value appended leaves a blank line in both columns, which keeps the
    // rows below aligned.
    c.line("");
    std::string& lv = c.line("Lv");
    lv += kGold;
    put(lv, s.stat_Lv);
    lv += "</color>";
    put(c.line("EXP"), db.stat_Exp);
    c.line("");

    // `percent` affects only the base value. With value 1200, first 15 and second 0 the line reads
    // "1200 <color=#9b5cf9>+15%</color>".
    auto twoStage = [&](std::string_view key, int value, float first, float second, bool percent) {
        std::string& v = c.term(key);
        put(v, value);
        if (percent) v += '%';
        stageTags(v, first, second);
    };
    twoStage("ItemInfo/option_Consume_Attack", s.stat_Attack, s.attack_Multiple, s.attack_Multiple_2, false);
    twoStage("ItemInfo/option_Consume_Defense", s.stat_Defense, s.defense_Multiple, s.defense_Multiple_2, false);
    twoStage("ItemInfo/option_Consume_HitRate", s.stat_HitRate, s.hitRate_Multiple, s.hitRate_Multiple_2, false);
    twoStage("ItemInfo/option_Consume_HpMax", s.stat_HpMax, s.hpMax_Multiple, s.hpMax_Multiple_2, false);
    twoStage("ItemInfo/option_Consume_MpMax", s.stat_MpMax, s.mpMax_Multiple, s.mpMax_Multiple_2, false);
    {
        std::string& v = c.term("ItemInfo/option_Consume_CritRate");
        put(v, s.stat_CritRate);
        v += '%';
        statPenalty(v, s);
    }
    twoStage("ItemInfo/option_Consume_CritDamage", s.stat_CritDamage, s.critDamage_Multiple, s.critDamage_Multiple_2,
             true);
    twoStage("ItemInfo/option_Consume_Damage", s.stat_Damage, s.damage_Multiple, s.damage_Multiple_2, true);
    twoStage("ItemInfo/option_Consume_SkillDamage", s.stat_SkillDamage, s.skillDamage_Multiple,
             s.skillDamage_Multiple_2, true);
    twoStage("ItemInfo/option_Consume_NormalMonsterDamage", s.stat_NormalMonsterDamage, s.normalMonsterDamage_Multiple,
             s.normalMonsterDamage_Multiple_2, true);
    twoStage("ItemInfo/option_Consume_BossMonsterDamage", s.stat_BossMonsterDamage, s.bossMonsterDamage_Multiple,
             s.bossMonsterDamage_Multiple_2, true);
    twoStage("ItemInfo/option_Consume_IgnoreDef", s.stat_IgnoreDef, s.ignoreDef_Multiple, s.ignoreDef_Multiple_2,
             false);

    // All three speed lines carry the same penalty figure, while the value in front differs.
    auto speed = [&](std::string_view key, float value) {
        std::string& v = c.term(key);
        put(v, value);
        v += '%';
        speedPenalty(v, s);
    };
    speed("ItemInfo/option_Consume_AttackSpeed", s.stat_AttackSpeed);
    speed("ItemInfo/option_Consume_MoveSpeed", s.stat_MoveSpeed);
    speed("ItemInfo/option_Consume_BulletSpeed", s.stat_BulletSpeed);
    {
        std::string& v = c.term("ItemInfo/option_Consume_Avoid");
        put(v, s.stat_Avoid);
        v += '%';
        statPenalty(v, s);
    }
    {
        std::string& v = c.term("ItemInfo/option_Consume_Exp");
        put(v, s.stat_ExpRate);
        v += '%';
        if (s.exp_Multiple > 0) tag(v, kPurple, "+", s.exp_Multiple);
        statPenalty(v, s);
    }
    {
        std::string& v = c.term("ItemInfo/option_Consume_Drop");
        put(v, s.stat_Drop);
        v += '%';
        // Unlike the other tags this one has no test for zero, so it shows "+0%" too.
        tag(v, kGold, "+", s.stat_LvPer);
        // The drop bonus beyond the level's share, told apart from it in its own colour.
        std::string rest;
        // drop_Multiple includes the level's share, so that share is taken off first: 12.5 against
        // 10 adds a blue "+2.5%". When nothing is left over, the tag is omitted entirely.
        if (positiveDifference(s.drop_Multiple, s.stat_LvPer, rest)) {
            v += ' ';
            v += kBlue;
            v += '+';
            v += rest;
            v += "%</color>";
        }
        statPenalty(v, s);
    }
    twoStage("ItemInfo/option_Consume_SlowResist", s.stat_SlowResist, s.slowResist_Multiple, s.slowResist_Multiple_2,
             false);
    twoStage("ItemInfo/option_Consume_StageForce_1", s.stat_StageForce_1, s.stageForce_1_Multiple,
             s.stageForce_1_Multiple_2, false);
}

void StatusText::awake() {
    db_ = HandleOf(app().find<Database>());
    status_ = HandleOf(app().find<Status>());
    canvas_ = gameObject().get<eng::Canvas>();
    if (canvas_) canvas_->setEnabled(false);
}

void StatusText::update() {
    if (IsOpen()) rebuild();
}

void StatusText::Open() {
    if (canvas_) canvas_->setEnabled(true);
    // Taps land after this frame's updates; building now keeps the first frame shown current.
    rebuild();
}

void StatusText::Close() {
    if (canvas_) canvas_->setEnabled(false);
}

// Without a canvas the panel counts as closed, so update never builds anything.
bool StatusText::IsOpen() const { return canvas_ && canvas_->enabled(); }

void StatusText::rebuild() {
    const Database* db = db_.get();
    const Status* status = status_.get();
    // With either source gone, the labels keep their last text.
    if (!db || !status) return;
    BuildColumns(*db, *status, names_, values_);
    if (statName) statName->setText(names_);
    if (statValue) statValue->setText(values_);
}
