/*
 * Keeps the raw text of each added language and a parsed table of the current one only.
 * AddLanguage merely stores, so a language must be added before SetCurrentLanguage, which parses
 * it at once. Listeners hear of the switch at the next update, when lookups already give the new
 * texts.
 */
#include "device/localization/localization_package.h"

#include "device/localization/polylo.h"
#include "engine/text/right_to_left.h"

namespace tessarel {

TESSAREL_REGISTER(LocalizationPackage);

void LocalizationPackage::Describe(Type<LocalizationPackage>&) {}

void LocalizationPackage::OnCreate() { current_ = this; }

void LocalizationPackage::AddLanguage(const std::string& code, std::string text, bool rightToLeft) {
  sources_[code] = Source{std::move(text), rightToLeft};
}

void LocalizationPackage::SetCurrentLanguage(const std::string& code) {
  current_language_ = code;
  Rebuild();
  // Only a mark: several switches before one update raise a single event.
  changePending_ = true;
}

void LocalizationPackage::Rebuild() {
  texts_.clear();
  const auto it = sources_.find(current_language_);
  // For a language never added the table stays empty, so lookups give none or the fallback.
  if (it == sources_.end()) return;
  texts_ = ReadPackageEntries(it->second.text, [](const std::string& message) { Polylo::logger().Warning(message); });
  if (!it->second.rightToLeft) return;
  // Only the texts are shaped; keys must stay as written for lookups to match.
  for (auto& [key, value] : texts_) value = ShapeArabicLetters(value, true);
}

void LocalizationPackage::OnUpdate() {
  if (!changePending_) return;
  // Cleared before raising, so a listener that switches the language again gets another event at
  // the next update.
  changePending_ = false;
  localizationChanged_.Raise();
}

std::optional<std::string> LocalizationPackage::Lookup(std::string_view key) const {
  const auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

std::string LocalizationPackage::Lookup(std::string_view key, std::string_view fallback) const {
  auto text = Lookup(key);
  return text ? *text : std::string(fallback);
}

}  // namespace tessarel
