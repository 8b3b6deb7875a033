// The language the device is set to, as a short code.
#pragma once

#include <optional>
#include <string>

namespace tessarel {

/// The device's language as a lower-case code: "es" for "es_ES.UTF-8", "zh-cn" style codes keep their region only
/// for Chinese ("zh-TW" becomes "zh-tw"). Read from LC_ALL, LC_MESSAGES, then LANG; "en" when none names a language
/// ("C" and "POSIX" name none).
std::string SystemLanguageCode();

/// Makes SystemLanguageCode() answer `code` (tests and the driver); none goes back to the environment.
void OverrideSystemLanguage(std::optional<std::string> code);

}  // namespace tessarel
