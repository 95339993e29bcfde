/*
 * Chooses the page to open and turns its name into an address. Both the consent pages and the
 * store page's fallback go through ShippedPageUrl, which looks the file up among the assets.
 */
#include "game/services/web_pages.h"

#include <filesystem>

#include "engine/app/open_url.h"
#include "engine/assets/asset_paths.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

LegalPageNames LegalPages(std::string_view language) {
    // "ko", "ko_KR", "ja-JP", "zh_TW.UTF-8" ...: the language, then the region where it decides.
    auto is = [&](std::string_view code) {
        // The code must end there or meet a separator, so "kok" does not count as "ko".
        if (!language.starts_with(code)) return false;
        if (language.size() == code.size()) return true;
        const char next = language[code.size()];
        return next == '_' || next == '-' || next == '.';
    };
    if (is("ko")) return {"terms_kor.html", "privacy_kor.html"};
    if (is("ja")) return {"terms_jap.html", "privacy_jap.html"};
    // A plain "zh" or "zh_CN" matches none of these and gets the English pages.
    if (is("zh_TW") || is("zh-TW") || is("zh-Hant-TW")) return {"terms_zho.html", "privacy_zho.html"};
    return {"terms_eng.html", "privacy_eng.html"};
}

std::string ShippedPageUrl(std::string_view fileName) {
    std::string name(fileName);
    // The lookup takes the extension separately, so "store.html" and "store" find the same file.
    if (name.ends_with(".html")) name.resize(name.size() - 5);
    const auto file = eng::findAssetFile("web/" + name, ".html");
    if (!file) {
        eng::log::warnOnce("web/" + name, "web", "the page web/{}.html is not shipped", name);
        return {};
    }
    return eng::fileUrl(std::filesystem::absolute(*file));
}

std::string StorePageUrl(eng::App& app) {
    if (eng::KeyValueStore* store = app.findService<eng::KeyValueStore>()) {
        std::string url = store->getString(kStorePageKey);
        if (!url.empty()) return url;
    }
    return ShippedPageUrl("store.html");
}
