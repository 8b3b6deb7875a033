// What the local stand-ins of the outside services answer: the shipped defaults with the data folder's sdk.yaml over
// them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarel::sdk {

/// How one stand-in answers. `fail` set: every call it answers reports that failure; `silent`: it never answers;
/// otherwise it answers after `delay` seconds of real time (and never on the frame of the call).
struct Behaviour {
  std::optional<std::string> fail;
  bool silent = false;
  double delay = 0;
};

/// The stand-ins' settings, read once per run. The file is a map (the cloud stand-ins read their own section of the
/// same file, see local/stand_in_settings.h):
///
///   online: true                       # the network counts as reachable (false: offline)
///   services:                          # per service: fail: "reason", silent: true, delay: seconds
///     admost: {fail: "No fill"}
///   remote:                            # remote values per provider ("firebase", "admost"), by remote key
///     firebase: {ShopRewardedGift: 75}
///   answers:                           # scripted answers of a service, by name
///     consentPlatform: {shouldCollectConsent: false}
///
/// A key missing from sdk.yaml keeps the shipped default. Main thread only, except Online(), which any thread may read.
class Settings {
 public:
  /// Reads `defaults` and then `overrides` (either may be missing). A file that does not read is logged with its place
  /// and ignored, so the stand-ins fall back to the shipped answers.
  static void Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides);
  /// The same from texts (tests).
  static void LoadText(std::string_view defaults, std::string_view overrides);
  static void Reset();

  static bool Online();
  static void SetOnline(bool online);

  /// The behaviour of `service`; the default (answer at once, on the next frame) when the files name none.
  static Behaviour For(std::string_view service);
  /// The behaviour the files give `service`, if any.
  static std::optional<Behaviour> Find(std::string_view service);
  static void SetBehaviour(std::string_view service, Behaviour behaviour);

  /// The remote value of `key` at `provider` as the file holds it (a scalar's text, or JSON for a list or a map).
  static std::optional<std::string> Remote(std::string_view provider, std::string_view key);
  /// Makes `provider` answer `value` for `key` for the rest of the run, as if the file said so.
  static void SetRemote(std::string_view provider, std::string_view key, std::string value);
  /// A scripted answer; the text of a scalar, JSON otherwise.
  static std::optional<std::string> Answer(std::string_view service, std::string_view name);
  static void SetAnswer(std::string_view service, std::string_view name, std::string value);
};

}  // namespace tessarel::sdk
