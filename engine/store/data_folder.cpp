/*
 * Makes the data folder and its files with owner-only modes, and guards the folder with a
 * non-blocking flock on a file inside it. acquire() first makes sure the folder exists, then opens
 * and locks the file, and hands the descriptor to the returned object. From then on that
 * descriptor is the lock: moving the object passes it on, and release() or the destructor closes
 * it.
 */
#include "engine/store/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

namespace {

void setError(std::string* error, const std::string& what, const std::filesystem::path& p, int err) {
    if (error) *error = what + " " + p.string() + ": " + std::strerror(err);
}

}  // namespace

bool makePrivateFolder(const std::filesystem::path& dir, std::string* error) {
    if (dir.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // Parents come first, as mkdir makes one level only: with just /x there, /x/a/b makes /x/a,
    // then /x/a/b. The recursion ends at an existing folder, an empty path or a root, which is its
    // own parent.
    if (dir.has_parent_path() && dir.parent_path() != dir && !makePrivateFolder(dir.parent_path(), error)) return false;
    if (::mkdir(dir.c_str(), 0700) != 0) {
        // Another process may have made the folder since the check above; that counts as success,
        // but a plain file of this name does not.
        if (errno == EEXIST && std::filesystem::is_directory(dir, ec)) return true;
        setError(error, "cannot create the folder", dir, errno);
        return false;
    }
    // mkdir takes the umask off; a umask that removes the owner's own bits must not lock them out.
    ::chmod(dir.c_str(), 0700);
    return true;
}

bool preparePrivateFile(const std::filesystem::path& file, std::string* error) {
    if (file.has_parent_path() && !makePrivateFolder(file.parent_path(), error)) return false;
    // O_EXCL joins the existence test and the creation in one step, so EEXIST means the file was
    // already there and its mode stays untouched.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        setError(error, "cannot create", file, errno);
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

DataFolderLock DataFolderLock::acquire(const std::filesystem::path& dir, std::string* error) {
    DataFolderLock lock;
    if (!makePrivateFolder(dir, error)) return lock;
    const std::filesystem::path file = dir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, "cannot open the lock file", file, errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lock.state_ = State::Busy;
            if (error) *error = alreadyRunningMessage(dir);
        } else {
            setError(error, "cannot lock", file, err);
        }
        return lock;
    }
    ::fchmod(fd, 0600);
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Failed)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Gives up the lock held so far before taking over the other; without the self check, this
        // would drop the very lock being assigned.
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Failed);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor ends the lock
    fd_ = -1;
    state_ = State::Failed;
}

std::string alreadyRunningMessage(const std::filesystem::path& dir) {
    return "the game is already running on the data folder " + dir.string() +
           ": quit that copy first (nothing was changed)";
}

}  // namespace eng
