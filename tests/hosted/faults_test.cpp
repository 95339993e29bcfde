// The hosted services when the server is away, slow or refuses the login: every call still answers,
// on the main-thread queue, and the services find the server again once it is back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/hosted/hosted_services.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

using namespace std::chrono_literals;
using plat::Document;
using plat::ServiceError;
using Clock = std::chrono::steady_clock;
using hosted_test::Got;
using hosted_test::OwnServer;

// Every log line of the test, to look for secrets in.
struct LogCapture {
    std::mutex mutex;
    std::vector<std::string> lines;
    LogCapture() {
        eng::log::setSink([this](eng::log::Level, std::string_view category, std::string_view message) {
            std::lock_guard lock(mutex);
            lines.push_back(std::string(category) + ": " + std::string(message));
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    std::string all() {
        std::lock_guard lock(mutex);
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
};

class HostedFaults : public ::testing::Test {
protected:
    eng::MainThreadQueue queue;
    std::shared_ptr<plat::OnlineServices> services;

    void open(const std::string& url) { services = plat::OpenHostedServices({.url = url, .debugLog = true}, queue); }

    plat::Answer<plat::User> guest() {
        Got<plat::Answer<plat::User>> got;
        services->signIn->signInAnonymously(got.callback());
        EXPECT_TRUE(hosted_test::pumpUntil(
            queue, [&] { return got.calls > 0; }, 30s));
        return got.answer.value_or(plat::Answer<plat::User>{});
    }
    plat::Completion write(const std::string& uid, std::int64_t stage) {
        Got<plat::Completion> got;
        services->documents->set("rank", uid, Document().add("stage", stage), got.callback());
        EXPECT_TRUE(hosted_test::pumpUntil(
            queue, [&] { return got.calls > 0; }, 30s));
        return got.answer.value_or(plat::Completion::failure(ServiceError::Internal, "no answer"));
    }
    // Tries `call` until it succeeds, as the sign-in panel's retry button and the next refresh do.
    template <class F>
    bool succeedsWithin(std::chrono::seconds limit, F call) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (call().ok()) return true;
            std::this_thread::sleep_for(250ms);
        }
        return false;
    }
};

TEST_F(HostedFaults, AServerDownAtTheStartIsFoundOnceItIsBack) {
    OwnServer server("down-at-start");
    ASSERT_EQ(server.run("halt"), 0);
    open(server.playerUrl);
    auto first = guest();
    EXPECT_EQ(first.error, ServiceError::Unavailable);
    // Within the back-off, the next try fails at once rather than waiting.
    const auto before = Clock::now();
    EXPECT_EQ(guest().error, ServiceError::Unavailable);
    EXPECT_LT(Clock::now() - before, 1s);
    // Play Games signs in on the device all the same; its code comes with the sign-in once the
    // server is back, and the retry panel retries with what it kept.
    auto& pg = *services->playGames;
    pg.configure({.requestServerAuthCode = true});
    pg.activate();
    Got<plat::Completion> local;
    pg.signInLocal(local.callback());
    ASSERT_TRUE(hosted_test::pumpUntil(queue, [&] { return local.calls > 0; }));
    EXPECT_TRUE(local.answer->ok()) << local.answer->message;
    const plat::Credential kept{plat::Provider::PlayGames, pg.serverAuthCode()};
    auto signInWithKept = [&] {
        Got<plat::Answer<plat::User>> got;
        services->signIn->signInWithCredential(kept, got.callback());
        EXPECT_TRUE(hosted_test::pumpUntil(
            queue, [&] { return got.calls > 0; }, 30s));
        return got.answer.value_or(plat::Answer<plat::User>{});
    };
    EXPECT_EQ(signInWithKept().error, ServiceError::Unavailable);
    ASSERT_EQ(server.run("resume"), 0);
    EXPECT_TRUE(succeedsWithin(40s, signInWithKept));
    EXPECT_FALSE(services->signIn->currentUser()->anonymous);
    EXPECT_TRUE(guest().ok());
}

TEST_F(HostedFaults, AServerStoppedAndStartedMidPlayIsConnectedAgain) {
    OwnServer server("mid-play");
    open(server.playerUrl);
    const auto me = guest();
    ASSERT_TRUE(me.ok()) << me.message;
    ASSERT_TRUE(write(me.value.uid, 1).ok());
    ASSERT_EQ(server.run("halt"), 0);
    EXPECT_EQ(write(me.value.uid, 2).error, ServiceError::Unavailable);
    ASSERT_EQ(server.run("resume"), 0);
    EXPECT_TRUE(succeedsWithin(40s, [&] { return write(me.value.uid, 3); }));
}

TEST_F(HostedFaults, AStatementThatDoesNotReturnHitsTheTimeOutWhileFramesGoOn) {
    std::string error;
    auto db = hosted_test::TestDatabase::make(error);
    ASSERT_TRUE(db) << error;
    open(db->playerUrl);
    const auto me = guest();
    ASSERT_TRUE(me.ok()) << me.message;
    ASSERT_TRUE(write(me.value.uid, 1).ok());

    // The operator holds the player's row, so the player's next write waits on the lock.
    auto holder = plat::pg::Connection::open(db->operatorUrl, {}, error);
    ASSERT_TRUE(holder) << error;
    ASSERT_TRUE(holder->script("BEGIN; SELECT * FROM vellumcairn.documents FOR UPDATE").ok);

    Got<plat::Completion> got;
    const auto start = Clock::now();
    services->documents->set("rank", me.value.uid, Document().add("stage", std::int64_t(2)), got.callback());
    EXPECT_LT(Clock::now() - start, 100ms) << "the call waited on the server";
    Clock::duration longestFrame{};
    while (got.calls == 0 && Clock::now() - start < 30s) {
        const auto frame = Clock::now();
        queue.drain();
        longestFrame = std::max(longestFrame, Clock::now() - frame);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(got.answer);
    EXPECT_EQ(got.answer->error, ServiceError::Unavailable) << got.answer->message;
    EXPECT_GE(Clock::now() - start, 9s);
    EXPECT_LT(longestFrame, 100ms);
    ASSERT_TRUE(holder->script("ROLLBACK").ok);
    EXPECT_TRUE(write(me.value.uid, 3).ok());
}

TEST_F(HostedFaults, ABadPasswordOrAnAddressWithNoServerGivesOneClearMessageWithoutThePassword) {
    LogCapture log;
    const std::string server = hosted_test::operatorUrl();
    ASSERT_FALSE(server.empty());
    const std::string wrong = hosted_test::asUser(server, "vellumcairn_player", "not-the-password-4711");
    open(wrong);
    auto refused = guest();
    EXPECT_EQ(refused.error, ServiceError::Unavailable);
    EXPECT_NE(refused.message.find("postgresql://vellumcairn_player@127.0.0.1:"), std::string::npos) << refused.message;
    EXPECT_EQ(refused.message.find("not-the-password-4711"), std::string::npos);

    // Nothing listens on port 1.
    open("postgresql://vellumcairn_player:not-the-password-4711@127.0.0.1:1/none");
    auto nobody = guest();
    EXPECT_EQ(nobody.error, ServiceError::Unavailable);
    EXPECT_NE(nobody.message.find("postgresql://vellumcairn_player@127.0.0.1:1/none"), std::string::npos)
        << nobody.message;
    services.reset();
    const std::string lines = log.all();
    EXPECT_NE(lines.find("cannot be reached"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("not-the-password-4711"), std::string::npos) << lines;
}

TEST(HostedUrls, PasswordsAreLeftOutOfTheShownUrl) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://u:secret@h:5432/db", "postgresql://u@h:5432/db"},
        {"postgresql://u@h/db", "postgresql://u@h/db"},
        {"postgres://u:p%40ss@h/db?sslmode=require&password=x", "postgres://u@h/db?sslmode=require"},
        {"postgresql://h/db?password=x", "postgresql://h/db"},
        {"postgresql://u:pw@[::1]:5/db", "postgresql://u@[::1]:5/db"},
        {"host=h password=secret", "(not a URL)"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::pg::redactUrl(c.url), c.shown) << c.url;
    EXPECT_FALSE(plat::pg::checkUrl("host=h password=secret").empty());
    EXPECT_EQ(plat::pg::checkUrl("host=h password=secret").find("secret"), std::string::npos);
    EXPECT_TRUE(plat::pg::checkUrl("postgresql://h/db").empty());
}

}  // namespace
