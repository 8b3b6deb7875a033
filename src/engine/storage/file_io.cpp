/*
 * Turns POSIX descriptor calls into whole-file operations that report failure through a return
 * value and an optional message. Both writers first ask WriteFaults whether this write is to fail,
 * using the bare file name, then send their bytes through one loop that copes with partial writes.
 * Replacement builds a hidden temporary file and renames it into place, while appending works on
 * the target itself. Messages are built from errno, so it has to survive from the failing call
 * until the message is made.
 */
#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/write_faults.h"

namespace tessarel {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    // Negative after a failed open or an earlier Close(), so no descriptor is closed twice.
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close, which can be the first sign of a full disk, is noticed.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool Fail(std::string* error, std::string text) {
  // Reads errno, so callers must come here before another call can change it; simulated faults set
  // it by hand.
  if (error) *error = std::move(text) + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write() may take fewer bytes than offered: if it takes 4 of 10, the loop goes round again
    // with the remaining 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename itself is only durable once the folder's entry list reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
  if (WriteFaults::SyncsSkipped()) return;
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  const WriteFault fault = WriteFaults::Next(path.filename().string());
  if (fault == WriteFault::Error) {
    errno = ENOSPC;
    return Fail(error, "Cannot write " + path.string());
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // mkostemp overwrites the six X's in place, so this string afterwards holds the real name that
  // rename and unlink need.
  std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return Fail(error, "Cannot write " + path.string());
  bool written = false;
  if (fault == WriteFault::Short) {
    (void)WriteAll(fd.get(), bytes.substr(0, bytes.size() / 2));
    errno = ENOSPC;
  } else {
    // The order matters: syncing before the rename keeps the new name from pointing at bytes not
    // yet on the disk.
    written = WriteAll(fd.get(), bytes) && (WriteFaults::SyncsSkipped() || ::fsync(fd.get()) == 0) && fd.Close();
  }
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // unlink may change errno, so the reason is kept across it.
    const int reason = errno;
    ::unlink(temporary.c_str());
    errno = reason;
    return Fail(error, "Cannot write " + path.string());
  }
  SyncFolder(folder);
  if (fault == WriteFault::Crash) WriteFaults::Crashed();
  return true;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  const WriteFault fault = WriteFaults::Next(path.filename().string());
  if (fault == WriteFault::Error) {
    errno = ENOSPC;
    return Fail(error, "Cannot write " + path.string());
  }
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Fail(error, "Cannot write " + path.string());
  if (fault == WriteFault::Short) {
    (void)WriteAll(fd.get(), bytes.substr(0, bytes.size() / 2));
    errno = ENOSPC;
    // Unlike in the atomic write, the half already appended stays in the file.
    return Fail(error, "Cannot write " + path.string());
  }
  if (!WriteAll(fd.get(), bytes) || !fd.Close()) return Fail(error, "Cannot write " + path.string());
  if (fault == WriteFault::Crash) WriteFaults::Crashed();
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    Fail(error, "Cannot read " + path.string());
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    // Zero means end of file, so an empty file gives an empty string, not nullopt.
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, "Cannot read " + path.string());
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace tessarel
