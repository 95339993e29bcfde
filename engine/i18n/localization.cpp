/*
 * Picks a language and looks up texts by key in that language's term file. The choice runs from
 * the stored setting to the locale variables to English, and each candidate is reduced to a known
 * code first. Lookups go through termsOf, which parses a file on first need and keeps the result,
 * so later lookups and switching back to a language read nothing from disk.
 */
#include "engine/i18n/localization.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/core/app.h"
#include "engine/store/key_value_store.h"
#include "engine/core/log.h"

namespace eng {
namespace {
constexpr std::string_view kLog = "i18n";
}

Localization::Localization(App& app) : Localization(std::nullopt) {
    // Without a store the setting is empty, which is no known language, so the system's language
    // is used.
    const KeyValueStore* store = app.findService<KeyValueStore>();
    language_ = chooseLanguage(store ? store->getString(kLanguageKey) : std::string());
}

Localization::Localization(std::optional<std::filesystem::path> termFolder) : folder_(std::move(termFolder)) {}

std::optional<std::string> Localization::knownLanguage(std::string_view code) {
    // "ko", "ko_KR", "ko-KR", "ko_KR.UTF-8", "en_US@euro": the part before the region names the language.
    const auto end = code.find_first_of("_-.@");
    // Without a separator, end is npos and the whole code is taken. The match is exact and
    // case-sensitive: "en-GB" gives "en", while "EN" and "english" give nothing.
    const auto lang = code.substr(0, end);
    if (lang == kEnglish) return std::string(kEnglish);
    if (lang == kKorean) return std::string(kKorean);
    return std::nullopt;
}

std::string Localization::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset. With LC_ALL=C and LANG=ko_KR.UTF-8 the loop ends at
        // LC_ALL, and the result is English.
        if (!value || !*value) continue;
        // The first variable that is set decides, as for any program; "C" or a language without
        // texts gives English.
        return knownLanguage(value).value_or(std::string(kEnglish));
    }
    return std::string(kEnglish);
}

std::string Localization::chooseLanguage(std::string_view setting) {
    if (auto lang = knownLanguage(setting)) return *lang;
    return systemLanguage();
}

void Localization::setLanguage(std::string_view code) {
    if (auto lang = knownLanguage(code)) {
        // Stores the short code, not the argument, because termsOf builds the file name from it:
        // "ko-KR" becomes "ko". No file is read until a text is asked for.
        language_ = *lang;
        return;
    }
    log::warn(kLog, "no texts for language '{}', using English", code);
    language_ = std::string(kEnglish);
}

const Localization::Terms& Localization::termsOf(const std::string& language) {
    if (auto it = loaded_.find(language); it != loaded_.end()) return it->second;
    // The entry is made before the file is parsed, so a malformed file leaves an empty set that
    // later calls return without parsing or logging again.
    Terms& terms = loaded_[language];
    std::optional<std::filesystem::path> file;
    if (folder_) {
        file = *folder_ / (language + ".json");
    } else {
        file = findAssetFile("i18n/" + language, ".json");
    }
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        log::error(kLog, "no term file for language '{}'", language);
        return terms;
    }
    // With exceptions turned off, a syntax error yields a discarded value, tested below.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::error(kLog, "{}: not a JSON object of term texts", file->string());
        return terms;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) terms.emplace(key, value.get<std::string>());
        else log::warn(kLog, "{}: term '{}' is not a text, skipped", file->string(), key);
    }
    return terms;
}

std::string Localization::translate(std::string_view key) {
    const Terms& terms = termsOf(language_);
    if (auto it = terms.find(std::string(key)); it != terms.end()) return it->second;
    // Language codes hold no newline, so each pair of language and key gets its own entry, and a
    // key missing in both languages is logged once for each.
    std::string seen = language_ + '\n' + std::string(key);
    if (reportedMissing_.insert(std::move(seen)).second)
        log::warn(kLog, "term '{}' missing in language '{}'", key, language_);
    return std::string(key);
}

// Unlike translate, does not log a missing key, though it may load the term file. A term with an
// empty text counts as present.
bool Localization::has(std::string_view key) { return termsOf(language_).contains(std::string(key)); }

}  // namespace eng
