/*
 * Answers with the override if one is set, else with the first locale variable that names a
 * language, cut down to a short code.
 */
#include "engine/platform/system_language.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace tessarel {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> code;
  return code;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<std::string> CodeOf(std::string_view locale) {
  const std::size_t end = locale.find_first_of(".@");
  locale = locale.substr(0, end);
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string code = Lower(std::string(locale));
  std::replace(code.begin(), code.end(), '_', '-');
  // By now "es_ES.UTF-8" is "es-es" and is cut to "es", while "zh_TW" stays "zh-tw". With no
  // hyphen, find gives npos and the code stays whole.
  if (!code.starts_with("zh-")) code = code.substr(0, code.find('-'));
  return code;
}

}  // namespace

std::string SystemLanguageCode() {
  // The override is returned as given, without the lowering and trimming done in CodeOf().
  if (Override()) return *Override();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value) continue;
    // An empty value or "C" does not end the search; the next variable is tried.
    if (auto code = CodeOf(value)) return *code;
  }
  return "en";
}

void OverrideSystemLanguage(std::optional<std::string> code) { Override() = std::move(code); }

}  // namespace tessarel
