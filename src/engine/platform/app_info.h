// What the game knows about itself and the device it runs on.
#pragma once

#include <filesystem>
#include <string>

namespace tessarel {

/// The application's identity, fixed at build time, and the device's, made once per data folder.
struct AppInfo {
  std::string appId;        // the build's application identifier
  std::string versionText;  // 2 to 4 numeric parts, as shown to players
  std::string productName;  // "Tessarel"
  std::string deviceId;     // 32 lower-case hex digits, the same on every start with the same data folder

  /// Reads the device id from `data_folder`/device-id, making and storing a random one when there is none (or it is
  /// damaged). When it cannot be stored, this run uses a fresh one and says so in the log.
  static AppInfo Load(const std::filesystem::path& data_folder);
};

}  // namespace tessarel
