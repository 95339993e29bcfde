#pragma once
#include <filesystem>
#include <string>

namespace eng {

// The player's data folder is theirs alone: made 0700 and its files 0600 whatever the umask, since
// it holds the saved game and the local accounts.

// Creates `dir` and any missing parents, each made 0700; folders already there are left as they are.
bool makePrivateFolder(const std::filesystem::path& dir, std::string* error = nullptr);
// Creates `file` as an empty 0600 file when it is missing (its folder with makePrivateFolder), so
// that whatever opens it next (SQLite, a log) finds the mode set; SQLite gives its journal files
// the mode of the database. An existing file is left as it is.
bool preparePrivateFile(const std::filesystem::path& file, std::string* error = nullptr);

// One running game per data folder. The lock is an advisory lock on the file "lock" in the folder,
// held open for the life of this object; the kernel releases it when the process ends in any way, so
// a killed game never leaves its folder locked. Move-only; not for sharing between threads.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "lock";
    enum class State { Held, Busy, Failed };

    // Takes the lock on `dir` without waiting (creating the folder and the file when missing). Busy:
    // another running program holds it; Failed: the file could not be opened or locked (`error`).
    static DataFolderLock acquire(const std::filesystem::path& dir, std::string* error = nullptr);

    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    void release();

private:
    int fd_ = -1;
    State state_ = State::Failed;
};

// The message for a folder that another copy of the game holds.
std::string alreadyRunningMessage(const std::filesystem::path& dir);

}  // namespace eng
