// The game's single entry to localization: texts by key with fallbacks, numbered arguments, the language list and
// switch, and the right-to-left languages.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/runtime/multicast.h"
#include "core/singletons/singleton_wrapper.h"
#include "device/localization/locales.h"
#include "engine/text/format.h"

namespace tessarel {

/// Texts looked up here carry an English fallback, so a key itself is never shown. A translation writes "{x}" for
/// each argument; they are filled in their order of appearance. OnLanguageChange is raised after every language
/// change, once the new texts are there. Main thread only.
class LocalizationManager final : public SingletonWrapper<LocalizationManager> {
 public:
  static void Describe(Type<LocalizationManager>& type);

  /// Follows the module's changes; the first change action runs once the module has a result.
  void Initialize(IBaseManagerService* managerService) override;
  /// With the module's result.
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  static Multicast<>& OnLanguageChange() { return onLanguageChange_; }

  static const std::string& ActiveLanguageCode();
  /// The culture of the active code; none before the first change action.
  const std::optional<Locale>& ActiveCulture() const { return activeCulture_; }
  static bool IsReady();
  static bool IsThai();
  static bool IsChinese();
  /// The active code is "en"; with no active code, the device's language is English.
  static bool IsEnglish();
  static bool IsRtlLanguage();
  static bool IsRtl(std::string_view languageCode);

  static void SetLanguage(const std::string& code);
  /// Code to native name of the offered languages, in configured order.
  static std::vector<std::pair<std::string, std::string>> GetLanguageList();

  static std::string Get(std::string_view key, std::string_view fallback);
  static std::optional<std::string> TryGet(std::string_view key);
  /// The translation with its "{x}" numbered "{0}", "{1}"...; the fallback unchanged when there is no translation.
  static std::string GetFormatted(std::string_view name, std::string_view formattedFallback);
  /// The same, filled with the arguments; a translation that does not fit them logs an error and the fallback is
  /// filled instead.
  template <class... Args>
  requires(sizeof...(Args) > 0) static std::string
      GetFormatted(std::string_view name, std::string_view formattedFallback, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> values{FormatArg(args)...};
    return FormatNumbered(GetFormatted(name, formattedFallback), formattedFallback, values);
  }

  static std::string LocalizedDayText(int i) { return GetFormatted("Day_X", "Day {0}", i); }
  static std::string LocalizedLevelText(int i) { return GetFormatted("Level_X", "Level {0}", i); }
  static std::string LocalizedChapterText(int i) { return GetFormatted("Chapter_X", "Chapter {0}", i); }

  /// The text with its Arabic letters joined and Eastern Arabic digits, as right-to-left language files are loaded.
  static std::string FixRtl(std::string_view text);

  static inline const std::vector<std::string> RTLLangugages{"ar", "he", "ur"};

 private:
  static std::string FormatNumbered(const std::string& text, std::string_view fallback,
                                    std::span<const FormatArg> values);
  void OnModuleLanguageChange(const std::string& code);
  void ChangeAction();

  static inline Multicast<> onLanguageChange_;
  std::optional<Locale> activeCulture_;
};

}  // namespace tessarel
