// What the profile needs from the app shell, the map and the remote configuration, which sit above it. The app fills
// these in at start; until then each answers as a bare game would (noted per hook).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/modules/initialization_result.h"
#include "core/runtime/multicast.h"
#include "profile/models/user_model.h"

namespace tessarel {

struct ProfileHooks {
  // --- the bootstrap ---
  /// Raised by the bootstrap when its module chain is done and it waits for custom processes.
  Multicast<> startedWaitingForCustomProcesses;
  /// True from that moment on.
  bool waitingForCustomProcesses = false;
  /// The custom process `name` finished with `result` after `seconds`. Empty: nobody listens.
  std::function<void(const std::string& name, InitializationResult result, double seconds)> customProcessCompleted;

  /// The bootstrap's report that it now waits for custom processes.
  void StartWaitingForCustomProcesses() {
    waitingForCustomProcesses = true;
    startedWaitingForCustomProcesses.Raise();
  }

  // --- the app and the remote configuration ---
  /// AppManager.IsOnline. Empty: the reachability poller's answer.
  std::function<bool()> isOnline;
  /// Remote "Profile_Save_Enabled". Empty: true.
  std::function<bool()> profileSaveEnabled;
  /// Question ids of the map levels 1..n. Empty: none.
  std::function<std::vector<int>()> getLevelList;
  /// The question id of map level `level`. Empty: the level number itself.
  std::function<int(int level)> getQuestionId;
  /// The SDK bridge's WhenInitialized: `callback` once the cloud SDK is up. Empty: at once.
  std::function<void(std::function<void()> callback)> whenCloudSdkInitialized;

  // --- the game manager ---
  /// GameManager.IsReady. Empty: false.
  std::function<bool()> gameManagerIsReady;
  /// Adds a handler to GameManager.OnReady. Empty: the handler is dropped.
  std::function<void(std::function<void()> handler)> onGameManagerReady;
  /// GameManager.OnUserImportFromCloud: keeps a late cloud copy until the map applies it with SetImportedUser.
  std::function<void(UserModelPtr merged)> onUserImportFromCloud;

  // --- the map and analytics ---
  /// MainScreenController.UpdateMap.
  std::function<void()> updateMap;
  /// EmojiTutorialController.IsTutorialPlayed = value. Empty: the flag "PlayerPrefKeyEmojiTutorialPlayed" is written.
  std::function<void(bool played)> setEmojiTutorialPlayed;
  /// AnalyticsManager.OnCustomModuleInitialization.
  std::function<void(const std::string& name, double seconds, InitializationResult result)> customModuleInitialized;

  static ProfileHooks& Get();
};

}  // namespace tessarel
