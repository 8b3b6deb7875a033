/*
 * Stores, loads and copies the game's files, and turns text into a small binary form and back.
 * Relative names go through GetWritablePath, which ties them to the persistent folder, while
 * packaged files are found through PackagedPath; both refuse "..". Loading and saving build on
 * whole-file reads and atomic writes, and the serialising, copying and picture functions sit on
 * top of those. Most failures are logged and come back as an empty result rather than as an
 * exception. CopyFiles is the exception: it works on its own thread and reports through a future.
 */
#include "profile/files/file_utilities.h"

#include <thread>

#include "core/extensions/string_extensions.h"
#include "core/runtime/app_storage.h"
#include "core/services/main_thread_dispatcher.h"
#include "engine/crypto/digest.h"
#include "engine/platform/random.h"
#include "engine/render/image.h"
#include "engine/render/pictures.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_io.h"
#include "profile/profile_log.h"

namespace tessarel {

namespace fs = std::filesystem;

namespace {

// Written in front of each serialised text and compared byte for byte on reading, so changing it
// makes files stored earlier unreadable.
constexpr std::uint8_t kHeader[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::uint8_t kStringRecord = 0x06;
constexpr std::uint8_t kEndRecord = 0x0B;

// An absolute path is used as given. A relative one goes through GetWritablePath and may be
// refused there, which looks the same to callers as an empty path.
std::optional<fs::path> Resolve(std::string_view filePath, bool isAbsolutePath) {
  if (filePath.empty()) return std::nullopt;
  if (isAbsolutePath) return fs::path(filePath);
  return FileUtilities::GetWritablePath(filePath);
}

// The high half of each byte comes first, so 0x3A gives "3a" with a lower-case alphabet.
// `alphabet` must hold 16 characters.
std::string HexDigits(const Md5Digest& digest, const char* alphabet) {
  std::string hex;
  for (std::uint8_t b : digest) {
    hex.push_back(alphabet[b >> 4]);
    hex.push_back(alphabet[b & 0xF]);
  }
  return hex;
}

std::string RandomHex32() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  for (int i = 0; i < 32; ++i) digits.push_back(kHex[GlobalRandom().Range(0, 16)]);
  return digits;
}

// `to`, or with generateRandomName its name with the extension's text taken out, then 32 random digits and the
// extension (a name without an extension just gets the digits).
std::string RenamedTarget(std::string_view to, bool generateRandomName) {
  std::string target(to);
  if (!generateRandomName) return target;
  const std::string extension = fs::path(target).extension().string();
  if (extension.empty()) return target + RandomHex32();
  // The search restarts at the front after each removal, so folder names lose the text too:
  // "a.png/b.png" becomes "a/b", the digits and ".png".
  for (auto at = target.find(extension); at != std::string::npos; at = target.find(extension))
    target.erase(at, extension.size());
  return target + RandomHex32() + extension;
}

// A packaged file by its path inside the packaged content; nothing (logged) for a path that climbs out of it.
std::optional<fs::path> PackagedPath(std::string_view relative) {
  while (relative.starts_with('/')) relative.remove_prefix(1);
  const fs::path path(relative);
  for (const auto& part : path)
    if (part == "..") {
      ProfileLog().Error("Refused a path that leaves the packaged content: " + std::string(relative));
      return std::nullopt;
    }
  // The leading slashes had to go first: joining a folder with an absolute path would drop the
  // folder.
  return PackagedContentFolder() / path;
}

// The picture in the persistent file `url`: nothing for an empty, refused or missing one (that one logged as the
// image's url), or one that does not decode (logged).
std::shared_ptr<const Image> LoadPicture(std::string_view url) {
  if (url.empty()) return nullptr;
  const auto path = FileUtilities::GetWritablePath(url);
  if (!path) return nullptr;
  std::error_code ignored;
  if (!fs::is_regular_file(*path, ignored)) {
    ProfileLog().Warning("Image URL: " + std::string(url));
    return nullptr;
  }
  std::string error;
  Image image = LoadBitmap(*path, error);
  if (image.Empty()) {
    ProfileLog().Error("Cannot read the picture " + path->string() + ": " + error);
    return nullptr;
  }
  return std::make_shared<const Image>(std::move(image));
}

// Copies one file, as a whole-file write: `to` holds its old bytes or all of the new. False, with `error` set, on
// failure.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& error) {
  const auto bytes = ReadWholeFile(from, &error);
  // A failed read ends here, before the target is touched.
  return bytes && WriteFileAtomically(to, *bytes, &error);
}

// As CopyWhole; throws on failure.
void StreamCopy(const fs::path& from, const fs::path& to) {
  std::string error;
  if (!CopyWhole(from, to, error)) throw std::runtime_error(error);
}

}  // namespace

// Every leading "/" is stripped, because joining with an absolute path would discard the data
// folder. The check looks at whole path parts: "a..b" passes, but "a/../b" is refused although it
// would stay inside. An empty path gives the folder itself.
std::optional<fs::path> FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
  // One leading "/" is part of the relative path's spelling, not an absolute path.
  while (relativeFilePath.starts_with('/')) relativeFilePath.remove_prefix(1);
  const fs::path relative(relativeFilePath);
  for (const auto& part : relative)
    if (part == "..") {
      ProfileLog().Error("Refused a path that leaves the data folder: " + std::string(relativeFilePath));
      return std::nullopt;
    }
  return AppStorage::persistentFolder() / relative;
}

std::optional<std::string> FileUtilities::LoadFile(std::string_view filePath, bool isAbsolutePath) {
  const auto path = Resolve(filePath, isAbsolutePath);
  if (!path) return std::nullopt;
  return ReadWholeFile(*path);
}

// Gives nothing only for an empty or refused path. A missing or unreadable file gives an empty
// text, and only the unreadable one is logged.
std::optional<std::string> FileUtilities::LoadFileContent(std::string_view filePath, bool isAbsolutePath) {
  const auto path = Resolve(filePath, isAbsolutePath);
  if (!path) return std::nullopt;
  std::error_code ignored;
  if (!fs::exists(*path, ignored)) return std::string();
  std::string error;
  auto text = ReadWholeFile(*path, &error);
  if (!text) {
    ProfileLog().Error(error);
    return std::string();
  }
  // Drops the three-byte UTF-8 byte order mark, which would otherwise stand before the first
  // character of the text.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
  const auto path = Resolve(filePath, isAbsolutePath);
  std::error_code ignored;
  return path && fs::is_regular_file(*path, ignored);
}

std::optional<std::string> FileUtilities::SaveFile(std::string_view bytes, std::string_view filePath,
                                                   bool isAbsolutePath) {
  const auto path = Resolve(filePath, isAbsolutePath);
  if (!path) return std::nullopt;
  std::error_code code;
  // The error code is not looked at: if the folder cannot be made, the write below fails and logs
  // the reason.
  fs::create_directories(path->parent_path(), code);
  std::string error;
  if (!WriteFileAtomically(*path, bytes, &error)) {
    ProfileLog().Error(error);
    return std::nullopt;
  }
  return path->string();
}

void FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
  const auto path = Resolve(filePath, isAbsolutePath);
  if (!path) return;
  std::error_code code;
  // Removing a file that does not exist is no error for std::filesystem, so that case stays
  // silent.
  fs::remove(*path, code);
  if (code) ProfileLog().Error("Cannot delete " + path->string() + ": " + code.message());
}

void FileUtilities::Mkdir(std::string_view folder) {
  if (folder.empty()) return;
  if (const auto path = GetWritablePath(folder)) {
    std::error_code ignored;
    fs::create_directories(*path, ignored);
  }
}

// The layout is header, string record byte, four-byte id, length, text and end byte. The length is
// written in groups of seven bits, lowest first, with the high bit set on all but the last. A text
// of 300 bytes has the length bytes 0xAC 0x02; an empty text has the single byte 0x00.
std::string FileUtilities::SerializeText(std::string_view text) {
  std::string bytes(std::begin(kHeader), std::end(kHeader));
  bytes.push_back(static_cast<char>(kStringRecord));
  // The count is given because the literal contains zero bytes, at which a plain C string would
  // end.
  bytes.append("\x01\x00\x00\x00", 4);
  for (std::size_t length = text.size();; length >>= 7) {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    if (length < 0x80) {
      bytes.push_back(static_cast<char>(group));
      break;
    }
    bytes.push_back(static_cast<char>(group | 0x80));
  }
  bytes.append(text);
  bytes.push_back(static_cast<char>(kEndRecord));
  return bytes;
}

// Reverses SerializeText and gives nothing as soon as a part does not match, so an empty result
// text means that an empty text was stored.
std::optional<std::string> FileUtilities::DeserializeText(std::string_view bytes) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  constexpr std::size_t headerSize = sizeof(kHeader);
  // Six bytes are the record byte, the four-byte id and at least one length byte, so the fixed
  // reads below stay in range. Room for the end byte is checked once the length is known.
  if (bytes.size() < headerSize + 6) return std::nullopt;
  // Only a stream with one text as its root, object id 1: anything else is not ours to read.
  if (bytes.substr(0, headerSize) != std::string_view(reinterpret_cast<const char*>(kHeader), headerSize))
    return std::nullopt;
  if (byte(headerSize) != kStringRecord || bytes.substr(headerSize + 1, 4) != std::string_view("\x01\x00\x00\x00", 4))
    return std::nullopt;
  std::size_t at = headerSize + 5;
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // At most five groups are read, which is 35 bits and fits the 64-bit length. For 0xAC 0x02 the
    // loop adds 44 and 2 << 7, giving 300.
    if (at >= bytes.size() || shift > 28) return std::nullopt;
    const std::uint8_t group = byte(at++);
    length |= std::uint64_t{group & 0x7Fu} << shift;
    if ((group & 0x80) == 0) break;
  }
  // The order matters: once the length is known to fit in what is left, the unsigned subtraction
  // cannot wrap and the end byte can be looked up. Bytes after the end byte are ignored.
  if (length > bytes.size() - at || bytes.size() - at - length < 1 || byte(at + length) != kEndRecord)
    return std::nullopt;
  return std::string(bytes.substr(at, length));
}

bool FileUtilities::SerializeObjectToFile(std::string_view fileContent, std::string_view fileName) {
  return SaveFile(SerializeText(fileContent), fileName, false).has_value();
}

void FileUtilities::WarnEmptyText() {
  ProfileLog().Warning("Trying to de-serialize object from empty text T_T, wtf man?");
}

std::optional<std::string> FileUtilities::DeserializeObjectFromFile(std::string_view fileName) {
  const auto path = GetWritablePath(fileName);
  std::error_code ignored;
  // A file that does not exist is an ordinary case and is not logged, unlike one that cannot be
  // read or decoded.
  if (!path || !fs::exists(*path, ignored)) return std::nullopt;
  std::string error;
  const auto bytes = ReadWholeFile(*path, &error);
  if (!bytes) {
    ProfileLog().Error(error);
    return std::nullopt;
  }
  auto text = DeserializeText(*bytes);
  if (!text) ProfileLog().Error(path->string() + " holds no serialised text.");
  return text;
}

// Stores a packaged text in serialised form under the same relative name in the data folder,
// replacing an earlier one.
bool FileUtilities::ReadAndWriteFile2(std::string_view fileName) {
  const auto source = PackagedPath(fileName);
  const auto text = source ? ReadWholeFile(*source) : std::nullopt;
  return text && SerializeObjectToFile(*text, fileName);
}

bool FileUtilities::ReadAndWriteFile(std::string_view fileName) {
  const auto source = PackagedPath(fileName);
  const auto text = source ? ReadWholeFile(*source) : std::nullopt;
  if (!text) return false;
  const auto brace = text->find('{');
  if (brace == std::string::npos) {
    ProfileLog().Error("No JSON object in " + std::string(fileName));
    return false;
  }
  // Skips what stands before the first brace and leaves out the file's last character. With the
  // brace at 1 in a file of 9 characters, 7 are kept. A brace in last place gives an empty text,
  // not a negative count.
  return SerializeObjectToFile(std::string_view(*text).substr(brace, text->size() - 1 - brace), fileName);
}

// Returns the target's relative name whether or not the copy succeeded; a failure shows only in
// the log. `from` is used as given, while the target lies in the data folder.
std::string FileUtilities::CopyFile(std::string_view from, std::string_view to, bool generateRandomName) {
  if (from.empty()) return std::string(from);
  std::string target = RenamedTarget(to, generateRandomName);
  const auto destination = GetWritablePath(target);
  if (!destination) return target;
  std::string error;
  if (!CopyWhole(fs::path(from), *destination, error))
    ProfileLog().Error("Cannot copy " + std::string(from) + ": " + error);
  return target;
}

std::string FileUtilities::CopyFileFromStreamingAsset(std::string_view from, std::string_view to,
                                                      bool generateRandomName) {
  // The random name is settled here, so the inner function receives the final one and returns it
  // unchanged.
  return CopyFileFromStreamingAssetAndroid(from, RenamedTarget(to, generateRandomName), false);
}

std::string FileUtilities::CopyFileFromStreamingAssetAndroid(std::string_view from, std::string_view to,
                                                             bool /*generateRandomName*/) {
  std::string target(to);
  const auto source = PackagedPath(from);
  if (!source) return target;
  std::string error;
  const auto bytes = ReadWholeFile(*source, &error);
  if (!bytes) {
    ProfileLog().Error(error.empty() ? "Cannot read the packaged file " + std::string(from) : error);
    return target;
  }
  // Going through SaveFile also creates the target's missing folders.
  if (!SaveFile(*bytes, target, false)) ProfileLog().Error("Cannot store the packaged file " + std::string(from));
  return target;
}

// Subfolders are created and filled first, then this folder's own files are copied, leaving out
// ".meta" files. A file that fails is logged and the rest go on. A source that cannot be opened
// lists as empty, so nothing is copied.
void FileUtilities::CopyFilesRecursively(const fs::path& source, const fs::path& target) {
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(source, code)) {
    if (!entry.is_directory()) continue;
    fs::create_directories(target / entry.path().filename(), code);
    CopyFilesRecursively(entry.path(), target / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(source, code)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".meta") continue;
    std::string error;
    if (!CopyWhole(entry.path(), target / entry.path().filename(), error)) ProfileLog().Error(error);
  }
}

std::future<void> FileUtilities::CopyFiles(const fs::path& source, const fs::path& target,
                                           std::function<void(int)> progressCallback) {
  // The promise is shared because both the worker thread and the step queued for the main thread
  // need it.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  std::thread([source, target, progressCallback = std::move(progressCallback), done] {
    try {
      // The list is complete before the first copy, so files written to the target cannot turn up
      // in it. Subfolders are not entered.
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file() && entry.path().extension() != ".meta") files.push_back(entry.path());
      for (const auto& file : files) StreamCopy(file, target / file.filename());
    } catch (const std::exception&) {
      // A failure reaches the caller through the future, straight from the worker thread and
      // without a progress call. Files copied before it stay in place.
      done->set_exception(std::current_exception());
      return;
    }
    // The future becomes ready only after the progress callback has run on the main thread.
    // Blocking the main thread on the future would therefore keep this step from running.
    MainThreadDispatcher::Enqueue([progressCallback, done] {
      if (progressCallback) progressCallback(100);
      done->set_value();
    });
  }).detach();
  return future;
}

std::string FileUtilities::Md5(std::string_view path) {
  const auto bytes = LoadFile(path, false);
  if (!bytes) return {};
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  // The namespace is spelled out because plain Md5 would name this member function. An unreadable
  // file gives an empty string, whereas an empty file still gives 32 digits.
  return HexDigits(tessarel::Md5(ByteView(data, bytes->size())), "0123456789abcdef");
}

std::string FileUtilities::CreateMD5(std::string_view input) { return StringExtensions::CalculateMD5Hash(input); }

std::optional<CachedSprite> FileUtilities::GetCacheSprite(std::string_view url, int /*textureWidth*/,
                                                          int /*textureHeight*/) {
  // The picture takes its own size, as a texture does once the image is loaded into it.
  if (url.starts_with('/')) url.remove_prefix(1);
  auto picture = LoadPicture(url);
  if (!picture) return std::nullopt;
  return CachedSprite{std::move(picture), {0.5f, 0.5f}};
}

std::shared_ptr<const Image> FileUtilities::GetTexture(std::string_view url) { return LoadPicture(url); }

// `url` is taken by value because the routine is suspended before it reads it, when the caller's
// string may be gone. The receiver is called only with a loaded picture; a failure shows in the
// log alone.
Routine FileUtilities::LoadLocalTexture(std::string url, std::function<void(std::shared_ptr<const Image>)> receiver) {
  co_await NextFrame();
  if (!IsFileExist(url, false)) {
    ProfileLog().Error("Cannot load the picture " + url + ": there is no such file");
    co_return;
  }
  auto picture = LoadPicture(url);
  if (picture && receiver) receiver(std::move(picture));
}

// Each run of forbidden characters becomes one "_": "a//b" gives "a_b". Dots matter only at the
// end: "a.b" stays, "a/.." gives "a_" and "..." gives "_". Accents are stripped last.
std::string FileUtilities::SanitizeFileName(std::string_view fileName) {
  const auto invalid = [](char c) { return c == '\0' || c == '/'; };
  std::string text(fileName);
  // A final run of dots, with the forbidden characters directly before it, becomes one "_".
  const bool dotsAtEnd = text.ends_with('.');
  std::size_t tail = text.size();
  if (dotsAtEnd) {
    while (tail > 0 && text[tail - 1] == '.') --tail;
    while (tail > 0 && invalid(text[tail - 1])) --tail;
  }
  std::string result;
  const std::size_t end = dotsAtEnd ? tail : text.size();
  for (std::size_t i = 0; i < end;) {
    if (invalid(text[i])) {
      while (i < end && invalid(text[i])) ++i;
      result += '_';
    } else {
      result += text[i++];
    }
  }
  if (dotsAtEnd) result += '_';
  return StringExtensions::StripVietnameseAccent(result);
}

// Re-indents JSON text without parsing it, so whitespace already present is kept and broken input
// still gives output. With an empty indentation, {"a":[1]} becomes five lines, with "a" indented
// by two spaces and 1 by four.
std::string FileUtilities::FormatJson(std::string_view str, std::string_view indentation) {
  constexpr std::string_view unit = "  ";
  std::string out;
  int level = 0;
  bool inString = false;
  const auto newLine = [&](int indentLevel) {
    out += '\n';
    // The caller's indentation goes in front of each line started here, so the first line of the
    // result does not get it.
    out += indentation;
    for (int i = 0; i < indentLevel; ++i) out += unit;
  };
  for (std::size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    switch (c) {
      case '"': {
        out += c;
        // A quote ends or starts a string only after an even number of backslashes: one backslash
        // escapes the quote, while two are an escaped backslash followed by a real quote.
        std::size_t backslashes = 0;
        while (backslashes < i && str[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) inString = !inString;
        break;
      }
      case '{':
      case '[':
        out += c;
        if (!inString) newLine(++level);
        break;
      case '}':
      case ']':
        // An extra closer would lower the level below 0; it stays at 0.
        if (!inString) newLine(level = std::max(level - 1, 0));
        out += c;
        break;
      case ',':
        out += c;
        if (!inString) newLine(level);
        break;
      case ':':
        out += c;
        if (!inString) out += ' ';
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace tessarel
