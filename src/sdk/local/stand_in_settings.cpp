#include "sdk/local/stand_in_settings.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <optional>

namespace tessarel::sdk {

namespace {

std::optional<StandInAnswer> ParseAnswer(const std::string& word) {
  if (word == "success") return StandInAnswer::Success;
  if (word == "absent") return StandInAnswer::Absent;
  if (word == "fault") return StandInAnswer::Fault;
  if (word == "cancel") return StandInAnswer::Cancel;
  if (word == "never") return StandInAnswer::Never;
  return std::nullopt;
}

// Joins the two names into the one map key, so "cloud" and "signIn" give "cloud.signIn".
std::string Key(std::string_view service, std::string_view operation) {
  return std::string(service) + "." + std::string(operation);
}

}  // namespace

StandInSettings StandInSettings::Load(const std::filesystem::path& shipped, const std::filesystem::path& override,
                                      std::vector<std::string>* problems) {
  StandInSettings settings;
  settings.Apply(shipped, problems);
  settings.Apply(override, problems);
  return settings;
}

void StandInSettings::Apply(const std::filesystem::path& file, std::vector<std::string>* problems) {
  std::error_code ignored;
  // The error_code overload keeps exists from throwing; a path that cannot be checked counts as
  // missing.
  if (file.empty() || !std::filesystem::exists(file, ignored)) return;
  const auto report = [&](const std::string& text) {
    if (problems) problems->push_back(file.string() + ": " + text);
  };
  try {
    const YAML::Node root = YAML::LoadFile(file.string());
    if (!root.IsMap()) return;
    if (root["online"]) online = root["online"].as<bool>();
    for (const auto& service : root) {
      // Skips plain values at the top level, such as online, which was read above.
      if (!service.second.IsMap()) continue;
      const auto serviceName = service.first.as<std::string>();
      for (const auto& operation : service.second) {
        const auto name = operation.first.as<std::string>();
        // Starts from what is already set, so an override of {delay: 0.4} over a shipped "absent"
        // gives absent after 0.4.
        StandInBehaviour behaviour = Get(serviceName, name);
        const YAML::Node& spec = operation.second;
        const YAML::Node word = spec.IsMap() ? spec["answer"] : spec;
        if (word && word.IsScalar()) {
          if (const auto answer = ParseAnswer(word.as<std::string>())) {
            behaviour.answer = *answer;
          } else {
            report(fmt::format("{}.{}: unknown answer '{}' (success, absent, fault, cancel or never)", serviceName,
                               name, word.as<std::string>()));
          }
        }
        if (spec.IsMap() && spec["delay"]) behaviour.delay = spec["delay"].as<double>();
        Set(serviceName, name, behaviour);
      }
    }
  } catch (const YAML::Exception& error) {
    // A throw ends this file where it happened: entries set before it stay, and Load still goes on
    // to the next file.
    report(error.what());
  }
}

StandInBehaviour StandInSettings::Get(std::string_view service, std::string_view operation) const {
  const auto it = behaviours_.find(Key(service, operation));
  return it == behaviours_.end() ? StandInBehaviour{} : it->second;
}

void StandInSettings::Set(std::string_view service, std::string_view operation, StandInBehaviour behaviour) {
  behaviours_[Key(service, operation)] = behaviour;
}

}  // namespace tessarel::sdk
