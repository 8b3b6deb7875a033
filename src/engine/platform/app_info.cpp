/*
 * Puts together the build's identity and a device id that lasts as long as its file. DeviceId
 * prefers the stored id; a missing or malformed one leads to a random replacement, which is
 * written back for the next start.
 */
#include "engine/platform/app_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/platform/log.h"
#include "engine/storage/file_io.h"

namespace tessarel {
namespace {

constexpr std::string_view kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdLength = 32;

bool IsDeviceId(std::string_view text) {
  return text.size() == kDeviceIdLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string RandomDeviceId() {
  std::random_device source;  // the system's entropy source on Linux
  std::string id;
  constexpr std::string_view kDigits = "0123456789abcdef";
  while (id.size() < kDeviceIdLength) {
    std::uint32_t bits = source();
    // Lowest four bits first: a draw ending in 0x2f appends 'f', then '2'. Each draw gives eight
    // digits, so four draws make exactly 32.
    for (int i = 0; i < 8; ++i, bits >>= 4) id += kDigits[bits & 0xf];
  }
  return id;
}

// Gives "" when there is no usable id in the file.
std::string StoredDeviceId(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return "";
  std::string_view id = *text;
  // For an empty file or one of line ends only, find_last_not_of gives npos, and npos + 1 wraps to
  // 0: the id becomes empty and IsDeviceId rejects it.
  id = id.substr(0, id.find_last_not_of("\r\n") + 1);
  if (IsDeviceId(id)) return std::string(id);
  Log(LogSeverity::Warning, "The device id in " + file.string() + " is damaged; a new one is made.");
  return "";
}

std::string DeviceId(const std::filesystem::path& data_folder) {
  const std::filesystem::path file = data_folder / kDeviceIdFile;
  if (std::string stored = StoredDeviceId(file); !stored.empty()) return stored;
  std::string id = RandomDeviceId();
  std::string error;
  // StoredDeviceId strips this line end again before checking the length.
  if (!WriteFileAtomically(file, id + "\n", &error)) {
    Log(LogSeverity::Warning, error + "; the device id of this run will not be kept.");
  }
  return id;
}

}  // namespace

AppInfo AppInfo::Load(const std::filesystem::path& data_folder) {
  return AppInfo{TESSAREL_APP_ID, TESSAREL_VERSION_TEXT, "Tessarel", DeviceId(data_folder)};
}

}  // namespace tessarel
