/*
 * Turns the JSON of mirrored nodes into shared records and tells whether the app is online. The
 * text "null" and text that does not parse both give a null pointer, so callers cannot tell them
 * apart.
 */
#include "profile/cloud/realtime_mirrors.h"

#include "core/services/internet_connection_manager.h"
#include "profile/profile_hooks.h"

namespace tessarel {

std::shared_ptr<UserModel> MirrorJson<UserModel>::Read(const std::string& json) {
  if (json == "null") return nullptr;
  auto user = UserModel::FromJson(json);
  return user ? std::make_shared<UserModel>(std::move(*user)) : nullptr;
}

std::shared_ptr<Obsolete::UserProfile> MirrorJson<Obsolete::UserProfile>::Read(const std::string& json) {
  if (json == "null") return nullptr;
  auto user = Obsolete::UserProfile::FromJson(json);
  return user ? std::make_shared<Obsolete::UserProfile>(std::move(*user)) : nullptr;
}

std::shared_ptr<Obsolete::BonusProfile> MirrorJson<Obsolete::BonusProfile>::Read(const std::string& json) {
  if (json == "null") return nullptr;
  auto bonus = Obsolete::BonusProfile::FromJson(json);
  return bonus ? std::make_shared<Obsolete::BonusProfile>(*bonus) : nullptr;
}

bool MirrorIsOnline() {
  const auto& hook = ProfileHooks::Get().isOnline;
  // A hook, when set, decides alone; otherwise any reachable network counts as online, whatever
  // its kind.
  return hook ? hook() : InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable;
}

}  // namespace tessarel
