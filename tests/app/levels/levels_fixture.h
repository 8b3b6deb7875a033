// A running game in miniature for the level flow: the device fixture with an asset store over the test level
// templates, a level root standing in for the game screen's, a ready profile and, on first use, the level manager.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/levels/level_manager.h"
#include "app/levels/level_pool.h"
#include "core/assets/asset_store.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "fixtures_folder.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_hooks.h"
#include "profile/profile_manager.h"

namespace tessarel::testing {

class LevelsTest : public DeviceTest {
 protected:
  LevelsTest() {
    AssetStore::SetInstance(&store);
    LevelManager::OnLevelComplete.Add(std::weak_ptr<const void>(token_),
                                      [this](int level) { completed_.push_back(level); });
  }
  ~LevelsTest() override { AssetStore::SetInstance(nullptr); }

  /// The level manager, started as the app manager starts it, with the test's level root.
  LevelManager& Manager() {
    if (!manager_) {
      manager_ = &scene.CreateRoot("[LevelManager]").Add<LevelManager>();
      manager_->Initialize();
      manager_->levelPool().SetLevelRoot([this] { return &levelRoot; });
    }
    return *manager_;
  }

  /// Starts the inventory and the profile offline and waits until the profile is ready.
  ProfileManager& StartProfile() {
    std::ifstream shipped(tessarel::testing::FixturesFolder() + "/../../content/config/PelloryConfig.yaml");
    std::stringstream text;
    text << shipped.rdbuf();
    WriteConfig("PelloryConfig", text.str());
    InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
    Pellory::Instance().Initialize();
    ProfileHooks::Get().StartWaitingForCustomProcesses();
    ProfileManager& profile = *ProfileManager::Instance();
    profile.Initialize();
    for (int i = 0; i < 200 && !profile.IsReady(); ++i) Frames(1);
    return profile;
  }

  /// Plays a map level up to its activation, as the start panel and the game screen do.
  Node* Play(int levelNo) {
    Manager().PlayLevel(levelNo);
    Frames(3);
    Manager().ActivateLevelWhenReady();
    Frames(1);
    return Manager().levelPool().InstanceOf(Manager().CurrentLevelKey());
  }

  BaseCellManager* LevelOf(Node* instance) { return instance ? instance->Get<BaseCellManager>() : nullptr; }

  /// The level numbers OnLevelComplete raised since the manager was made.
  std::vector<int> Completed() const { return completed_; }

  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/levels-flow"};
  AssetStore store{scene, library};
  Node& levelRoot = scene.CreateRoot("LevelRoot");

 private:
  LevelManager* manager_ = nullptr;
  std::vector<int> completed_;
  std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace tessarel::testing
