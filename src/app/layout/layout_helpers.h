// Layout helpers: a label laid over the game screen's level-number button, and texts stacked top to bottom.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Label;
}

/// At start, lays `levelT` over the node tagged "LevelNumberButton" (when there is one): as wide as the button, its
/// text middle-left, at the button's place.
class LevelNumberPosition final : public Component {
 public:
  static void Describe(Type<LevelNumberPosition>& type);

  Ref<Node> levelT;
  Ref<Node> levelNumberButton;

 protected:
  void OnStart() override;
};

/// Stacks its active `subContents` from the top down without gaps, each as tall as its own height (a text as tall as
/// its lines need), and becomes as tall as all of them together, hanging below its own origin. Inactive ones take no
/// room.
class VerticalContentFitter final : public Component {
 public:
  static void Describe(Type<VerticalContentFitter>& type);

  void PlaceSubContents();
  /// Makes the text's rectangle as tall as its lines need, keeping its width.
  static void SetPreferredSizeForText(ui::Label& text);

  std::vector<Ref<Node>> subContents;
};

}  // namespace tessarel
