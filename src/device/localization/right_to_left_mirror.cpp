/*
 * Flips a row's parts from left to right when the language's direction changes, and flips them
 * back the same way. Apply compares the wanted direction with mirrored_ and walks the parts only
 * when they differ, on enable and after each language change. Disabling leaves the parts as they
 * are, and the flag remembers their state for the next enable.
 */
#include "device/localization/right_to_left_mirror.h"

#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(RightToLeftMirror);

namespace {

// A part spanning the row's whole width is its own mirror image: only its parts move.
bool FillsWidth(const Node& node) {
  // The comparisons are exact. A part stretched over the row but inset, with a width delta of -20,
  // is not a full-width part and is mirrored as a whole.
  return node.anchorMin().x == 0.0f && node.anchorMax().x == 1.0f && node.anchoredPosition().x == 0.0f &&
         node.sizeDelta().x == 0.0f;
}

void MirrorPart(Node& part) {
  const glm::vec2 min = part.anchorMin(), max = part.anchorMax(), pivot = part.pivot(), at = part.anchoredPosition();
  // The two edges swap roles, which keeps min at or below max: anchors 0 to 0.25 with pivot 0 and
  // position 12 become 0.75 to 1, pivot 1 and position -12. A second pass restores the first
  // values.
  part.SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
  part.SetPivot({1.0f - pivot.x, pivot.y});
  part.SetAnchoredPosition({-at.x, at.y});
  if (auto* label = part.Get<ui::Label>()) {
    if (label->align() == TextAlign::Left) {
      label->SetAlign(TextAlign::Right);
    } else if (label->align() == TextAlign::Right) {
      label->SetAlign(TextAlign::Left);
    }
  }
}

void MirrorParts(Node& parent) {
  parent.ForEachChild([](Node& part) {
    if (FillsWidth(part)) {
      MirrorParts(part);
    } else {
      MirrorPart(part);
    }
  });
}

}  // namespace

void RightToLeftMirror::Describe(Type<RightToLeftMirror>&) {}

void RightToLeftMirror::OnEnable() {
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &RightToLeftMirror::OnLanguage));
  Apply();
}

void RightToLeftMirror::OnDisable() {
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &RightToLeftMirror::OnLanguage));
}

void RightToLeftMirror::OnLanguage(const std::string&) { Apply(); }

void RightToLeftMirror::Apply() {
  const bool wanted = LocalizationManager::IsRtlLanguage();
  // Mirroring is its own inverse, so a repeated pass for the same direction would undo it.
  if (wanted == mirrored_) return;
  mirrored_ = wanted;
  MirrorParts(node());
}

}  // namespace tessarel
