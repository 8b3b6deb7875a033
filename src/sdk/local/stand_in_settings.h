// What the local stand-ins of outside services answer: read from the data folder's sdk.yaml over the shipped defaults.
//
//   online: true            # false: every call fails as if the network were down
//   cloud:
//     signIn: success       # success | absent | fault | cancel | never
//     documentGet: {answer: success, delay: 0.4}   # delay: seconds of real time before the answer
//
// Sections of other services are left to them; an unknown answer word is reported and the default kept.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel::sdk {

enum class StandInAnswer { Success, Absent, Fault, Cancel, Never };

struct StandInBehaviour {
  StandInAnswer answer = StandInAnswer::Success;
  double delay = 0;
};

class StandInSettings {
 public:
  /// The shipped file, then the data folder's file on top; missing files are skipped. Problems (bad YAML, an unknown
  /// answer) are added to `problems` and the rest still applies.
  static StandInSettings Load(const std::filesystem::path& shipped, const std::filesystem::path& override,
                              std::vector<std::string>* problems);

  /// The behaviour of `operation` of `service`; success at once when not set.
  StandInBehaviour Get(std::string_view service, std::string_view operation) const;
  void Set(std::string_view service, std::string_view operation, StandInBehaviour behaviour);

  bool online = true;

 private:
  void Apply(const std::filesystem::path& file, std::vector<std::string>* problems);
  std::map<std::string, StandInBehaviour, std::less<>> behaviours_;
};

}  // namespace tessarel::sdk
