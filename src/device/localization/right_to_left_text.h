// Writing texts into labels in the active language's direction.
#pragma once

#include <string>
#include <string_view>

namespace tessarel {
class Node;
}
namespace tessarel::ui {
class Label;
}

namespace tessarel::UtilityExtensions {

/// In a right-to-left language: the label lays out right to left and gets the display form of `value` (markup kept
/// valid). Otherwise: the label lays out left to right and gets `value` as it is.
void CheckAndFixRTL(ui::Label& label, std::string_view value);

/// Hides a phrase in a text: every occurrence of each of the phrase's words (also inside longer words) becomes as many
/// white underscores as it has characters. One pass over the original text, so the markup it inserts is never touched
/// again; empty words are dropped.
std::string MaskPhrase(std::string_view text, std::string_view phrase);

/// Lays every text tagged "Translate" under `parent` (inactive ones included) out for the active language: a
/// localized text writes its key's text again with the right-to-left check, a plain label takes the active
/// direction. Returns `status` unchanged (the caller keeps it as its Thai-font flag).
bool OrganiseTextViewByLang(bool status, Node& parent);

}  // namespace tessarel::UtilityExtensions
