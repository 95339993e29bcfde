// The program itself, started as a script would start it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

ProgramRun runProgram(const std::string& args) {
    const fs::path program = fs::path(VELLUM_BINARY_DIR) / "vellumcairn";
    EXPECT_TRUE(fs::exists(program)) << program << " is built with the tests";
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program.string() + "' " + args + " 2>&1";
    ProgramRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class HeadlessRun : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vellum-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Another program holds the settings file's write lock for the whole run: the game reads it, plays,
// and every save it tries is refused. A run that kept nothing must not look like a success.
TEST_F(HeadlessRun, NoSaveReachingTheStoreFailsTheRunAndSaysSo) {
    {
        std::string error;
        auto store = eng::SqliteStore::open(dir / "settings.db", error);
        ASSERT_TRUE(store) << error;
        store->setInt("bgm", 5);
        ASSERT_TRUE(store->save());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const ProgramRun locked = runProgram("--headless --frames 30 --seed 1 --data-dir '" + dir.string() + "'");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(locked.exitCode, 1) << locked.out;
    EXPECT_NE(locked.out.find("saves written: 0\n"), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find("saves failed: "), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find("no save reached the store"), std::string::npos) << locked.out;

    // The same folder once the lock is gone: saves land and the run succeeds.
    const ProgramRun unlocked = runProgram("--headless --frames 30 --seed 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(unlocked.exitCode, 0) << unlocked.out;
    EXPECT_EQ(unlocked.out.find("saves failed"), std::string::npos) << unlocked.out;
}

}  // namespace
