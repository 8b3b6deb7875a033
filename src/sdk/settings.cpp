#include "sdk/settings.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>

#include "engine/platform/log.h"
#include "engine/storage/file_io.h"
#include "engine/templates/data.h"

namespace tessarel::sdk {

namespace {

using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

struct State {
  // Atomic because Online() may be read off the main thread; the maps below have no lock and stay
  // with the main thread.
  std::atomic<bool> online{true};
  std::map<std::string, Behaviour, std::less<>> behaviours;
  Table remote;
  Table answers;
};

State& Current() {
  static State state;
  return state;
}

nlohmann::ordered_json ToJson(const Data& data) {
  if (data.IsMap()) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data.Entries()) object[key] = ToJson(value);
    return object;
  }
  if (data.IsList()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : data.Items()) list.push_back(ToJson(item));
    return list;
  }
  if (data.IsNull()) return nullptr;
  // A scalar stays text unless it reads as a number or a flag, so that JSON values keep their kinds.
  const std::string& text = data.Text();
  // With exceptions off, plain words give a discarded value. "75" becomes the number 75 and "true"
  // a flag, while "007" is not valid JSON and "null" is neither kind, so both stay text.
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean())) return parsed;
  return text;
}

std::string ScalarOrJson(const Data& data) { return data.IsScalar() ? data.Text() : ToJson(data).dump(); }

void ReadTable(const Data* section, Table& table) {
  if (!section || !section->IsMap()) return;
  for (const auto& [group, entries] : section->Entries()) {
    if (!entries.IsMap()) continue;
    // Assigns key by key, so a group in the overrides adds to the default group instead of
    // replacing it.
    for (const auto& [key, value] : entries.Entries()) table[group][key] = ScalarOrJson(value);
  }
}

Behaviour ReadBehaviour(const Data& data, Behaviour behaviour) {
  if (const Data* fail = data.Find("fail")) {
    // A null or "false" clears a failure taken over from the defaults; an empty text still means
    // failing, with the reason "Failed".
    if (fail->IsNull() || (fail->IsScalar() && fail->Text() == "false")) {
      behaviour.fail.reset();
    } else {
      behaviour.fail = fail->Text().empty() ? "Failed" : fail->Text();
    }
  }
  if (const Data* silent = data.Find("silent")) behaviour.silent = silent->AsBool();
  if (const Data* delay = data.Find("delay")) behaviour.delay = delay->AsDouble();
  return behaviour;
}

void Apply(const Data& root) {
  State& state = Current();
  if (!root.IsMap()) return;
  if (const Data* online = root.Find("online")) state.online = online->AsBool();
  if (const Data* services = root.Find("services"); services && services->IsMap()) {
    // The behaviour already held is the starting point: {fail: "No fill"} in the defaults and
    // {delay: 2} in the overrides end up as one behaviour with both.
    for (const auto& [name, data] : services->Entries())
      if (data.IsMap()) state.behaviours[name] = ReadBehaviour(data, state.behaviours[name]);
  }
  ReadTable(root.Find("remote"), state.remote);
  ReadTable(root.Find("answers"), state.answers);
}

void ApplyText(std::string_view text, const std::string& name) {
  try {
    // ParseYaml finishes before Apply starts, so a text that does not parse changes nothing.
    Apply(ParseYaml(text, name));
  } catch (const DataError& error) {
    Log(LogSeverity::Error,
        error.place().ToString() + ": " + error.message() + " (the stand-ins keep their other answers)");
  }
}

std::optional<std::string> Lookup(const Table& table, std::string_view group, std::string_view key) {
  // Uses find rather than operator[], so a miss adds no empty group.
  const auto g = table.find(group);
  if (g == table.end()) return std::nullopt;
  const auto k = g->second.find(key);
  if (k == g->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace

void Settings::Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
  Reset();
  for (const auto& path : {defaults, overrides}) {
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    if (path.empty() || !std::filesystem::exists(path, error)) continue;
    if (const auto text = ReadWholeFile(path)) ApplyText(*text, path.string());
  }
}

void Settings::LoadText(std::string_view defaults, std::string_view overrides) {
  Reset();
  ApplyText(defaults, "defaults");
  ApplyText(overrides, "sdk.yaml");
}

void Settings::Reset() {
  State& state = Current();
  state.online = true;
  state.behaviours.clear();
  state.remote.clear();
  state.answers.clear();
}

bool Settings::Online() { return Current().online.load(); }
void Settings::SetOnline(bool online) { Current().online = online; }

Behaviour Settings::For(std::string_view service) {
  const auto& behaviours = Current().behaviours;
  const auto it = behaviours.find(service);
  return it == behaviours.end() ? Behaviour{} : it->second;
}

// Unlike For, this tells a service without an entry from one whose entry holds the default values.
std::optional<Behaviour> Settings::Find(std::string_view service) {
  const auto& behaviours = Current().behaviours;
  const auto it = behaviours.find(service);
  if (it == behaviours.end()) return std::nullopt;
  return it->second;
}

// Replaces the whole behaviour, whereas an entry read from a file changes just the keys it names.
void Settings::SetBehaviour(std::string_view service, Behaviour behaviour) {
  Current().behaviours[std::string(service)] = std::move(behaviour);
}

std::optional<std::string> Settings::Remote(std::string_view provider, std::string_view key) {
  return Lookup(Current().remote, provider, key);
}

void Settings::SetRemote(std::string_view provider, std::string_view key, std::string value) {
  Current().remote[std::string(provider)][std::string(key)] = std::move(value);
}

std::optional<std::string> Settings::Answer(std::string_view service, std::string_view name) {
  return Lookup(Current().answers, service, name);
}

void Settings::SetAnswer(std::string_view service, std::string_view name, std::string value) {
  Current().answers[std::string(service)][std::string(name)] = std::move(value);
}

}  // namespace tessarel::sdk
