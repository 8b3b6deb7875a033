/*
 * Writes tagged log lines, passes failures to an optional crash hook, and provides routines for
 * delayed calls and web requests. The hook is shared state: a mutex guards its replacement and its
 * copying, and the call itself runs outside the lock.
 */
#include "core/extensions/utility_extensions.h"

#include <mutex>

#include "core/services/internet_connection_manager.h"
#include "core/services/routine_manager.h"
#include "engine/platform/log.h"
#include "sdk/http.h"

namespace tessarel::UtilityExtensions {
namespace {

struct HookState {
  std::mutex mutex;
  CrashReportHook hook;
};

// Being a function-local static, the state exists from its first use, even if that comes during
// the initialization of other statics.
HookState& Hook() {
  static HookState state;
  return state;
}

std::string Tagged(std::string_view sender, std::string_view message) {
  return "<TESSAREL>" + std::string(sender) + ": " + std::string(message);
}

// The callback is taken by value so that the coroutine frame owns it during the wait; a reference
// could dangle once RunWithDelay returns.
Routine Delayed(std::function<void()> perform, float delay) {
  co_await Seconds(delay);
  if (perform) perform();
}

constexpr double kRequestTimeoutSeconds = 10;

}  // namespace

Routine GetRequest(std::string uri) {
  // Shared ownership lets the callback write the flag even if this routine's frame is already
  // gone.
  auto completed = std::make_shared<bool>(false);
  const sdk::Later::Ticket request =
      sdk::Http::Get(uri, kRequestTimeoutSeconds, [completed](const sdk::HttpResult&) { *completed = true; });
  // The flag lives in this routine's frame and in the callback's copy; the wait only looks at it.
  co_await Until([flag = completed.get()] { return *flag; });
}

void SetCrashReportHook(CrashReportHook hook) {
  std::lock_guard lock(Hook().mutex);
  Hook().hook = std::move(hook);
}

void Print(std::string_view message, std::string_view sender) { Log(LogSeverity::Info, Tagged(sender, message)); }

void LogError(const std::exception& failure, std::string_view sender) {
  CrashReportHook hook;
  {
    // Copying under the lock and calling later lets a hook call SetCrashReportHook or LogError
    // itself without deadlocking on this non-recursive mutex.
    std::lock_guard lock(Hook().mutex);
    hook = Hook().hook;
  }
  try {
    if (hook) hook(failure);
  } catch (...) {
    // The report is best effort; the log lines below still go out.
  }
  Log(LogSeverity::Exception, failure.what());
  Log(LogSeverity::Error, Tagged(sender, failure.what()));
}

void ReportMissingForEachArgument(std::string_view what) {
  Log(LogSeverity::Error, "Object reference not set to an instance of an object: " + std::string(what) + " is null");
}

RoutineHandle RunWithDelay(std::function<void()> perform, float delay) {
  return RoutineExtensions::Start(Delayed(std::move(perform), delay));
}

bool IsHaveInternetConnection() {
  return InternetConnectionManager::PlatformReachability() != NetworkReachability::NotReachable;
}

}  // namespace tessarel::UtilityExtensions
