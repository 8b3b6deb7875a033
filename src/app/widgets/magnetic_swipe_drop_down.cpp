/*
 * Scales the items of a scrolling list by their distance from the picker's centre and turns the
 * item the list settles on into a selected index. Scroll events rescale every item; the selection
 * event looks the item up among the elements, stores its index and then raises the change. Items
 * come from the list's content while indices come from `elements`, so an item outside `elements`
 * is scaled but cannot be selected.
 */
#include "app/widgets/magnetic_swipe_drop_down.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/scroll_list.h"

namespace tessarel {

TESSAREL_REGISTER(MagneticSwipeDropDownController);
TESSAREL_REGISTER(ScrollDropdownController);

namespace {

template <class Visit>
void ForEachItem(const ui::ScrollList& list, Visit visit) {
  if (list.content) list.content->ForEachChild(visit);
}

}  // namespace

void MagneticSwipeDropDownController::Describe(Type<MagneticSwipeDropDownController>& type) {
  type.Field("scrollRect", &MagneticSwipeDropDownController::scrollRect);
  type.Field("elements", &MagneticSwipeDropDownController::elements);
  type.Field("minScale", &MagneticSwipeDropDownController::minScale);
  type.Field("maxScale", &MagneticSwipeDropDownController::maxScale);
  type.Field("maxDistance", &MagneticSwipeDropDownController::maxDistance);
}

void MagneticSwipeDropDownController::OnCreate() {
  if (!scrollRect) return;
  ForEachItem(*scrollRect, [this](Node& item) { item.SetLocalScale({minScale, minScale, minScale}); });
  scrollRect->selectionChanged.Add(this, &MagneticSwipeDropDownController::Selected);
  scrollRect->valueChanged.Add(this, &MagneticSwipeDropDownController::Scrolled);
  // Sizes the items once now, so the list looks right before the first scroll event arrives.
  ScaleItems();
}

float MagneticSwipeDropDownController::ScaleAt(float distance) const {
  // Share runs from 0 on the centre line to 1 at maxDistance. With the default values, a distance
  // of 75 gives 75 / 150 = 0.5 and a scale of 1.4 + 0.5 * (0.8 - 1.4) = 1.1. A maxDistance of 0 or
  // less gives share 1, so every item gets minScale and nothing is divided by zero.
  const float share = maxDistance > 0 ? std::clamp(std::min(distance, maxDistance) / maxDistance, 0.0f, 1.0f) : 1;
  return maxScale + share * (minScale - maxScale);
}

void MagneticSwipeDropDownController::Scrolled(glm::vec2 /*position*/) {
  scrollingIsOn = true;
  ScaleItems();
}

void MagneticSwipeDropDownController::ScaleItems() {
  if (!scrollRect) return;
  // Both heights are taken in world space because the items move with the content while the
  // picker's node marks the fixed line; maxDistance is therefore in world units too.
  const float centreY = node().WorldPosition().y;
  ForEachItem(*scrollRect, [this, centreY](Node& item) {
    const float scale = ScaleAt(std::abs(item.WorldPosition().y - centreY));
    item.SetLocalScale({scale, scale, scale});
  });
}

void MagneticSwipeDropDownController::Selected(Node& item) {
  scrollingIsOn = false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Matches by node and not by text, so two elements with the same caption stay distinct. If
    // nothing matches, the old selection stays and no event is raised.
    if (!elements[i] || &elements[i]->node() != &item) continue;
    if (GameRuntime::IsAttached())
      if (auto* audio = AudioManager::Instance()) audio->PlaySfx(ClipNames::Click);
    // Stored before the event, so a listener that asks for CurrentSelectionText gets the new
    // element.
    CurrentSelectionIndex = static_cast<int>(i);
    OnSelectionChange.Raise(CurrentSelectionIndex);
    return;
  }
}

std::string MagneticSwipeDropDownController::CurrentSelectionText() const {
  const auto index = static_cast<std::size_t>(CurrentSelectionIndex);
  if (CurrentSelectionIndex < 0 || index >= elements.size() || !elements[index]) return {};
  return elements[index]->text();
}

}  // namespace tessarel
