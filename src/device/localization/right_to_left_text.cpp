/*
 * Adapts label texts to the language's direction and masks the words of a phrase inside a text.
 * The direction helpers ask LocalizationManager on each call, so they follow the current language
 * without keeping state. MaskPhrase is independent of them and works on UTF-8 bytes.
 */
#include "device/localization/right_to_left_text.h"

#include <algorithm>
#include <vector>

#include "device/localization/localization_manager.h"
#include "device/localization/localized_view.h"
#include "engine/text/right_to_left.h"
#include "engine/ui/label.h"

namespace tessarel::UtilityExtensions {

void CheckAndFixRTL(ui::Label& label, std::string_view value) {
  if (LocalizationManager::IsRtlLanguage()) {
    label.SetRightToLeft(true);
    label.SetText(RightToLeftDisplayForm(value, label.markup()));
    return;
  }
  // Cleared explicitly, because the same label may have shown a right-to-left text before.
  label.SetRightToLeft(false);
  label.SetText(std::string(value));
}

namespace {

void OrganiseNode(Node& node, bool rightToLeft) {
  if (node.tag() == "Translate") {
    if (auto* localized = node.Get<LocalizedText>()) {
      // Refresh writes the text and sets the direction itself; a tagged label without
      // LocalizedText gets only the direction and keeps its text.
      localized->Refresh();
    } else if (auto* label = node.Get<ui::Label>()) {
      label->SetRightToLeft(rightToLeft);
    }
  }
  node.ForEachChild([rightToLeft](Node& child) { OrganiseNode(child, rightToLeft); });
}

}  // namespace

bool OrganiseTextViewByLang(bool status, Node& parent) {
  OrganiseNode(parent, LocalizationManager::IsRtlLanguage());
  // The status is handed back untouched and has no influence on the walk.
  return status;
}

namespace {

std::vector<std::string_view> Words(std::string_view phrase) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < phrase.size()) {
    const std::size_t end = std::min(phrase.find_first_of(" \t\r\n", at), phrase.size());
    // Consecutive separators give an empty piece, which is skipped. The pieces are views into the
    // phrase and must not outlive it.
    if (end > at) words.push_back(phrase.substr(at, end - at));
    at = end + 1;
  }
  // Longer words first, so that "of" does not hide half of "often" when both are in the phrase.
  std::stable_sort(words.begin(), words.end(), [](auto a, auto b) { return a.size() > b.size(); });
  return words;
}

std::size_t CharacterCount(std::string_view word) {
  // Counts the bytes that start a UTF-8 character, so "né", three bytes long, counts as 2.
  return static_cast<std::size_t>(
      std::count_if(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string MaskPhrase(std::string_view text, std::string_view phrase) {
  const auto words = Words(phrase);
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // Words match inside longer words too, and by exact bytes. With the phrase "a cat", the text
    // "cat sat" keeps its space, "s" and "t", while "cat" becomes three underscores and the "a" of
    // "sat" one. An empty phrase leaves the text unchanged.
    const auto match =
        std::find_if(words.begin(), words.end(), [&](auto word) { return text.substr(at).starts_with(word); });
    if (match == words.end()) {
      out += text[at++];
      continue;
    }
    out += "<color=#FFFFFF>" + std::string(CharacterCount(*match), '_') + "</color>";
    at += match->size();
  }
  return out;
}

}  // namespace tessarel::UtilityExtensions
