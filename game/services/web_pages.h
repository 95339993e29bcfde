#pragma once
#include <string>
#include <string_view>

namespace eng {
class App;
}

// The web pages the game opens: the terms and the privacy policy of the consent screen, and the
// store page of the update screen. The consent pages ship with the game (assets/web/); the store
// page is a setting.

// The terms and privacy pages for a language (a code as the localisation names it: "en", "ko", ...):
// Korean, Japanese and Chinese (Taiwan) have their own, every other language the English ones.
struct LegalPageNames {
    std::string_view terms;
    std::string_view privacy;
};
LegalPageNames LegalPages(std::string_view language);

// The address of a shipped page ("terms_eng.html"), a file of the game's assets under "web/", for
// the URL opener; empty (and named in the log) when the page is missing.
std::string ShippedPageUrl(std::string_view fileName);

// The settings-store key of the store page's address (http or https); without it the shipped page
// "store.html" stands in, as a desktop build has no store.
inline constexpr const char* kStorePageKey = "store_url";
std::string StorePageUrl(eng::App& app);
