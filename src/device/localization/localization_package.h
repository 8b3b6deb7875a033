// The localization package: the texts of every language handed to it, the current one, and its change event.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/multicast.h"
#include "device/localization/language_file.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Holds each language's file text (handed over once per run) and the parsed texts of the current language only.
///
/// Texts are read by the package rule of the language files; a right-to-left language's texts get their Arabic letters
/// joined and Eastern Arabic digits when the language becomes current. SetCurrentLanguage makes its texts readable at
/// once; LocalizationChanged is raised from the next frame's update, once per change. Placeholders ("{x}", "{0}") are
/// left as they are. One package lives on the localization bridge's object. Main thread only.
class LocalizationPackage final : public Component {
 public:
  static void Describe(Type<LocalizationPackage>& type);

  /// The package on the bridge; null before the bridge made it.
  static LocalizationPackage* Current() { return current_.Get(); }

  /// Raised after the current language's texts were rebuilt.
  static Multicast<>& LocalizationChanged() { return localizationChanged_; }

  bool HasLanguage(std::string_view code) const { return sources_.contains(code); }
  void AddLanguage(const std::string& code, std::string text, bool rightToLeft);

  const std::string& CurrentLanguage() const { return current_language_; }
  void SetCurrentLanguage(const std::string& code);

  /// The current language's text of `key`; none when it has none.
  std::optional<std::string> Lookup(std::string_view key) const;
  std::string Lookup(std::string_view key, std::string_view fallback) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Source {
    std::string text;
    bool rightToLeft = false;
  };

  void Rebuild();

  static inline Ref<LocalizationPackage> current_;
  static inline Multicast<> localizationChanged_;
  std::map<std::string, Source, std::less<>> sources_;
  std::string current_language_;
  Translations texts_;
  bool changePending_ = false;
};

}  // namespace tessarel
