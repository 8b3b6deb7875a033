// Where the running game keeps what it stores, and who it is: the preferences store, the persistent folder and the
// application's identity, as core sees them.
#pragma once

#include <filesystem>

#include "engine/platform/app_info.h"

namespace tessarel {

class Preferences;

/// The app attaches its preferences, data folder and identity at start, before the load-time hooks run; a test
/// attaches its own. Main thread only.
class AppStorage {
 public:
  /// `preferences` must stay alive until Detach.
  static void Attach(Preferences& preferences, std::filesystem::path persistentFolder, AppInfo app);
  static void Detach();
  static bool IsAttached();

  /// Throw std::logic_error when nothing is attached.
  static Preferences& preferences();
  static const std::filesystem::path& persistentFolder();
  /// The application identifier and version text (AppInfo::appId, AppInfo::versionText).
  static const AppInfo& app();
};

}  // namespace tessarel
