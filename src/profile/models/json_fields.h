// Strict reading of the profile's JSON values: a value of the wrong kind or range makes the whole text unreadable.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tessarel::profile_json {

/// A JSON text that is not the record it should be.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A whole number that fits 32 bits; anything else is unreadable.
inline std::int32_t ToInt32(const nlohmann::ordered_json& value, const char* what) {
  if (!value.is_number_integer()) throw Unreadable(std::string(what) + " is not a whole number");
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > std::uint64_t(high)) throw Unreadable(std::string(what) + " is out of range");
    return static_cast<std::int32_t>(value.get<std::uint64_t>());
  }
  const auto number = value.get<std::int64_t>();
  if (number < low || number > high) throw Unreadable(std::string(what) + " is out of range");
  return static_cast<std::int32_t>(number);
}

inline std::int32_t Int(const nlohmann::ordered_json& object, const char* key, std::int32_t fallback) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return ToInt32(*it, key);
}

inline std::string Text(const nlohmann::ordered_json& object, const char* key, std::string fallback) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_string()) throw Unreadable(std::string(key) + " is not a text");
  return it->get<std::string>();
}

/// The array under `key` (empty when absent or null); anything else is unreadable.
inline const nlohmann::ordered_json& Array(const nlohmann::ordered_json& object, const char* key) {
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::array();
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return empty;
  if (!it->is_array()) throw Unreadable(std::string(key) + " is not a list");
  return *it;
}

inline const nlohmann::ordered_json& Object(const nlohmann::ordered_json& value) {
  if (!value.is_object()) throw Unreadable("a list entry is not a record");
  return value;
}

/// Parses `text` as one JSON object.
inline nlohmann::ordered_json ParseObject(std::string_view text) {
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw Unreadable("not a JSON object");
  return json;
}

}  // namespace tessarel::profile_json
