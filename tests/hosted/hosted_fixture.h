#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/dispatch/main_thread_queue.h"
#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/pg_connection.h"
#include "tests/platform/services_fixture.h"

namespace hosted_test {

constexpr const char* kPlayerPassword = "player-test-password";

// The throwaway server the CTest fixture started (tests/hosted/pg_server.sh): its operator URL.
inline std::string operatorUrl() {
    const char* dir = std::getenv("VELLUM_PG_DIR");
    if (!dir) return {};
    std::ifstream in(std::string(dir) + "/operator_url");
    std::string url;
    std::getline(in, url);
    return url;
}

// The same server with another database (the path part of the URL replaced).
inline std::string withDatabase(const std::string& url, const std::string& db) {
    return url.substr(0, url.rfind('/') + 1) + db;
}

// postgresql://user:password@host:port/db -> the same with another user and password.
inline std::string asUser(const std::string& url, const std::string& user, const std::string& password) {
    const std::size_t start = url.find("://") + 3;
    const std::size_t at = url.find('@', start);
    return url.substr(0, start) + user + ":" + password + url.substr(at);
}

// A database of its own for each test, laid out by `services init`, on the fixture's server.
struct TestDatabase {
    std::string operatorUrl;  // of this database
    std::string playerUrl;    // the same as vellumcairn_player

    static std::optional<TestDatabase> make(std::string& error) {
        const std::string server = hosted_test::operatorUrl();
        if (server.empty()) {
            error = "VELLUM_PG_DIR names no server (run through ctest)";
            return std::nullopt;
        }
        std::random_device rd;
        const std::string name = "t" + std::to_string(rd()) + std::to_string(rd());
        auto c = plat::pg::Connection::open(server, {}, error);
        if (!c) return std::nullopt;
        const plat::pg::Reply made = c->script("CREATE DATABASE " + name);
        if (!made.ok) {
            error = made.message;
            return std::nullopt;
        }
        TestDatabase db{withDatabase(server, name), ""};
        db.playerUrl = asUser(db.operatorUrl, "vellumcairn_player", kPlayerPassword);
        const plat::BackOfficeOutput init = plat::InitHostedServices(db.operatorUrl, kPlayerPassword, "1.0.0");
        if (init.exitCode != 0) {
            error = init.err;
            return std::nullopt;
        }
        return db;
    }
};

// Drains the queue, as frames would, until `done` or `limit` passes.
template <class Pred>
bool pumpUntil(eng::MainThreadQueue& queue, Pred done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        queue.drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A completion's answer and how often it came.
using services_test::Got;

// A server of one test's own, to stop and start again: laid out by init, with its operator's and
// its player's URLs.
struct OwnServer {
    std::string dir;
    std::string operatorUrl, playerUrl;
    explicit OwnServer(const std::string& name) {
        dir = (std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / ("pg-" + name)).string();
        EXPECT_EQ(run("start"), 0);
        std::ifstream in(dir + "/operator_url");
        std::getline(in, operatorUrl);
        playerUrl = asUser(operatorUrl, "vellumcairn_player", kPlayerPassword);
        const auto init = plat::InitHostedServices(operatorUrl, kPlayerPassword, "1.0.0");
        EXPECT_EQ(init.exitCode, 0) << init.err;
    }
    ~OwnServer() { run("stop"); }
    int run(const char* what) {
        return std::system(
            (std::string("sh ") + VELLUM_PG_SERVER_SCRIPT + " " + what + " '" + dir + "' >/dev/null").c_str());
    }
};

}  // namespace hosted_test
