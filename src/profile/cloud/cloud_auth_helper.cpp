/*
 * Signs the player in anonymously and releases whoever waited for a signed-in user. Control runs
 * from Initialize through the SDK's start signal into a sign-in routine on the host, then into a
 * listener for authentication state. Each state report and one direct call end in
 * AuthStateChanged, which stores the user's id and marks the helper ready. Waiters queue up until
 * that moment and are served directly afterwards.
 */
#include "profile/cloud/cloud_auth_helper.h"

#include "engine/text/format.h"
#include "profile/profile_hooks.h"
#include "profile/profile_log.h"
#include "sdk/cloud_services.h"

namespace tessarel {

namespace {

void LogAccount(const sdk::AccountInfo& info, int level) {
  // Two spaces per level: the user's own fields sit at level 1, and each provider's fields at
  // level 3 under a heading at level 1.
  const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
  const std::pair<const char*, const std::string*> fields[] = {{"Display Name", &info.displayName},
                                                               {"Email", &info.email},
                                                               {"Photo URL", &info.photoUrl},
                                                               {"Provider ID", &info.providerId},
                                                               {"User ID", &info.userId}};
  for (const auto& [label, value] : fields)
    if (!value->empty()) ProfileLog().Info("{0}{1}: {2}", indent, label, *value);
}

void LogUser(const sdk::AuthUser& user) {
  const int level = 1;
  const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
  LogAccount(user.account, level);
  ProfileLog().Info("{0}Anonymous: {1}", indent, user.isAnonymous);
  ProfileLog().Info("{0}Email Verified: {1}", indent, user.isEmailVerified);
  ProfileLog().Info("{0}Phone Number: {1}", indent, user.phoneNumber);
  for (std::size_t i = 0; i < user.providerData.size(); ++i) {
    ProfileLog().Info("{0}Provider Data: {1}", indent, static_cast<int>(i));
    LogAccount(user.providerData[i], level + 2);
  }
}

}  // namespace

void FirebaseAuthHelper::Initialize() {
  // The hook may keep the start function longer than this helper lives. Only the weak pointer is
  // looked at first, so `this` is not touched once life_ is gone.
  std::weak_ptr<char> alive = life_;
  auto start = [this, alive] {
    if (!alive.expired()) OnFirebaseInitialization();
  };
  auto& hook = ProfileHooks::Get().whenCloudSdkInitialized;
  if (hook) {
    hook(std::move(start));
  } else {
    // Without a hook there is nothing to wait for, so the sign-in starts inside this call.
    start();
  }
}

void FirebaseAuthHelper::WhenReady(std::function<void()> callback) {
  if (!callback) return;
  if (isReady_) {
    callback();
  } else {
    onReadyCallbacks_.push_back(std::move(callback));
  }
}

void FirebaseAuthHelper::OnFirebaseInitialization() {
  if (!sdk::CloudServices::IsInstalled()) {
    ProfileLog().Error("No cloud services are installed; the player stays signed out.");
    return;
  }
  host_.Run(SignInAnonymously());
}

Routine FirebaseAuthHelper::SignInAnonymously() {
  ProfileLog().Info("Attempting to sign anonymously...");
  auto task = sdk::CloudServices::Auth().SignInAnonymously();
  // A named condition: this compiler destroys a lambda temporary inside a co_await expression twice.
  auto signedIn = [&task] { return task.IsCompleted(); };
  co_await Until(signedIn);
  // The set-up runs whatever the outcome: a user signed in earlier still counts.
  InitializeFirebaseAuth();
}

void FirebaseAuthHelper::InitializeFirebaseAuth() {
  ProfileLog().Info("Setting up Firebase Auth");
  auth_ = &sdk::CloudServices::Auth();
  auth_->StateChanged().Add(life_, [this] { AuthStateChanged(); });
  // The sign-in has already finished when the listener is added, so its report may be past.
  // Reading the state once by hand catches a user who is already there.
  AuthStateChanged();
}

void FirebaseAuthHelper::AuthStateChanged() {
  if (auth_ == nullptr) return;
  const auto user = auth_->CurrentUser();
  // A report without a user changes nothing; a later one can still make the helper ready.
  if (!user) return;
  ProfileLog().Info("Signed in " + user->account.userId);
  userId_ = user->account.userId;
  LogUser(*user);
  Complete();
}

void FirebaseAuthHelper::Complete() {
  // Set before the waiters run, so that a callback which calls WhenReady is served at once instead
  // of joining a list nobody will serve. The list is moved out first, so a second state report
  // finds it empty and calls no waiter twice.
  isReady_ = true;
  const auto callbacks = std::move(onReadyCallbacks_);
  onReadyCallbacks_.clear();
  for (const auto& callback : callbacks) callback();
}

}  // namespace tessarel
