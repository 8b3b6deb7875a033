// Language files: UTF-8 text, one "key = text" entry a line, and their digests.
//
// Two readers exist, as two parts of the game read these files: the default one keeps a text as it stands after the
// separator; the localization package's one trims, drops trailing " // " comments and turns "\n" into line breaks.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessarel {

using Translations = std::map<std::string, std::string, std::less<>>;
/// Hears each line a reader could not use as it stands.
using LanguageFileWarning = std::function<void(const std::string& message)>;

/// The default reader. With i the position of the first "=": a line with i > 0 and more than one character after it
/// maps its first i - 1 characters to everything from i + 2 on (the characters just around "=" are dropped); a line
/// with i > 0 and at most one character after it gives "Empty translation: " + line; other lines are skipped. A key met
/// again gives "Repeated key: " + key and keeps its first text.
Translations ReadDefaultEntries(std::string_view text, const LanguageFileWarning& warn);

/// The package reader: lines split at carriage returns and line feeds, empty ones dropped; a line without " = " is
/// skipped; key and text are what stand before and after the first " = ", trimmed; a text is cut at its last " // " and
/// trimmed again; "\n" (backslash, n) becomes a line break. A key met again warns and keeps its first text.
Translations ReadPackageEntries(std::string_view text, const LanguageFileWarning& warn);

/// 32 lower-case hex digits of the MD5 of the file's bytes; empty when the file does not exist or cannot be read.
std::string FileDigest(const std::filesystem::path& path);

/// The whole file; none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

/// Replaces `path` with `bytes` as WriteFileAtomically does, so the file is either the old one or wholly the new one.
/// False (with `error` set) when that failed.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// True when `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace tessarel
