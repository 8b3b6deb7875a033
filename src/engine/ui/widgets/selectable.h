// Things a finger picks: one at a time within a group.
#pragma once

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// A node that a touch selects (on the finger's down, so that it may be dragged at once). Selectables that share a
/// non-empty `group` in one scene are selected one at a time: selecting one deselects the others. When several of a
/// group start out selected, the first to be created keeps its selection.
///
/// With `toggles`, touching a selected one deselects it. Selection changes from code work whether or not it is
/// interactable; touches only while it is.
class Selectable final : public Component, public PointerDownHandler {
 public:
  /// Templates may set interactable, selected, group, toggles, onSelected and onDeselected, and bind Select(),
  /// Deselect() and SetSelected(bool).
  static void Describe(Type<Selectable>& type);

  bool selected() const { return selected_; }
  void SetSelected(bool selected);
  void Select() { SetSelected(true); }
  void Deselect() { SetSelected(false); }

  bool interactable = true;
  std::string group;
  bool toggles = false;
  /// Raised with the new state whenever it changes.
  Event<bool> selectionChanged;
  Bindings onSelected;
  Bindings onDeselected;

  /// The selected member of a group in the scene; null when none is.
  static Selectable* SelectedIn(Scene& scene, const std::string& group);

  void OnPointerDown(const PointerEvent& event) override;

 protected:
  void OnCreate() override;

 private:
  void DeselectOthers();
  template <class Visit>
  void ForEachInGroup(Visit visit);

  bool selected_ = false;
  bool createdHere_ = false;  // those not yet created do not yet hold their group's selection
};

}  // namespace tessarel::ui
