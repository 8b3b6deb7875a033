/*
 * Parks an imported profile until the phase runs; the map redraw comes last, so that it follows
 * the hand-over.
 */
#include "meta/phases/profile_update_helper.h"

#include "app/gui/ui_manager.h"
#include "meta/main_screen.h"
#include "profile/profile_manager.h"

namespace tessarel {

void ProfileUpdateHelper::TriggerProfileUpdate(UserModelPtr importedUser) {
  importedUser_ = std::move(importedUser);
  isProfileUpdated_ = true;
}

void ProfileUpdateHelper::InitiatePhase() {
  isProfileUpdated_ = false;
  if (auto* profile = ProfileManager::Instance(); profile && importedUser_) {
    profile->SetImportedUser(std::move(importedUser_));
  }
  // Also drops a profile that no manager took, so a later phase cannot apply it.
  importedUser_.reset();
  auto* ui = UIManager::Instance();
  if (auto* mainScreen = ui ? ui->MainScreen() : nullptr) mainScreen->UpdateMap();
}

}  // namespace tessarel
