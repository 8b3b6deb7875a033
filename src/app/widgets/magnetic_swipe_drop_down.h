// A picker: a magnetic list that grows the item on its centre line and reports the one it settles on.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Label;
class ScrollList;
}  // namespace ui

/// Over a magnetic `scrollRect`: while the list moves, each of its items is scaled by its vertical distance d from the
/// picker's own centre, from `maxScale` on the line down to `minScale` at `maxDistance` and beyond. When the list
/// settles on an item whose label is one of `elements`, that index becomes the selection (with a click sound) and
/// OnSelectionChange is raised.
class MagneticSwipeDropDownController final : public Component {
 public:
  static void Describe(Type<MagneticSwipeDropDownController>& type);

  /// The scale of an item `distance` units from the centre line.
  float ScaleAt(float distance) const;
  /// The selected element's text; empty when the index lies outside the elements.
  std::string CurrentSelectionText() const;

  Ref<ui::ScrollList> scrollRect;
  std::vector<Ref<ui::Label>> elements;
  float minScale = 0.8f;
  float maxScale = 1.4f;
  float maxDistance = 150;
  bool scrollingIsOn = false;
  int CurrentSelectionIndex = 0;
  Event<int> OnSelectionChange;

 protected:
  void OnCreate() override;

 private:
  void Scrolled(glm::vec2 position);
  void ScaleItems();
  void Selected(Node& item);
};

/// Marks a picker's node for the screens that look for it; it does nothing itself.
class ScrollDropdownController final : public Component {
 public:
  static void Describe(Type<ScrollDropdownController>& /*type*/) {}
};

}  // namespace tessarel
