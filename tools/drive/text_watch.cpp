/*
 * Finds shown labels whose text spills or cannot be drawn, and matches texts between English and
 * the active language. AfterFrame walks the scene, and Look replaces the entry of a label that
 * differs from what was last recorded; entries left unchanged long enough go to Measure, which
 * logs problems. Entries are stamped with a frame counter, so the walk must come before the sweep
 * that drops those without the current stamp. KeyOfLabel supplies the key for the log, and
 * TextsMeaning goes from an English text to its translations.
 */
#include "text_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "device/localization/language_file.h"
#include "device/localization/localization_manager.h"
#include "device/localization/localized_view.h"
#include "device/localization/polylo.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/right_to_left.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"

namespace tessarel::drive {

namespace {

/// The keys of the English file, with their texts.
const Translations& English() {
  // Read on first use and kept for the rest of the run. If the file cannot be read the table is
  // empty: KeyOfLabel then finds only bound keys, and TextsMeaning returns just its argument.
  static const Translations english = [] {
    const auto text = ReadTextFile(LocalizationUtility::LocalLanguagesFolder() / "en.txt");
    return text ? ReadPackageEntries(*text, [](const std::string&) {}) : Translations{};
  }();
  return english;
}

/// The forms a key's text may take on a label of the active language: as it stands, and in right-to-left display order.
std::vector<std::string> ShownForms(std::string_view key, bool markup) {
  const auto text = LocalizationManager::TryGet(key);
  // A missing or empty translation gives no forms, so such a key cannot match a label with empty
  // text.
  if (!text || text->empty()) return {};
  std::vector<std::string> forms{*text};
  if (LocalizationManager::IsRtlLanguage()) forms.push_back(RightToLeftDisplayForm(*text, markup));
  return forms;
}

/// Whether `text` is `pattern` with each "{x}" standing for some text (an argument filled in).
bool MatchesPattern(std::string_view text, std::string_view pattern) {
  constexpr std::string_view kArgument = "{x}";
  std::size_t at = 0;
  bool first = true;
  while (true) {
    const std::size_t hole = pattern.find(kArgument);
    const std::string_view piece = pattern.substr(0, hole);
    if (first) {
      if (!text.starts_with(piece)) return false;
      at = piece.size();
    } else if (hole == std::string_view::npos) {
      // The last piece is anchored to the end, and the size test keeps it off what is already
      // matched: "aba" does not match "ab{x}ba", as 3 is less than 2 + 2.
      return text.size() >= at + piece.size() && text.ends_with(piece);
    } else {
      // Taking the earliest match leaves the most text for the pieces that follow.
      const std::size_t found = text.find(piece, at);
      if (found == std::string_view::npos) return false;
      at = found + piece.size();
    }
    // Only a pattern without any hole ends here, and it must equal the whole text.
    if (hole == std::string_view::npos) return at == text.size();
    pattern.remove_prefix(hole + kArgument.size());
    first = false;
  }
}

/// The arguments that fill `pattern`'s "{x}" holes to make `text`, in order; none when it does not match.
std::optional<std::vector<std::string>> Arguments(std::string_view text, std::string_view pattern) {
  constexpr std::string_view kArgument = "{x}";
  std::vector<std::string_view> pieces;
  for (std::size_t hole; (hole = pattern.find(kArgument)) != std::string_view::npos;
       pattern.remove_prefix(hole + kArgument.size()))
    pieces.push_back(pattern.substr(0, hole));
  pieces.push_back(pattern);
  if (pieces.size() < 2 || !text.starts_with(pieces.front()) || !text.ends_with(pieces.back()) ||
      text.size() < pieces.front().size() + pieces.back().size())
    return std::nullopt;
  std::vector<std::string> arguments;
  std::size_t at = pieces.front().size();
  // With "3 of 10" and "{x} of {x}", the pieces are "", " of " and "", and end is 7. " of " is
  // found at 1, which gives "3" and moves `at` to 5; the rest gives "10".
  const std::size_t end = text.size() - pieces.back().size();
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    const std::size_t found = pieces[i].empty() ? at : text.find(pieces[i], at);
    if (found == std::string_view::npos || found > end) return std::nullopt;
    arguments.emplace_back(text.substr(at, found - at));
    at = found + pieces[i].size();
  }
  // A middle piece can start before `end` and still run into the last piece; the unsigned length
  // below would then wrap round.
  if (at > end) return std::nullopt;
  arguments.emplace_back(text.substr(at, end - at));
  return arguments;
}

/// `pattern` with its "{x}" holes filled in order.
std::string Filled(std::string pattern, const std::vector<std::string>& arguments) {
  std::size_t at = 0;
  for (const std::string& argument : arguments) {
    at = pattern.find("{x}", at);
    if (at == std::string::npos) break;
    pattern.replace(at, 3, argument);
    // Stepping past the argument keeps a "{x}" inside it from being taken for the next hole.
    at += argument.size();
  }
  return pattern;
}

}  // namespace

std::string KeyOfLabel(const ui::Label& label) {
  const Node& node = label.node();
  if (const auto* bound = node.Get<LocalizedText>()) return bound->key;
  // The climb starts at the label's own node, and the nearest view that lists this very label
  // wins.
  for (const Node* above = &node; above; above = above->parent()) {
    if (const auto* view = above->Get<AutoLocalizedView>()) {
      for (const auto& item : view->LocalizedTexts)
        if (item.Value.Get() == &label) return item.Key;
    }
  }
  const std::string& text = label.text();
  std::string pattern;
  for (const auto& [key, english] : English()) {
    for (const std::string& form : ShownForms(key, label.markup())) {
      if (form == text) return key;
      // The first matching pattern is only remembered, because an exact match on a later key takes
      // precedence.
      if (pattern.empty() && form.find("{x}") != std::string::npos && MatchesPattern(text, form)) pattern = key;
    }
  }
  return pattern;
}

std::vector<std::string> TextsMeaning(const std::string& english) {
  std::vector<std::string> texts{english};
  if (LocalizationManager::IsEnglish()) return texts;
  auto add = [&](std::string form) {
    if (std::find(texts.begin(), texts.end(), form) == texts.end()) texts.push_back(std::move(form));
  };
  for (const auto& [key, text] : English()) {
    if (text == english) {
      for (std::string& form : ShownForms(key, false)) add(std::move(form));
      continue;
    }
    // "Level 2" is "Level {x}" filled with 2, so it is "Nivel 2" in Spanish.
    if (text.find("{x}") == std::string::npos) continue;
    const auto arguments = Arguments(english, text);
    if (!arguments) continue;
    const auto translation = LocalizationManager::TryGet(key);
    if (!translation || translation->empty()) continue;
    const std::string filled = Filled(*translation, *arguments);
    add(filled);
    if (LocalizationManager::IsRtlLanguage()) {
      add(RightToLeftDisplayForm(filled, false));
      add(RightToLeftDisplayForm(LocalizationManager::FixRtl(filled), false));
    }
  }
  return texts;
}

namespace {

/// The node's label, as `Node::Get` finds it. The walk below asks this of every component of every shown node after
/// every frame, so whether a component is a label is asked once per concrete type, not by a cast each time.
ui::Label* LabelOn(const Node& node) {
  static std::unordered_map<const std::type_info*, bool> labelTypes;
  for (const auto& component : node.components()) {
    const Component& held = *component;
    const std::type_info* type = &typeid(held);
    auto known = labelTypes.find(type);
    if (known == labelTypes.end())
      known = labelTypes.emplace(type, dynamic_cast<ui::Label*>(component.get()) != nullptr).first;
    // The cached answer is for the exact concrete type, which makes the static_cast valid. A label
    // being destroyed is passed over and the search goes on.
    if (known->second && !component->IsDestroying()) return static_cast<ui::Label*>(component.get());
  }
  return nullptr;
}

// Parents are visited before their children, and an inactive or dying node cuts off its whole
// subtree.
template <class Visit>
void ForEachShownLabel(Node& node, Visit& visit) {
  if (!node.IsActiveInHierarchy() || node.IsDestroying()) return;
  if (auto* label = LabelOn(node); label && label->IsActiveAndEnabled()) visit(*label);
  node.ForEachChild([&](Node& child) { ForEachShownLabel(child, visit); });
}

}  // namespace

void TextWatch::AfterFrame() {
  // Raised before the walk, so that the stamps Look writes equal frame_ in the sweep.
  ++frame_;
  auto look = [this](ui::Label& label) { Look(label); };
  for (const auto& root : scene_.roots()) ForEachShownLabel(*root, look);
  for (auto it = seen_.begin(); it != seen_.end();) {
    ui::Label* label = it->second.label.Get();
    // Gone, or hidden since: forgotten, and looked at afresh when it shows again.
    if (label != it->first || it->second.seenAt != frame_) {
      it = seen_.erase(it);
      continue;
    }
    // A label last changed in frame 5 is measured in frame 15, and a change in between restarts
    // the count. The flag stays set until Look replaces the entry, so a settled state is laid out
    // once.
    if (!it->second.measured && frame_ - it->second.changedAt >= kSettleFrames) {
      it->second.measured = true;
      Measure(*label);
    }
    ++it;
  }
}

void TextWatch::Look(ui::Label& label) {
  const glm::vec2 size = glm::abs(label.node().LocalRect().size);
  const TextBox box{size.x, size.y};
  const TextStyle style = label.Style();
  auto [it, added] = seen_.try_emplace(&label);
  Seen& seen = it->second;
  // Stamped before the early return, or an unchanged label would be swept away as hidden.
  seen.seenAt = frame_;
  // The Ref is compared too, because a new label may be created at the address of a destroyed one
  // and would otherwise inherit its entry.
  if (!added && seen.label.Get() == &label && seen.text == label.text() && seen.style == style && seen.box == box)
    return;
  // frame_ is given as both changedAt and seenAt; without the second, the sweep would drop the new
  // entry at once.
  seen = Seen{Ref<ui::Label>(&label), label.text(), style, box, frame_, false, frame_};
}

void TextWatch::Measure(ui::Label& label) {
  if (label.text().empty()) return;
  // Measured as drawn on screen: a label sized in world units (a few hundredths) is laid at pixel sizes.
  const float scale = label.size() < kLeastMeasuredSize ? kLeastMeasuredSize / std::max(label.size(), 1e-3f) : 1.0f;
  // Both sizes and the box grow by the same factor, which keeps the proportions: a label of size
  // 0.04 gets a factor of 400 and is laid at 16. The 1e-3 floor avoids dividing by zero.
  TextStyle style = label.Style();
  style.size *= scale;
  style.minSize *= scale;
  const glm::vec2 box = glm::abs(label.node().LocalRect().size);
  const TextLayout laid(label.text(), style, TextBox{box.x * scale, box.y * scale});
  const bool spills = laid.Spills();
  const int missing = laid.MissingGlyphs();
  if (!spills && missing == 0) return;
  const std::string path = label.node().Path();
  const std::string text = label.VisibleText();
  // A label is reported again only with a different text, not for a new box or style alone. This
  // comes before KeyOfLabel, which may scan the whole language table.
  if (!reported_.insert(path + '\n' + text).second) return;
  const std::string key = KeyOfLabel(label);
  // Both problems can share one message. SizeUsed is divided by scale to bring it back to the
  // label's own units, like the box.
  std::string what;
  if (spills)
    what =
        fmt::format("spills from its {:.0f} x {:.0f} box even at size {:.0f}", box.x, box.y, laid.SizeUsed() / scale);
  if (missing > 0)
    what += fmt::format("{}has {} character{} no font can draw", what.empty() ? "" : " and ", missing,
                        missing == 1 ? "" : "s");
  Log(LogSeverity::Error,
      fmt::format("text check: {} {}: key {}, \"{}\"", path, what, key.empty() ? "(none)" : key, text));
}

}  // namespace tessarel::drive
