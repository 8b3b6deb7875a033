// Where the game's outward links point.
#pragma once

#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Read from config/LinksConfig.yaml: the store's host, the social profile page, the ad network's privacy page and
/// the game's own privacy and terms pages. The package identifier and version come from the build.
class LinksConfig final : public Object {
 public:
  static void Describe(Type<LinksConfig>& type);

  std::string storeHost = "https://store.tessarel.invalid";
  std::string socialProfile = "https://social.tessarel.invalid/tessarelgame";
  std::string adNetworkPrivacyPage = "https://ads.tessarel.invalid/privacy";
  std::string privacyPolicyPage = "https://tessarel.invalid/privacy";
  std::string termsPage = "https://tessarel.invalid/terms";
};

}  // namespace tessarel
