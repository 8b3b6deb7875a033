// Where the game keeps what it writes (the persistent folder) and where it finds what it ships (the packaged folder).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessarel {

/// The persistent data folder, held exclusively by this process for as long as the object lives.
///
/// Opening creates the folder when needed and takes a lock on a file inside it, so that a second copy of the game on
/// the same folder is refused instead of both writing the same files. The lock is the operating system's: it goes away
/// with the process however that ends, so a crash never leaves the folder blocked.
class DataFolder {
 public:
  /// The folder used when none is given: $XDG_DATA_HOME/tessarel, else ~/.local/share/tessarel.
  static std::filesystem::path DefaultPath();

  /// Opens `path` (or DefaultPath() when empty). On failure gives nothing and sets `error` to a sentence for the
  /// player: the folder cannot be made, another copy holds it, or it overlaps the packaged folder.
  static std::optional<DataFolder> Open(const std::filesystem::path& path, std::string* error);

  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

  /// The folder's absolute path.
  const std::filesystem::path& path() const { return path_; }

 private:
  DataFolder(std::filesystem::path path, int lock_fd) : path_(std::move(path)), lock_fd_(lock_fd) {}

  std::filesystem::path path_;
  int lock_fd_ = -1;
};

/// The content shipped with the game (templates, art, sounds, texts). Read only; never written by the game.
std::filesystem::path PackagedContentFolder();

/// The build tree, which holds the content made at build time (the unpacked stock pictures).
std::filesystem::path BuildFolder();

}  // namespace tessarel
