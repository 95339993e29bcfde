#include "game/battle/stage_effect.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"

namespace {

void appendSection(std::string& out, std::string_view effectKey, std::initializer_list<std::string_view> tipKeys) {
    // Sections after the first stand apart by an empty line.
    if (!out.empty()) out += "\n\n";
    out += TranslateTerm(effectKey);
    out += "\nTIP : ";
    bool first = true;
    for (std::string_view tip : tipKeys) {
        if (!first) out += ", ";
        out += TranslateTerm(tip);
        first = false;
    }
}

}  // namespace

std::string StageEffect::EffectText(int s) {
    std::string out;
    if (s >= kIgnoreDefStage) appendSection(out, "Stage/stage_Effect_IgnoreDef", {"ItemInfo/option_Consume_IgnoreDef"});
    if (s >= kSlowStage) appendSection(out, "Stage/stage_Effect_SlowResist", {"ItemInfo/option_Consume_SlowResist"});
    if (s >= kSlowStage)
        appendSection(out, "Stage/stage_Effect_stageForce_1", {"ItemInfo/option_Consume_StageForce_1"});
    // The speed penalty starts deeper than the stat penalty but is listed first.
    if (s >= kSpeedPenaltyStage)
        appendSection(out, "Stage/stage_Effect_SpeedPenalty",
                      {"ItemInfo/option_Consume_MoveSpeed", "ItemInfo/option_Consume_AttackSpeed",
                       "ItemInfo/option_Consume_BulletSpeed"});
    if (s >= kStatPenaltyStage)
        appendSection(out, "Stage/stage_Effect_StatPenalty",
                      {"ItemInfo/option_Consume_CritRate", "ItemInfo/option_Consume_Avoid",
                       "ItemInfo/option_Consume_Exp", "ItemInfo/option_Consume_Drop"});
    // Above stage 800 nothing applies yet: the panel says so instead of repeating its title alone.
    if (out.empty()) out = LocalizedTerms::Stage::stage_Effect_Text() + "\n" + TranslateTerm("Stage/stage_Effect_None");
    return out;
}

void StageEffect::awake() { db_ = HandleOf(app().find<Database>()); }

void StageEffect::update() { rebuild(); }

void StageEffect::Open() {
    gameObject().setActive(true);
    // The tap arrives after this frame's updates: build now so the panel never shows a stale text.
    rebuild();
}

void StageEffect::Close() { gameObject().setActive(false); }

void StageEffect::rebuild() {
    if (!effectsText) return;
    const Database* db = db_.get();
    if (!db) return;
    effectsText->setText(EffectText(db->stage));
}
