// The ad-side remote values: the few the level manager reads.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace tessarel {

class AdmostRemoteConfig final : public Object {
 public:
  static void Describe(Type<AdmostRemoteConfig>& type);
  /// The asset of the running game, or null.
  static AdmostRemoteConfig* Instance();

  /// An interstitial is asked for before the win page.
  bool intersBeforeWinPage = true;
  int mapGiftboxVersion = 0;
  bool isMultipleGiftBoxEnabled = false;
};

}  // namespace tessarel
