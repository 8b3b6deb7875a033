// Lit solids for 3-D worlds: a unit box or a ball on its node, scaled and turned by the node's transform.
#pragma once

#include "engine/ui/graphic.h"

namespace tessarel::ui {

/// Draws a unit box (edge 1) or a ball (diameter 1) centred on its node, in its colour, shaded by the light of the
/// camera that films it. It catches no touches.
///
///   Solid: {ball: true, color: "#E8C040"}
class Solid final : public Graphic {
 public:
  static void Describe(Type<Solid>& type);
  Solid() { raycastTarget = false; }

  bool ball = false;

  void AddItems(DrawSink& sink) override;
};

}  // namespace tessarel::ui
