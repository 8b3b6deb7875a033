/*
 * Keeps one process-wide record of service calls as JSON lines, masking registered secrets in the
 * argument texts before a line is written. The functions share a single State behind one mutex,
 * and recording is active exactly while that state holds a path. A failed write clears the path;
 * its error is carried out of the locked block and logged afterwards.
 */
#include "sdk/call_log.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/log.h"
#include "engine/storage/file_io.h"

namespace tessarel::sdk {

namespace {

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> file;
  std::vector<std::string> secrets;
};

// C++ initialises the local static once, even when two threads make the first call together.
State& Current() {
  static State state;
  return state;
}

// The caller must already hold the mutex. It is not recursive, so Record masks through here and
// not through Mask, which would lock again.
std::string MaskLocked(const State& state, std::string text) {
  for (const auto& secret : state.secrets) {
    // The search resumes after the three stars just written, so a secret such as "*" cannot match
    // its own replacement forever. With the secret "abc", "xabcabc" becomes "x***abc", and the
    // search from index 4 then gives "x******".
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
      text.replace(at, secret.size(), "***");
  }
  return text;
}

// Recurses through arrays and objects, so texts at any depth are masked; numbers and booleans stay
// as they are.
void MaskValues(const State& state, nlohmann::ordered_json& value) {
  if (value.is_string()) {
    value = MaskLocked(state, value.get<std::string>());
  } else if (value.is_structured()) {
    for (auto& item : value) MaskValues(state, item);
  }
}

// A write that failed closes the record, so that it never holds a line cut short in its middle; said once, outside
// the lock, in case a log listener records a call.
void Refused(const std::string& error) {
  Log(LogSeverity::Warning, error + ". The calls from here on are not recorded.");
}

}  // namespace

void CallLog::Open(const std::filesystem::path& path) {
  State& state = Current();
  std::string error;
  {
    std::lock_guard lock(state.mutex);
    // Cleared first, so that a failed start leaves the record closed instead of still appending to
    // the former file.
    state.file.reset();
    if (WriteFileAtomically(path, "", &error)) state.file = path;
  }
  if (!error.empty()) Refused(error);
}

void CallLog::Close() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  state.file.reset();
  // Secrets end with the record and must be added again after a Close, whereas Open keeps those
  // already registered.
  state.secrets.clear();
}

bool CallLog::IsOpen() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  return state.file.has_value();
}

void CallLog::AddSecret(std::string_view secret) {
  // An empty text is found at every position, so masking it would insert stars without end.
  if (secret.empty()) return;
  State& state = Current();
  std::lock_guard lock(state.mutex);
  state.secrets.emplace_back(secret);
}

void CallLog::Record(std::string_view service, std::string_view call, const nlohmann::ordered_json& args) {
  State& state = Current();
  std::string error;
  {
    std::lock_guard lock(state.mutex);
    if (!state.file) return;
    nlohmann::ordered_json line;
    line["service"] = service;
    line["call"] = call;
    line["args"] = args.is_null() ? nlohmann::ordered_json::object() : args;
    MaskValues(state, line["args"]);
    if (!AppendToFile(*state.file, line.dump() + '\n', &error)) state.file.reset();
  }
  if (!error.empty()) Refused(error);
}

std::string CallLog::Mask(std::string_view text) {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  return MaskLocked(state, std::string(text));
}

}  // namespace tessarel::sdk
