/*
 * Finds a selectable's group by walking the scene afresh each time, so no list of members has to
 * be kept up. Touches and calls from code meet in SetSelected, which clears the rest of the group
 * before it marks this one.
 */
#include "engine/ui/widgets/selectable.h"

#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel::ui {

namespace {

std::vector<Selectable*> AllIn(Scene& scene) {
  std::vector<Selectable*> all;
  for (const auto& root : scene.roots()) root->GetAllInChildren(all, true);
  return all;
}

}  // namespace

void Selectable::Describe(Type<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("selected", &Selectable::selected_);
  type.Field("group", &Selectable::group);
  type.Field("toggles", &Selectable::toggles);
  type.Field("onSelected", &Selectable::onSelected);
  type.Field("onDeselected", &Selectable::onDeselected);
  type.Operation("Select", &Selectable::Select);
  type.Operation("Deselect", &Selectable::Deselect);
  type.Operation("SetSelected", &Selectable::SetSelected);
}
TESSAREL_REGISTER(Selectable);

Selectable* Selectable::SelectedIn(Scene& scene, const std::string& group) {
  if (group.empty()) return nullptr;
  for (Selectable* s : AllIn(scene))
    if (s->group == group && s->selected_ && !s->IsDestroying()) return s;
  return nullptr;
}

template <class Visit>
void Selectable::ForEachInGroup(Visit visit) {
  if (group.empty()) return;
  for (Selectable* other : AllIn(scene()))
    if (other != this && other->group == group && !other->IsDestroying()) visit(*other);
}

void Selectable::OnCreate() {
  // With A and B both starting selected, A finds no created rival and stays; B then finds A and
  // gives way, raising no event. Without the flag, A would yield to B, which has not been created
  // yet.
  createdHere_ = true;
  if (!selected_) return;
  bool taken = false;
  ForEachInGroup([&](Selectable& other) { taken = taken || (other.selected_ && other.createdHere_); });
  if (taken) selected_ = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!interactable || IsDestroying()) return;
  SetSelected(toggles ? !selected_ : true);
}

void Selectable::SetSelected(bool selected) {
  if (selected_ == selected) return;
  // The others go first, so their handlers do not see two selected. Deselecting does not come back
  // here, which ends the recursion.
  if (selected) DeselectOthers();
  selected_ = selected;
  selectionChanged.Raise(selected);
  (selected ? onSelected : onDeselected).Invoke();
}

void Selectable::DeselectOthers() {
  ForEachInGroup([](Selectable& other) { other.SetSelected(false); });
}

}  // namespace tessarel::ui
