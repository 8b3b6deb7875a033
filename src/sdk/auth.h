// Anonymous sign-in to the cloud, as the game asks for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "sdk/task.h"

namespace tessarel::sdk {

/// The fields of one account or linked provider; empty texts are unknown.
struct AccountInfo {
  std::string displayName;
  std::string email;
  std::string photoUrl;
  std::string providerId;
  std::string userId;
};

struct AuthUser {
  AccountInfo account;
  bool isAnonymous = true;
  bool isEmailVerified = false;
  std::string phoneNumber;
  std::vector<AccountInfo> providerData;
};

/// Signs the player in. StateChanged is raised on the main thread whenever the current user changes.
class IAuthService {
 public:
  virtual ~IAuthService() = default;
  /// Signs in anonymously; the same device keeps its account between runs.
  virtual Task<AuthUser> SignInAnonymously() = 0;
  /// The signed-in user, if any.
  virtual std::optional<AuthUser> CurrentUser() = 0;
  virtual Event<>& StateChanged() = 0;
  virtual void SignOut() = 0;
};

}  // namespace tessarel::sdk
