#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class App;

// The game's texts by term key ("Category/term") in the current language. One term file per
// language, "<code>.json" (en.json, ko.json): a flat JSON object from term key to text, found through
// the asset roots under "i18n/" or in a folder given at construction. A file is read the first time
// its language is current.
//
// A key the current language lacks comes back as the key itself, logged once per language and key:
// a missing term is a content bug to see on screen, not a reason to stop. An unreadable or malformed
// term file is logged and counts as a language without terms. Main thread only.
class Localization {
public:
    static constexpr std::string_view kEnglish = "en";
    static constexpr std::string_view kKorean = "ko";

    // The settings-store key of the player's language choice ("en", "ko").
    static constexpr std::string_view kLanguageKey = "language";

    // Shipped files; the language stored under kLanguageKey in the App's settings store when it names
    // one we have texts for, else the system's.
    explicit Localization(App& app);
    explicit Localization(std::optional<std::filesystem::path> termFolder = std::nullopt);  // English

    // A language code the game has texts for ("en", "ko"; "ko_KR.UTF-8" reads as "ko"), or nothing.
    static std::optional<std::string> knownLanguage(std::string_view codeOrLocale);
    // The language of the system locale: the first set of LC_ALL, LC_MESSAGES, LANG; English when
    // none names a known language.
    static std::string systemLanguage();
    // A stored setting wins when it names a known language; otherwise the system's language.
    static std::string chooseLanguage(std::string_view setting);

    // Unknown codes fall back to English (and are logged), so the current language is always known.
    void setLanguage(std::string_view code);
    const std::string& language() const { return language_; }

    std::string translate(std::string_view key);
    bool has(std::string_view key);  // in the current language

private:
    using Terms = std::unordered_map<std::string, std::string>;
    const Terms& termsOf(const std::string& language);

    std::optional<std::filesystem::path> folder_;
    std::string language_{kEnglish};
    std::unordered_map<std::string, Terms> loaded_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace eng
