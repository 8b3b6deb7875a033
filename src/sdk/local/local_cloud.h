// The shipped stand-ins of the cloud: anonymous sign-in, the document database and the realtime database, kept in
// SQLite in the data folder (cloud.db).
//
// They behave as the real services do as far as the game can tell: answers come on a later frame (and after the
// configured delay), an update of a missing document fails, the realtime database delivers value and child events and
// makes push keys. What each call answers is set in the data folder's sdk.yaml over the shipped content/sdk.yaml
// (section "cloud"; see stand_in_settings.h): signIn, documentGet, documentUpdate, documentSet, realtimeListen,
// realtimeSet. A successful write is stored at the call, so a later read sees it whatever the answer's delay.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "sdk/cloud_services.h"
#include "sdk/local/stand_in_settings.h"

namespace tessarel::sdk {

class LocalCloud final : public FrameService, public std::enable_shared_from_this<LocalCloud> {
 public:
  /// Opens `dataFolder`/cloud.db with the given settings. Throws std::runtime_error when the file cannot be opened.
  static std::shared_ptr<LocalCloud> Open(const std::filesystem::path& dataFolder, StandInSettings settings);
  /// Opens the stand-ins of `dataFolder` with its settings and installs them in CloudServices. Problems are logged; a
  /// file that cannot be opened leaves nothing installed.
  static void Install(const std::filesystem::path& dataFolder);

  ~LocalCloud() override;

  /// The answers; changes apply to later calls.
  StandInSettings& settings();
  CloudServices::Set Services();
  void Update() override;

  /// The state the three services share; defined with them.
  struct Impl;

 private:
  explicit LocalCloud(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessarel::sdk
