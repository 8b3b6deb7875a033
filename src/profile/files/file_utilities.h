// File operations on the persistent folder: the legacy profile files, copies, digests and small text helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/routine.h"

namespace tessarel {

struct Image;

/// A picture read from the persistent folder, shown whole with its pivot at its centre. The caller owns it.
struct CachedSprite {
  std::shared_ptr<const Image> texture;
  glm::vec2 pivot{0.5f, 0.5f};
};

/// Relative paths are taken inside the persistent folder (AppStorage). A relative path may not climb out of it: one
/// with a ".." part is refused, and a leading "/" does not replace the folder. Main thread only.
class FileUtilities {
 public:
  /// The persistent folder joined with `relativeFilePath`; nothing when the path is refused.
  static std::optional<std::filesystem::path> GetWritablePath(std::string_view relativeFilePath);

  /// All bytes of the file; nothing for an empty path, a refused one, or no file.
  static std::optional<std::string> LoadFile(std::string_view filePath, bool isAbsolutePath);
  /// The whole text (a UTF-8 byte-order mark dropped); empty when there is no file; nothing for an empty path.
  static std::optional<std::string> LoadFileContent(std::string_view filePath, bool isAbsolutePath);
  static bool IsFileExist(std::string_view filePath, bool isAbsolutePath);
  /// Writes the bytes over the file, making its folder; the absolute path, or nothing for an empty or refused path
  /// or a failed write (logged).
  static std::optional<std::string> SaveFile(std::string_view bytes, std::string_view filePath, bool isAbsolutePath);
  /// A file that does not exist is no error; a failure is logged.
  static void DeleteFile(std::string_view filePath, bool isAbsolutePath);
  static void Mkdir(std::string_view folder);

  /// The serialised-text form: a binary serialization stream holding one text (header record, string record with a
  /// length of 7-bit groups, end record).
  static std::string SerializeText(std::string_view text);
  /// The text of a serialised-text stream; nothing for anything else.
  static std::optional<std::string> DeserializeText(std::string_view bytes);

  /// Writes `fileContent` as a serialised text to the persistent file `fileName`. False when it was not written.
  static bool SerializeObjectToFile(std::string_view fileContent, std::string_view fileName);
  /// The text the persistent file `fileName` holds; nothing when there is no such file or it holds no serialised
  /// text (that one logged).
  static std::optional<std::string> DeserializeObjectFromFile(std::string_view fileName);

  /// The JSON `text` read into a new T (a record with a static FromJson); nothing for text that is not one. An empty
  /// text is warned about and gives nothing.
  template <class T>
  static std::optional<T> DeserializeObjectFromText(std::string_view text) {
    if (text.empty()) {
      WarnEmptyText();
      return std::nullopt;
    }
    return T::FromJson(text);
  }

  /// Stores the packaged file `fileName` as a serialised text of the same name; False when it could not be read or
  /// written.
  static bool ReadAndWriteFile2(std::string_view fileName);
  static bool WriteTxtFile(std::string_view fileName) { return ReadAndWriteFile2(fileName); }
  /// The same with only the part from the first "{" up to, without, the last character. A text without "{" is an
  /// error: logged, nothing written.
  static bool ReadAndWriteFile(std::string_view fileName);

  /// Copies the file `from` over the persistent file `to` and returns the (possibly renamed) `to`. With
  /// `generateRandomName` the name gets 32 random hexadecimal digits before its extension (photo.png ->
  /// photo<digits>.png; a name without one just gets the digits). An empty `from` is returned unchanged.
  static std::string CopyFile(std::string_view from, std::string_view to, bool generateRandomName);
  /// Copies the packaged file `from` (relative to the packaged content) over the persistent file `to`, renaming as
  /// CopyFile does, and returns `to`. A failure is logged.
  static std::string CopyFileFromStreamingAsset(std::string_view from, std::string_view to, bool generateRandomName);
  /// The same, never renaming.
  static std::string CopyFileFromStreamingAssetAndroid(std::string_view from, std::string_view to,
                                                       bool generateRandomName);
  /// Copies subfolders, then files except ".meta" ones, overwriting.
  static void CopyFilesRecursively(const std::filesystem::path& source, const std::filesystem::path& target);
  /// Copies every file of `source` (not its subfolders, not ".meta" files) into `target`, one after the other, off
  /// the main thread. Once all are copied, `progressCallback(100)` runs once on the main thread and then the future
  /// completes; a failed copy ends the future with its error instead (no callback). The main thread must keep running
  /// frames for the future to complete, so it never waits on it.
  static std::future<void> CopyFiles(const std::filesystem::path& source, const std::filesystem::path& target,
                                     std::function<void(int)> progressCallback);

  /// MD5 of the persistent file's bytes, 32 lower-case hex digits; empty when there is no file.
  static std::string Md5(std::string_view path);
  /// MD5 of the text's bytes, 32 upper-case hex digits.
  static std::string CreateMD5(std::string_view input);

  /// The PNG or JPEG picture in the persistent file `url` (one leading "/" dropped) as a sprite over the whole picture.
  /// The picture keeps its own size whatever size is asked. Nothing for an empty url, a missing file (logged as
  /// "Image URL: " + url) or one that does not decode (logged).
  static std::optional<CachedSprite> GetCacheSprite(std::string_view url, int textureWidth, int textureHeight);
  /// The same picture without the sprite; the url is taken as it stands.
  static std::shared_ptr<const Image> GetTexture(std::string_view url);
  /// Reads the persistent file `url` as a picture on a later frame and hands it to `receiver`; a file that cannot be
  /// read or decoded is logged and `receiver` is not called.
  static Routine LoadLocalTexture(std::string url, std::function<void(std::shared_ptr<const Image>)> receiver);

  /// Runs of NUL and "/" become "_", as does a final run of dots (with such characters before it); then accents are
  /// stripped.
  static std::string SanitizeFileName(std::string_view fileName);
  /// Pretty-prints compact JSON with two blanks per level after `indentation`.
  static std::string FormatJson(std::string_view str, std::string_view indentation);

 private:
  static void WarnEmptyText();
};

}  // namespace tessarel
