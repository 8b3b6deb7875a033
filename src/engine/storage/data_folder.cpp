#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLockFileName = "instance.lock";

std::optional<fs::path> AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // Relative values are invalid by the base-directory rules and are ignored.
  if (value == nullptr || *value != '/') return std::nullopt;
  return fs::path(value);
}

fs::path HomeFolder() {
  if (auto home = AbsoluteEnvironmentPath("HOME")) return *home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return fs::current_path();
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// Both paths are resolved through symbolic links, so that two names for one place are seen as one.
std::optional<std::string> OverlapWithPackaged(const fs::path& data) {
  std::error_code ignored;
  const fs::path packaged = fs::weakly_canonical(PackagedContentFolder(), ignored);
  if (packaged.empty()) return std::nullopt;
  if (!IsWithin(data, packaged) && !IsWithin(packaged, data)) return std::nullopt;
  return "The data folder " + data.string() + " overlaps the game's packaged content in " + packaged.string() +
         "; choose another folder with --data.";
}

std::string HolderDescription(int fd) {
  char buffer[32] = {};
  const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
  const std::string pid = got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
  return pid.empty() ? "another copy of the game" : "another copy of the game (process " + pid + ")";
}

// Records who holds the folder, for the message a second copy shows.
void WriteHolder(int fd) {
  const std::string pid = std::to_string(::getpid());
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only a courtesy for the message of a refused second copy; the lock itself holds.
  }
}

// A folder we may not write to still gets locked through an existing lock file; without one, nothing can be written
// there by any copy, so going on unlocked is harmless.
int OpenLockFile(const fs::path& lock_path) {
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
  return ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Gives the descriptor that holds the lock, -1 when the folder cannot be locked but may be used, or nothing when
// refused.
std::optional<int> TakeLock(const fs::path& folder, std::string* error) {
  const int fd = OpenLockFile(folder / kLockFileName);
  if (fd < 0) {
    Log(LogSeverity::Warning, "The data folder " + folder.string() + " cannot be locked (" + std::strerror(errno) +
                                  "); nothing will be saved there.");
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    *error = reason == EWOULDBLOCK
                 ? "The data folder " + folder.string() + " is in use by " + HolderDescription(fd) +
                       "; close it first, or start this one with --data on another folder."
                 : "Cannot lock the data folder " + folder.string() + ": " + std::strerror(reason) + ".";
    ::close(fd);
    return std::nullopt;
  }
  WriteHolder(fd);
  return fd;
}

}  // namespace

fs::path DataFolder::DefaultPath() {
  if (auto data_home = AbsoluteEnvironmentPath("XDG_DATA_HOME")) return *data_home / "tessarel";
  return HomeFolder() / ".local" / "share" / "tessarel";
}

// The overlap check comes before anything is made, so that a refused path leaves the packaged tree untouched.
std::optional<DataFolder> DataFolder::Open(const fs::path& path, std::string* error) {
  const fs::path wanted = path.empty() ? DefaultPath() : path;
  std::error_code failure;
  const fs::path folder = fs::weakly_canonical(fs::absolute(wanted, failure), failure);
  if (failure) {
    *error = "Cannot use the data folder " + wanted.string() + ": " + failure.message() + ".";
    return std::nullopt;
  }
  if (auto overlap = OverlapWithPackaged(folder)) {
    *error = *overlap;
    return std::nullopt;
  }
  fs::create_directories(folder, failure);
  if (failure || !fs::is_directory(folder)) {
    *error = "Cannot make the data folder " + folder.string() + ": " +
             (failure ? failure.message() : std::string("it is not a folder")) + ".";
    return std::nullopt;
  }
  const std::optional<int> lock_fd = TakeLock(folder, error);
  if (!lock_fd) return std::nullopt;
  return DataFolder(folder, *lock_fd);
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_fd_(std::exchange(other.lock_fd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    if (lock_fd_ >= 0) ::close(lock_fd_);
    path_ = std::move(other.path_);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
  }
  return *this;
}

// Closing the descriptor releases the lock; the file stays, since removing it could race with a copy that is starting.
DataFolder::~DataFolder() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

fs::path PackagedContentFolder() { return TESSAREL_SOURCE_CONTENT_DIR; }

fs::path BuildFolder() { return TESSAREL_BUILD_DIR; }

}  // namespace tessarel
