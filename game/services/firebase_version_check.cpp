/*
 * Compares the installed version with the one in the store document, then completes the step or
 * shows the update screen. CheckVersion() starts the read, OnVersionRead() turns a readable answer
 * into acceptedVersion and checkDone, and update() acts on that pair. An answer without a readable
 * version goes to failed(), which schedules a retry as long as no read has been answered.
 */
#include "game/services/firebase_version_check.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/localized_terms.h"
#include "game/services/app_version.h"
#include "game/services/development_editor.h"
#include "game/services/time_server.h"
#include "game/services/web_pages.h"
#include "platform/online_services.h"
#include "platform/url_opener.h"
#include "platform/version_text.h"

void Firebase_VersionCheck::awake() {
    updateCanvas = gameObject().get<eng::Canvas>();
    if (!updateCanvas)
        eng::log::warn("services", "Firebase_VersionCheck on '{}' has no canvas to show", gameObject().name());
    if (updateCanvas) updateCanvas->setEnabled(false);
    // A version set beforehand is kept; only an empty one is filled in from the application.
    if (installedVersion.empty()) installedVersion = std::string(ApplicationVersion());
}

std::optional<bool> Firebase_VersionCheck::IsCurrent(std::string_view installed, std::string_view store) {
    const auto mine = plat::ParseVersion(installed);
    const auto theirs = plat::ParseVersion(store);
    // No result is different from false: an unreadable version must not pass for an outdated
    // build.
    if (!mine || !theirs) return std::nullopt;
    // Installed 1.3.0 against store 1.2.0 gives true, and so do equal versions; 1.2.0 against
    // 1.3.0 gives false.
    return plat::CompareVersions(*mine, *theirs) >= 0;
}

bool Firebase_VersionCheck::shown() const { return updateCanvas && updateCanvas->enabled(); }

void Firebase_VersionCheck::CheckVersion() {
    // Emptied before each check, because update() reads an empty acceptedVersion together with
    // checkDone as "an update is needed".
    acceptedVersion.clear();
    if (InDevelopmentEditor(app())) {
        acceptedVersion = installedVersion;
        checkDone = true;
        return;
    }
    plat::OnlineServices* s = app().findService<plat::OnlineServices>();
    if (!s || !s->documents) {
        failed("no document database installed");
        return;
    }
    s->documents->get(kCollection, kDocument,
                      [self = handleAs<Firebase_VersionCheck>()](const plat::Answer<plat::DocumentSnapshot>& r) {
                          if (Firebase_VersionCheck* me = self.get()) me->OnVersionRead(r);
                      });
}

void Firebase_VersionCheck::OnVersionRead(const plat::Answer<plat::DocumentSnapshot>& result) {
    // Each failure returns before checkDone is set, so an unreadable answer neither completes the
    // step nor shows the update screen.
    if (!result.ok()) return failed(result.message);
    if (!result.value.exists) return failed("there is no version document");
    // A document that names no readable version says nothing about this build: an update screen on
    // its word would stop every player until someone mends the document.
    const plat::FieldValue* value = result.value.data.find(kField);
    if (!value) return failed("the version document has no version_google");
    const auto* text = std::get_if<std::string>(value);
    // Empty both when the field is not text and when the text does not parse; the message below
    // tells the two apart.
    const std::optional<bool> current = text ? IsCurrent(installedVersion, *text) : std::nullopt;
    if (!current)
        return failed(text ? "the store version is not a version: '" + *text + "'" : "the store version is not a text");
    // An outdated build leaves acceptedVersion empty, yet the read still counts as answered below
    // and ends the retries.
    if (*current) acceptedVersion = installedVersion;
    retry_.Succeeded();
    showRetry(false);
    answered_ = true;
    checkDone = true;
}

void Firebase_VersionCheck::failed(std::string_view why) {
    eng::log::warn("services", "the version check could not read the store version: {}", why);
    if (answered_) return;  // an hourly re-read: the next hour asks again
    retry_.Failed(time().unscaledTime);
    showRetry(true);
}

void Firebase_VersionCheck::showRetry(bool on) {
    // The label belongs to the title scene, so the handle can give null; the retry itself goes on
    // without the notice.
    eng::Label* label = retryText.get();
    if (!label) return;
    label->gameObject().setActive(on);
    if (on)
        label->setText(RetryNotice(TranslateTerm("Version/version_Retry"), retry_.SecondsLeft(time().unscaledTime)));
}

void Firebase_VersionCheck::UpdateLink() {
    const std::string url = StorePageUrl(app());
    // With no store page address the button does nothing.
    if (!url.empty()) plat::urlOpener(app()).open(url);
}

void Firebase_VersionCheck::update() {
    if (!answered_ && retry_.Waiting()) {
        if (retry_.TakeDue(time().unscaledTime)) {
            showRetry(false);
            CheckVersion();
        } else {
            showRetry(true);  // the countdown
        }
    }
    // Runs the whole check again, so a newer store version found during play also brings up the
    // update screen.
    if (const TimeServer* clock = app().find<TimeServer>(); clock && recheck.Due(clock->ServerTime())) CheckVersion();

    if (checkDone) {
        checkDone = false;
        if (acceptedVersion.empty()) {
            if (updateCanvas) updateCanvas->setEnabled(true);
        } else {
            // Stays raised once set: a later check that finds a newer version only shows the
            // canvas.
            sw_firebase_VersionCheck = true;
        }
    }
}
