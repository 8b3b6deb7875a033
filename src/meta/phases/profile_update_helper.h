// A profile that arrived from the cloud while the game ran, applied on the map.
#pragma once

#include "profile/models/user_model.h"

namespace tessarel {

/// Holds the imported profile until the map's advance phase applies it and refreshes the map.
class ProfileUpdateHelper {
 public:
  void TriggerProfileUpdate(UserModelPtr importedUser);
  bool IsProfileUpdated() const { return isProfileUpdated_; }
  /// Hands the profile to the profile manager and redraws every map piece from it.
  void InitiatePhase();

 private:
  UserModelPtr importedUser_;
  bool isProfileUpdated_ = false;
};

}  // namespace tessarel
