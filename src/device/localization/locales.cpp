/*
 * Holds a fixed table of cultures and looks one up by exact code, copying the match into a Locale
 * that owns its strings.
 */
#include "device/localization/locales.h"

#include <array>

namespace tessarel {
namespace {

// Views suffice because the table is filled from string literals, which live as long as the
// program.
struct Culture {
  std::string_view code, name, nativeName;
};

// The English names are also keys: configuration flags, fonts and sheet titles are matched against
// them, so renaming one here detaches those entries.
constexpr std::array kCultures{
    Culture{"en", "English", "English"},
    Culture{"es", "Spanish", "español"},
    Culture{"fr", "French", "français"},
    Culture{"de", "German", "Deutsch"},
    Culture{"it", "Italian", "italiano"},
    Culture{"pt", "Portuguese", "português"},
    Culture{"tr", "Turkish", "Türkçe"},
    Culture{"ru", "Russian", "русский"},
    Culture{"ar", "Arabic", "العربية"},
    Culture{"he", "Hebrew", "עברית"},
    Culture{"ur", "Urdu", "اردو"},
    Culture{"ja", "Japanese", "日本語"},
    Culture{"ko", "Korean", "한국어"},
    Culture{"th", "Thai", "ไทย"},
    Culture{"zh-cn", "Chinese (Simplified)", "中文(简体)"},
    Culture{"zh-tw", "Chinese (Traditional)", "中文(繁體)"},
};

}  // namespace

// Case matters: "zh-cn" is found, "zh-CN" is not.
std::optional<Locale> FindCulture(std::string_view code) {
  for (const Culture& culture : kCultures) {
    if (culture.code == code)
      return Locale{std::string(culture.code), std::string(culture.name), std::string(culture.nativeName)};
  }
  return std::nullopt;
}

}  // namespace tessarel
