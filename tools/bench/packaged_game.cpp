/*
 * Sets up what a benchmark needs to run the game's content, each step before those that use it,
 * and takes it down in the destructor. Storage, templates, configuration and runtime are attached
 * through static calls, so two instances alive at once would replace each other's attachments.
 */
#include "packaged_game.h"

#include "core/config/config_assets.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "engine/platform/clock.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"

namespace tessarel::bench {

PackagedGame::PackagedGame(const std::string& folderName)
    : folder_(std::filesystem::temp_directory_path() / folderName) {
  Clock().Reset();
  // Emptied before the preferences open on it, so nothing saved by an earlier run carries over.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  preferences_ = std::make_unique<Preferences>(folder_);
  AppStorage::Attach(*preferences_, folder_, AppInfo{});
  library_ = std::make_unique<TemplateLibrary>(PackagedContentFolder());
  TemplateLibrary::SetInstance(library_.get());
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  scene_ = std::make_unique<Scene>();
  lifecycle_ = std::make_unique<Lifecycle>();
  GameRuntime::Attach(*scene_, *lifecycle_);
  canvas_ = &Node::CreateRoot(*scene_, "Canvas");
  canvas_->MakeRect();
  canvas_->SetSize({1080, 1920});
}

PackagedGame::~PackagedGame() {
  // The runtime was given references to the scene and lifecycle, so it lets go before either is
  // destroyed.
  GameRuntime::Detach();
  lifecycle_.reset();
  scene_.reset();
  TemplateLibrary::SetInstance(nullptr);
  AppStorage::Detach();
}

}  // namespace tessarel::bench
