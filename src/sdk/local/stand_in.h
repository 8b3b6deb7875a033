// What every local stand-in shares: its behaviour from the settings, its later answer and its line in the call log.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

#include "sdk/errors.h"
#include "sdk/settings.h"

namespace tessarel::sdk::local {

/// The behaviour of `call` of `service`: the files' "service.call" when they name it, else "service".
Behaviour BehaviourOf(std::string_view service, std::string_view call);

/// Answers `call` on a later frame as the settings say: after the delay with the failure (when told to fail) or
/// nothing; never when silent.
void AnswerLater(std::string_view service, std::string_view call, std::function<void(Failure)> answer);

/// Records the call in the call log.
void Record(std::string_view service, std::string_view call, const nlohmann::ordered_json& args = {});

}  // namespace tessarel::sdk::local
