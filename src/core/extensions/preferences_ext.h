// Booleans and dates in the preferences store, in the forms every subsystem reads back.
//
// A boolean is the integer 1 or 0. A date is the decimal text of its 64-bit binary form (DateTime::ToBinary): UTC dates
// print as numbers of 2^62 or more, local dates as negative numbers, unspecified dates as their tick count. Nothing
// here forces a write to disk; the store keeps its own schedule.
#pragma once

#include <string>
#include <string_view>

#include "core/extensions/preference_store.h"
#include "core/time/date_time.h"

namespace tessarel::PreferencesExt {

template <PreferenceStore P>
void SetBool(P& preferences, std::string_view key, bool value) {
  preferences.SetInt(key, value ? 1 : 0);
}

/// True only when the stored integer is 1 (a stored 2 reads as false); an absent key reads as `defaultValue`.
template <PreferenceStore P>
bool GetBool(const P& preferences, std::string_view key, bool defaultValue) {
  return preferences.GetInt(key).value_or(defaultValue ? 1 : 0) == 1;
}

template <PreferenceStore P>
void SetDate(P& preferences, std::string_view key, const DateTime& value) {
  preferences.SetText(key, std::to_string(value.ToBinary()));
}

/// Decodes a stored date text: `defaultValue` for a text that is not a 64-bit decimal integer, and for a number whose
/// binary form is invalid (that one is also logged as an error).
DateTime ParseStoredDate(std::string_view text, const DateTime& defaultValue);

template <PreferenceStore P>
DateTime GetDate(const P& preferences, std::string_view key, const DateTime& defaultValue) {
  const auto text = preferences.GetText(key);
  return text ? ParseStoredDate(*text, defaultValue) : defaultValue;
}

}  // namespace tessarel::PreferencesExt
