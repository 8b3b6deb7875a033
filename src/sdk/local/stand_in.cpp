#include "sdk/local/stand_in.h"

#include <string>

#include "sdk/call_log.h"
#include "sdk/later.h"

namespace tessarel::sdk::local {

Behaviour BehaviourOf(std::string_view service, std::string_view call) {
  // An entry for the exact call replaces the service's entry whole; the two are not merged field
  // by field.
  if (auto specific = Settings::Find(std::string(service) + "." + std::string(call))) return *specific;
  return Settings::For(service);
}

void AnswerLater(std::string_view service, std::string_view call, std::function<void(Failure)> answer) {
  const Behaviour behaviour = BehaviourOf(service, call);
  if (behaviour.silent) return;
  Later::Post(behaviour.delay, [answer = std::move(answer), failure = behaviour.fail] { answer(failure); });
}

void Record(std::string_view service, std::string_view call, const nlohmann::ordered_json& args) {
  CallLog::Record(service, call, args);
}

}  // namespace tessarel::sdk::local
