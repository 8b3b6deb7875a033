// Whole-file reading and crash-safe whole-file writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarel {

/// Replaces `path` with `bytes` so that, after a crash or kill at any moment, the file holds either its old or its new
/// contents in full. The bytes go to a temporary file in the same folder, which is synced and then renamed over `path`.
/// Returns false and sets `error` (when given) to a sentence naming the file and the reason; `path` is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Adds `bytes` to the end of `path`, which is made when missing: for a record that only grows, one line at a time.
/// Not synced. On failure (false, `error` set as above) the file may end in part of `bytes`, as after a disk that
/// filled up part way; its reader treats a last line without its end of line as never written.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Reads the whole file as bytes. Gives nothing when it is missing or cannot be read; `error` (when given) says why.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace tessarel
