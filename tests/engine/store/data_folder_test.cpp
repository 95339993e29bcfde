/*
 * Checks that a data folder has one holder at a time and that what is created in it is private.
 * Each test works below a fresh temporary folder, takes the lock with DataFolderLock::acquire and
 * looks at its state, its message or the file modes on disk. The folder itself does not exist
 * beforehand, so acquire has to create it.
 */
#include "engine/store/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer, and templ
        // holds the real path afterwards.
        std::string templ = (fs::temp_directory_path() / "vellum-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
    }
    void TearDown() override { fs::remove_all(root); }
    static unsigned modeOf(const fs::path& p) {
        struct stat st {};
        // The mask drops the file type and keeps the permission and special bits. A failed stat
        // gives 0, which matches none of the expected modes.
        return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }
};

TEST_F(DataFolder, OneHolderAtATimeAndFreeOnceReleased) {
    const fs::path dir = root / "data";
    std::string error;
    eng::DataFolderLock first = eng::DataFolderLock::acquire(dir, &error);
    ASSERT_TRUE(first.held()) << error;

    // Asked for by the same process, so the lock has to exclude a second holder here too, not just
    // another process.
    eng::DataFolderLock second = eng::DataFolderLock::acquire(dir, &error);
    EXPECT_EQ(second.state(), eng::DataFolderLock::State::Busy);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;

    eng::DataFolderLock moved = std::move(first);  // a move hands the lock over, never drops it
    EXPECT_EQ(eng::DataFolderLock::acquire(dir).state(), eng::DataFolderLock::State::Busy);
    // Frees the folder while both lock objects are still in scope, so the next acquire does not
    // depend on a destructor.
    moved.release();
    EXPECT_TRUE(eng::DataFolderLock::acquire(dir).held());
}

// The kernel ends the lock with the process: a copy killed outright leaves the folder free.
TEST_F(DataFolder, AKilledHolderLeavesTheFolderFree) {
    const fs::path dir = root / "data";
    // The child reports through this pipe once it has tried the lock; without it the parent could
    // look too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::DataFolderLock lock = eng::DataFolderLock::acquire(dir);
        const char c = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        // The child must not return into the test runner. It waits here with the lock held until
        // the signal ends it, so no destructor runs.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // The parent has closed its own write end, so a child that dies early gives a read of 0 rather
    // than a wait without end.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(eng::DataFolderLock::acquire(dir).state(), eng::DataFolderLock::State::Busy);
    ::kill(child, SIGKILL);
    // kill only sends the signal. Waiting for the child makes sure it has ended before the folder
    // is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(eng::DataFolderLock::acquire(dir).held());
}

TEST_F(DataFolder, AFileThatCannotBeOpenedIsAFailureNotBusy) {
    const fs::path dir = root / "data";
    fs::create_directories(dir / eng::DataFolderLock::kFileName);  // a folder where the file should be
    std::string error;
    EXPECT_EQ(eng::DataFolderLock::acquire(dir, &error).state(), eng::DataFolderLock::State::Failed);
    EXPECT_NE(error.find("lock"), std::string::npos) << error;
}

// Under umask 000 too: the folder and everything the stores create in it are the player's alone.
TEST_F(DataFolder, FoldersAndFilesArePrivateWhateverTheUmask) {
    // With an empty mask the modes on disk are just those the code asked for, so a file created as
    // 0666 would show as 0666.
    const mode_t old = ::umask(0);
    const fs::path dir = root / "share" / "vellumcairn";
    const eng::DataFolderLock lock = eng::DataFolderLock::acquire(dir);
    std::string error;
    auto store = eng::SqliteStore::open(dir / "settings.db", error);
    ASSERT_TRUE(store) << error;
    store->setString("data", std::string(5000, 'x'));
    ASSERT_TRUE(store->save());
    ::umask(old);

    EXPECT_EQ(modeOf(root / "share"), 0700u);
    EXPECT_EQ(modeOf(dir), 0700u);
    // The store is still open here; SQLite removes the write-ahead log when the last connection
    // closes.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(modeOf(e.path()), 0600u) << e.path();
    }
    EXPECT_GE(files, 3);  // the lock, the store and its write-ahead log

    // An existing folder and file keep the modes their owner gave them.
    fs::permissions(dir / "settings.db", fs::perms(0640));
    EXPECT_TRUE(eng::preparePrivateFile(dir / "settings.db"));
    EXPECT_EQ(modeOf(dir / "settings.db"), 0640u);
}

}  // namespace
