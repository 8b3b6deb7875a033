// Names of enumeration values, for templates, logs and preferences. Declare them beside the enumeration:
//
//   enum class GuiState { Map = 0, GamePlay = 1 };
//   TESSAREL_ENUM_NAMES(GuiState, {GuiState::Map, "Map"}, {GuiState::GamePlay, "GamePlay"});
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarel {

template <class E>
struct EnumNames;  // static const std::vector<std::pair<E, std::string_view>>& List();

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::List();
};

/// The member's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::List())
    if (v == value) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

/// Parses a member name, ignoring case.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
  };
  for (const auto& [v, name] : EnumNames<E>::List())
    if (same(name, text)) return v;
  return std::nullopt;
}

template <NamedEnum E>
std::vector<std::string> EnumNameList() {
  std::vector<std::string> names;
  for (const auto& [v, name] : EnumNames<E>::List()) names.emplace_back(name);
  return names;
}

}  // namespace tessarel

#define TESSAREL_ENUM_NAMES(E, ...)                                               \
  template <>                                                                     \
  struct tessarel::EnumNames<E> {                                                 \
    static const std::vector<std::pair<E, std::string_view>>& List() {            \
      static const std::vector<std::pair<E, std::string_view>> list{__VA_ARGS__}; \
      return list;                                                                \
    }                                                                             \
  }
