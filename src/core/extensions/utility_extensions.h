// Tagged log lines ("<TESSAREL>" + sender + ": " + message), failure reports, delayed calls and the network check.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/logging/type_name.h"
#include "engine/scene/routine.h"

namespace tessarel::UtilityExtensions {

/// Where failures are reported besides the log (the crash reporter, once the outside services are set up).
using CrashReportHook = std::function<void(const std::exception& failure)>;
void SetCrashReportHook(CrashReportHook hook);

/// An information line "<TESSAREL>" + sender + ": " + message.
void Print(std::string_view message, std::string_view sender);

/// Senders are objects named by their type; texts name themselves.
template <class T>
concept NamedSender = std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view>;

/// The same, named after the sender's run-time type.
template <NamedSender T>
void Print(const T& sender, std::string_view message) {
  Print(message, SimpleTypeName(typeid(sender)));
}

/// Reports `failure` to the crash reporter, logs it as an exception, then logs "<TESSAREL>" + sender + ": " + its
/// message as an error. Never throws.
void LogError(const std::exception& failure, std::string_view sender);

template <NamedSender T>
void LogError(const T& sender, const std::exception& failure) {
  LogError(failure, SimpleTypeName(typeid(sender)));
}

/// Logs the null-reference error of ForEach.
void ReportMissingForEachArgument(std::string_view what);

/// Runs `action` on each element of `sequence` in order. A missing sequence or action is logged as an error and
/// nothing is enumerated.
template <class Sequence, class Element = typename Sequence::value_type>
void ForEach(const Sequence* sequence, const std::type_identity_t<std::function<void(const Element&)>>& action) {
  if (!sequence) return ReportMissingForEachArgument("sequence");
  if (!action) return ReportMissingForEachArgument("action");
  for (const auto& element : *sequence) action(element);
}

/// Runs `perform` (when it is set) after `delay` seconds of game time, on the routine manager. The handle stops it.
RoutineHandle RunWithDelay(std::function<void()> perform, float delay);

/// A routine for the caller to start: sends a GET to `uri`, waits until the request completes (at most 10 s) and
/// releases it. The answer and any network failure are ignored: a fire-and-forget call of a link.
Routine GetRequest(std::string uri);

/// True unless the platform reports the network as unreachable (carrier data and local networks both count).
bool IsHaveInternetConnection();

}  // namespace tessarel::UtilityExtensions
