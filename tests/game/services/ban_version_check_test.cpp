/*
 * Steps the version check and the ban check over scripted online services, then reads their flags,
 * their screens and whether they are retrying. The version tests write the store's document first,
 * put the services on the app, add the check and only then run frames. The outcome is one of
 * three: accepted, refused with the screen shown, or a failed read that is tried again. A separate
 * test covers how the local database gets its first store version, and the last one how the ban
 * check holds back until a user id exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_version_check.h"
#include "game/services/game_manager.h"
#include "platform/online_services.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"

namespace {

struct VersionCase {
    const char* name;
    const char* installed;
    const char* store;
    bool accepted;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// Parts are compared as numbers from the left, not as text: 1.0.9 against 1.0.10 comes down to 9
// against 10, so the build is refused. The first differing part decides whatever the lengths, so
// 1.1 beats 1.0.9. A missing part counts as zero, which makes 1.2 equal to 1.2.0.
const VersionCase kVersions[] = {
    {"Equal", "1.2.3", "1.2.3", true},
    {"PatchTenIsNewer", "1.0.9", "1.0.10", false},
    {"MinorBeatsALongerPatch", "1.1", "1.0.9", true},
    {"ShorterOlder", "1.0.9", "1.1", false},
    {"TenAfterNine", "1.10", "1.9", true},
    {"NineBeforeTen", "1.9", "1.10", false},
    {"NewerThanTheStore", "2.0.0", "1.99", true},
    {"TrailingZero", "1.2", "1.2.0", true},
};

// The version check alone, over scripted services with the store version in the document.
class VersionCheck : public ::testing::TestWithParam<VersionCase> {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    // Must stay declared after app: members are initialised in order of declaration, and this one
    // uses app's main thread queue.
    plat::ScriptedServices svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android);

    Firebase_VersionCheck& build(std::string_view installed) {
        app.setService(svc.services);
        auto& o = app.scene().spawn("Firebase_VersionCheck");
        o.add<eng::RectTransform>().stretch();
        o.add<eng::Canvas>();
        auto& check = o.add<Firebase_VersionCheck>();
        // Set before any frame runs, so the check compares the table's version and not the one it
        // would otherwise hold.
        check.installedVersion = std::string(installed);
        return check;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }
};

TEST_P(VersionCheck, AcceptsABuildAtLeastAsNewAsTheStoresElseShowsTheUpdateScreen) {
    const VersionCase& c = GetParam();
    ASSERT_TRUE(
        svc.db->writeDocument("version", "version", plat::Document().add("version_google", plat::textValue(c.store))));
    // IsCurrent can also give no answer at all, and an empty optional equals neither true nor
    // false, so each row demands a real verdict.
    EXPECT_EQ(Firebase_VersionCheck::IsCurrent(c.installed, c.store), std::optional<bool>(c.accepted));
    Firebase_VersionCheck& check = build(c.installed);
    frames(4);
    EXPECT_EQ(check.sw_firebase_VersionCheck, c.accepted);
    EXPECT_EQ(check.shown(), !c.accepted);
    // A refused build leaves the accepted version empty.
    EXPECT_EQ(check.acceptedVersion, c.accepted ? c.installed : "");
}
INSTANTIATE_TEST_SUITE_P(Table, VersionCheck, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnreadableVersion {
    const char* name;
    plat::Document document;
};
void PrintTo(const UnreadableVersion& c, std::ostream* os) { *os << c.name; }

// The services are created for Android, so only version_google counts and a document with just
// version_apple names no version. The field must also be text: the integer 2 and the value true
// are not converted, and "latest" is text but has no numbers to compare.
const UnreadableVersion kUnreadableVersions[] = {
    {"NoStoreVersionField", plat::Document().add("version_apple", plat::textValue("1.0"))},
    {"AnEmptyDocument", plat::Document()},
    {"AnInteger", plat::Document().add("version_google", plat::FieldValue(std::int64_t{2}))},
    {"ATruthValue", plat::Document().add("version_google", plat::FieldValue(true))},
    {"ATextThatIsNoVersion", plat::Document().add("version_google", plat::textValue("latest"))},
    {"AnEmptyText", plat::Document().add("version_google", plat::textValue(""))},
};

class VersionCheckDocument : public ::testing::TestWithParam<UnreadableVersion> {};

// A document that names no readable version says nothing about this build: a failed read, retried,
// never the update screen.
TEST_P(VersionCheckDocument, WithoutAReadableStoreVersionTheReadFailsAndIsRetried) {
    eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f}));
    auto svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android);
    ASSERT_TRUE(svc.db->writeDocument("version", "version", GetParam().document));
    app.setService(svc.services);
    auto& o = app.scene().spawn("Firebase_VersionCheck");
    o.add<eng::Canvas>();
    auto& check = o.add<Firebase_VersionCheck>();
    for (int i = 0; i < 4; ++i) app.step();
    // Neither accepted nor refused: an unreadable document must not lock the player out, nor let
    // the build through unchecked.
    EXPECT_FALSE(check.shown());
    EXPECT_FALSE(check.sw_firebase_VersionCheck);
    EXPECT_TRUE(check.retrying());

    // Once the document is mended, the retry finds the build current.
    ASSERT_TRUE(
        svc.db->writeDocument("version", "version", plat::Document().add("version_google", plat::textValue("0.1"))));
    // At 64 frames a second this is 4 seconds of game time, enough for the wait before the next
    // try to run out.
    for (int i = 0; i < 4 * 64; ++i) app.step();
    EXPECT_TRUE(check.sw_firebase_VersionCheck);
    EXPECT_FALSE(check.shown());
}
INSTANTIATE_TEST_SUITE_P(Table, VersionCheckDocument, ::testing::ValuesIn(kUnreadableVersions),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh local services file names this build as the store's version, once; an operator's stays.
TEST(LocalStoreVersion, IsSeededIntoAnEmptyDatabaseOnly) {
    eng::MainThreadQueue queue;
    // The lambda is there to give open a string for its failure reason. The reason is dropped, and
    // a failed open shows up as the null that the next assertion catches.
    auto db = std::shared_ptr<plat::ServicesDb>([] {
        std::string why;
        return plat::ServicesDb::open({}, why);
    }());
    ASSERT_TRUE(db);
    plat::BuildLocalServices(db, "", {.storeVersion = "1.4.0"}, queue);
    EXPECT_EQ(db->readDocument("version", "version")->data.text("version_google"), "1.4.0");
    ASSERT_TRUE(
        db->writeDocument("version", "version", plat::Document().add("version_google", plat::textValue("2.0"))));
    // The document already exists by now, so 1.5.0 is not written and 2.0 stays.
    plat::BuildLocalServices(db, "", {.storeVersion = "1.5.0"}, queue);
    EXPECT_EQ(db->readDocument("version", "version")->data.text("version_google"), "2.0");
}

// The ban check never asks for the document of nobody: it waits for the identity holder's user id.
TEST(BanCheck, WaitsForAUserIdBeforeItReads) {
    eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f}));
    auto svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android);
    app.setService(svc.services);
    auto& manager = app.scene().spawn("GameManager").add<GameManager>();
    auto& o = app.scene().spawn("Firebase_BannedCheck");
    o.add<eng::Canvas>();
    auto& check = o.add<Firebase_BannedCheck>();
    for (int i = 0; i < 20; ++i) app.step();
    // Waiting for the id is not a failure: no read goes out and no retry is under way.
    EXPECT_TRUE(svc.documents->cues.calls().empty());
    EXPECT_FALSE(check.sw_firebase_BannedCheck);
    EXPECT_FALSE(check.retrying());

    manager.uid = "player-7";
    for (int i = 0; i < 3; ++i) app.step();
    // The user id becomes the document's name. Three frames give exactly one call, so the check
    // does not read again on each frame.
    EXPECT_EQ(svc.documents->cues.calls(), std::vector<std::string>{"get banned/player-7"});
    // This test writes no document for player-7, and the check passes the player without one.
    EXPECT_TRUE(check.sw_firebase_BannedCheck);
    EXPECT_FALSE(check.shown());
}

}  // namespace
