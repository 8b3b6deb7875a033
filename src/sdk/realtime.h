// A realtime database: one JSON tree whose nodes are watched for value and child events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/task.h"

namespace tessarel::sdk {

/// What a listener hears. `error` is set for a database error; otherwise `rawJson` is the node's JSON ("null" for an
/// empty node). Child events also name the child's `key`.
struct RealtimeEvent {
  enum class Kind { Value, ChildAdded, ChildChanged, ChildRemoved };
  Kind kind = Kind::Value;
  std::string key;
  std::string rawJson = "null";
  std::optional<std::string> error;
};

/// Paths are node names joined by "/". Listeners are called on the main thread, in the order they were added; a
/// listener hears the current value (or one added event per child) first, then every change.
class IRealtimeDatabase {
 public:
  using Listener = std::function<void(const RealtimeEvent&)>;
  virtual ~IRealtimeDatabase() = default;

  /// Value events of the node at `path`. Returns the listener's id.
  virtual std::int64_t ListenValue(const std::string& path, Listener listener) = 0;
  /// Child added, changed and removed events of the node at `path`.
  virtual std::int64_t ListenChildren(const std::string& path, Listener listener) = 0;
  virtual void StopListening(std::int64_t id) = 0;
  /// Replaces the node at `path` with the JSON value `rawJson` ("null" removes it).
  virtual Task<Done> SetRawJson(const std::string& path, const std::string& rawJson) = 0;
  /// A new child key under `path`: 20 characters that sort in the order they were made.
  virtual std::string PushKey(const std::string& path) = 0;
};

}  // namespace tessarel::sdk
