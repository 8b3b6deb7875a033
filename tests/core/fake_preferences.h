// A preferences store in memory with the engine store's interface, counting its flushes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessarel::testing {

class FakePreferences {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;

  // Setting a key again replaces the old value even when its type differs.
  void SetInt(std::string_view key, std::int64_t value) { values[std::string(key)] = value; }
  void SetText(std::string_view key, std::string_view value) { values[std::string(key)] = std::string(value); }
  std::optional<std::int64_t> GetInt(std::string_view key) const { return Get<std::int64_t>(key); }
  std::optional<std::string> GetText(std::string_view key) const { return Get<std::string>(key); }
  // Always succeeds and writes nothing; only the count changes.
  bool Flush() {
    ++flushes;
    return true;
  }

  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;
  int flushes = 0;

 private:
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    const auto it = values.find(key);
    // A value of another type counts as absent and is not converted, so GetInt on a stored text
    // "1" gives nothing.
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
};

}  // namespace tessarel::testing
