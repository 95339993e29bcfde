/*
 * Holds the start-up chain until consent is on record: a non-zero stored value raises `sw_legal`
 * at once, otherwise the canvas comes up and the flag waits for Agree(). The two link buttons work
 * alongside this, each with its own busy flag that a timed routine clears, so opening one page
 * does not block the other.
 */
#include "game/services/legal.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/services/startup_record.h"
#include "game/services/web_pages.h"
#include "platform/url_opener.h"

void Legal::awake() {
    consentCanvas = gameObject().get<eng::Canvas>();
    if (!consentCanvas)
        eng::log::warn("legal", "Legal on '{}' has no canvas: the consent screen cannot show", gameObject().name());
    // Hidden until start() has read the store, so a player who already agreed does not see it.
    if (consentCanvas) consentCanvas->setEnabled(false);
}

void Legal::start() {
    eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
    // Without a store the consent counts as not given, so the screen shows.
    if (store && store->getInt(kLegalKey, 0) != 0) {
        sw_legal = true;
        return;
    }
    if (consentCanvas) consentCanvas->setEnabled(true);
    app().service<StartUpRecord>().consentShown = true;
}

bool Legal::shown() const { return consentCanvas && consentCanvas->enabled(); }

void Legal::openPage(std::string_view fileName) {
    const std::string url = ShippedPageUrl(fileName);
    if (!url.empty()) plat::urlOpener(app()).open(url);
}

void Legal::Terms() {
    if (termsBusy) return;
    termsBusy = true;
    // The guard runs even when openPage() finds no URL, so that tap also blocks the button for 3
    // s.
    startRoutine(TermsReopenGuard());
    openPage(LegalPages(app().service<eng::Localization>().language()).terms);
}

void Legal::Privacy() {
    if (privacyBusy) return;
    privacyBusy = true;
    startRoutine(PrivacyReopenGuard());
    openPage(LegalPages(app().service<eng::Localization>().language()).privacy);
}

eng::Routine Legal::TermsReopenGuard() {
    co_await eng::waitSeconds(kReopenSeconds);
    termsBusy = false;
}

eng::Routine Legal::PrivacyReopenGuard() {
    co_await eng::waitSeconds(kReopenSeconds);
    privacyBusy = false;
}

void Legal::Agree() {
    if (eng::KeyValueStore* store = app().findService<eng::KeyValueStore>()) {
        // Saved at once, before the flag lets the chain go on.
        store->setInt(kLegalKey, 1);
        store->save();
    } else {
        eng::log::warnOnce("legal/no-store", "legal", "no settings store: the consent is not kept for the next start");
    }
    if (consentCanvas) consentCanvas->setEnabled(false);
    sw_legal = true;
}
