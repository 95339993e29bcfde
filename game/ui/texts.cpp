/*
 * Polls the game's data and writes it into one label. A coroutine started on enabling calls apply,
 * which picks the value by the object's name and formats it, with the two free functions where
 * grouping or a stage line is needed. Those two hold no state of their own.
 */
#include "game/ui/texts.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/dungeon_run.h"
#include "game/data/localized_terms.h"

// The last two digits decide: 150 gives 50 and 200 gives 0, both boss stages, while 149 gives 49.
// The dungeon line carries no number.
std::string stageLabelText(int stage, bool dungeonRunning) {
    if (dungeonRunning) return MenuTerms::menu_DungeonLine();
    const int m = stage % 100;
    return fmt::format("{} {}", m == 0 || m == 50 ? MenuTerms::menu_BossLine() : MenuTerms::menu_StageLine(), stage);
}

std::string groupThousands(std::int64_t value) {
    // Built from the unsigned magnitude: negating the smallest int64 would overflow.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? ~std::uint64_t(value) + 1 : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits left is a multiple of three: 1234567 gets one
        // before 2 and one before 5. Testing i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void Texts::awake() {
    label = gameObject().get<eng::Label>();
    db_ = HandleOf(Database::Instance());
    dungeon_ = HandleOf(Singleton<DungeonRun>::Instance());
}

// Deactivation stops the routine, so every activation starts it again: a label hidden with its
// panel must not freeze on the value it had when it was hidden.
void Texts::onEnable() { startRoutine(Refresh()); }

eng::Routine Texts::Refresh() {
    for (;;) {
        apply();
        co_await eng::waitRealSeconds(kRefreshSeconds);
    }
}

void Texts::apply() {
    if (!label) return;
    const std::string& name = gameObject().name();
    const Database* db = db_.get();
    if (!db) return;
    if (name == kStageName) {
        const DungeonRun* dungeon = dungeon_.get();
        // A null run counts as no dungeon.
        label->setText(stageLabelText(db->stage, dungeon && dungeon->dungeon_Start));
    } else if (name == kLevelName) {
        label->setText(fmt::format("Lv. {}", db->stat_Lv));
    } else if (name == kCashName) {
        label->setText(groupThousands(db->cash));
    } else if (name == kPrestigeName) {
        label->setText(groupThousands(db->prestige));
    }
}
