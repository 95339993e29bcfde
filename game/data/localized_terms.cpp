/*
 * Expands the two term lists into getter definitions and key tables, so both come from the same
 * entries. The getters go through TranslateTerm, while the TermKeys functions just build a key and
 * leave the lookup to the caller.
 */
#include "game/data/localized_terms.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/i18n/localization.h"

std::string TranslateTerm(std::string_view key) {
    eng::App* app = eng::App::current();
    // The localization service is reached through the App, so with none running the key stands in
    // for its text.
    if (!app) return std::string(key);
    return app->service<eng::Localization>().translate(key);
}

// Stringizing joins the two names around a slash: (Dungeon, ticket) defines
// LocalizedTerms::Dungeon::ticket(), which asks for "Dungeon/ticket".
#define VELLUM_TERM_DEFINE(category, term) \
    std::string LocalizedTerms::category::term() { return TranslateTerm(#category "/" #term); }
VELLUM_FIXED_TERMS(VELLUM_TERM_DEFINE)
#undef VELLUM_TERM_DEFINE

std::span<const std::string_view> LocalizedTerms::AllFixedKeys() {
#define VELLUM_TERM_KEY(category, term) std::string_view(#category "/" #term),
    // Static storage keeps the returned span valid after the call, and the array's length is
    // deduced from the list.
    static constexpr std::array kKeys{VELLUM_FIXED_TERMS(VELLUM_TERM_KEY)};
#undef VELLUM_TERM_KEY
    return kKeys;
}

#define VELLUM_MENU_TERM_DEFINE(term) \
    std::string MenuTerms::term() { return TranslateTerm("Menu/" #term); }
VELLUM_MENU_TERMS(VELLUM_MENU_TERM_DEFINE)
#undef VELLUM_MENU_TERM_DEFINE

std::span<const std::string_view> MenuTerms::AllKeys() {
#define VELLUM_MENU_TERM_KEY(term) std::string_view("Menu/" #term),
    static constexpr std::array kKeys{VELLUM_MENU_TERMS(VELLUM_MENU_TERM_KEY)};
#undef VELLUM_MENU_TERM_KEY
    return kKeys;
}

namespace TermKeys {
std::string itemName(int itemId) { return fmt::format("Item/item_{}_Name", itemId); }
std::string itemType(int kindNumber) { return fmt::format("ItemInfo/type_{}", kindNumber); }
std::string message(std::string_view messageKey) { return fmt::format("Message/message_{}", messageKey); }
std::string quest(int questId) { return fmt::format("Quest/quest_{}", questId); }
std::string tutorial(int step) { return fmt::format("Tutorial/tutorial_{}", step); }
std::string banned(std::string_view reason) { return fmt::format("Banned/banned_{}", reason); }
}  // namespace TermKeys
