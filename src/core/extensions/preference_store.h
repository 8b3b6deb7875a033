// What the core layer needs of a preferences store: typed integers and texts under text keys, and an explicit write.
//
// The engine's Preferences is one; tests use a map in memory. Code written against this concept calls the store only
// through these members.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/preferences.h"

namespace tessarel {

template <class P>
concept PreferenceStore = requires(P& store, const P& view, std::string_view key, std::int64_t number) {
  store.SetInt(key, number);
  store.SetText(key, key);
  { view.GetInt(key) } -> std::same_as<std::optional<std::int64_t>>;
  { view.GetText(key) } -> std::same_as<std::optional<std::string>>;
  { store.Flush() } -> std::convertible_to<bool>;
};

static_assert(PreferenceStore<Preferences>);

}  // namespace tessarel
