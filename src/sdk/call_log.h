// The record of every call the game makes to an outside service, one JSON object a line, kept for driver runs.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarel::sdk {

/// Appends `{"service": ..., "call": ..., "args": {...}}` lines to the open file, in call order. Closed (the default),
/// recording does nothing. Texts registered as secrets are written as "***" wherever they appear in an argument, so the
/// file never holds an app token or key. Only sdk/ source files record; any thread. Each line is one write to the data
/// folder; a write that fails is logged as a warning and closes the file, which then ends on whole lines but a last
/// one that may be cut short.
class CallLog {
 public:
  /// Starts a fresh file at `path` (an existing one is replaced).
  static void Open(const std::filesystem::path& path);
  static void Close();
  static bool IsOpen();

  /// Masks `secret` in every later line. Empty texts are ignored.
  static void AddSecret(std::string_view secret);

  static void Record(std::string_view service, std::string_view call, const nlohmann::ordered_json& args);
  /// `text` with every registered secret masked.
  static std::string Mask(std::string_view text);
};

}  // namespace tessarel::sdk
