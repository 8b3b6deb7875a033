// Pointer events for the user interface: what a finger does to the nodes under it.
//
// A finger's touch goes to the top node under it that takes part in hit testing (a rectangle with an active, switched
// on RaycastTarget). Each event then goes to the components of the nearest node, from that one up through its parents,
// that implement the event's interface, much as in a desktop toolkit:
//
//   class Lamp final : public Component, public PointerDownHandler, public PointerClickHandler {
//     void OnPointerDown(const PointerEvent& event) override;
//     void OnPointerClick(const PointerEvent& event) override;
//   };
//
// A finger is a pointer only while it touches: enter comes first, in the same frame as down, and exit last, after up.
// Nothing happens on hover.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

class Node;

struct PointerEvent {
  int fingerId = 0;
  /// The finger's world point (world units are screen points, y up).
  glm::vec2 position{0};
  /// Movement since this finger's previous event.
  glm::vec2 delta{0};
  glm::vec2 pressPosition{0};
  /// Real seconds when the finger touched.
  double pressTime = 0;
  /// The top node under the finger now; absent over nothing.
  Ref<Node> hit;
  /// The node that took the press; absent once a drag elsewhere has taken it over.
  Ref<Node> pressed;
  bool dragging = false;
};

/// Enter: the finger, touching, came over this node or one of its descendants. Exit: it left them, or was lifted.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// Down goes to the nearest node with a down handler, which takes the press; up goes to that same node wherever the
/// finger is lifted. With no down handler in reach, the nearest click handler takes the press.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Click: the finger was lifted over the node that took its press (as found from where it was lifted), and no drag on
/// another node took the press away.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// The nearest node with a drag handler under the touch is the drag's node. It begins once the finger has moved the
/// drag threshold away from where it touched; if another node had taken the press, that one gets up and no click.
/// Drag follows every move, end drag comes with the lift.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// Narrows hit testing for the node it is on and for everything below it (a mask, a scrolling viewport): a point it
/// refuses cannot hit them.
class HitFilter {
 public:
  virtual ~HitFilter() = default;
  virtual bool AllowsHit(glm::vec2 worldPoint) const = 0;
};

/// Makes its node's rectangle catch touches. Graphics derive from it; an invisible blocker is a bare one. A node
/// takes part in hit testing when it is a rectangle, active, and this component is enabled with `raycastTarget` on.
///
/// With `alphaHitThreshold` above 0, only points where the graphic's alpha reaches the threshold hit it; at 0 (the
/// default) the whole rectangle does, however faint the graphic.
class RaycastTarget : public Component {
 public:
  static void Describe(tessarel::Type<RaycastTarget>& type);

  bool raycastTarget = true;
  float alphaHitThreshold = 0;

  /// Whether a point of the node's own plane hits this target.
  bool Hits(glm::vec2 localPoint) const;

 protected:
  /// The graphic's alpha, 0 to 1, at a point of its rectangle. A bare target is opaque.
  virtual float AlphaAt(glm::vec2 /*localPoint*/) const { return 1; }
};

}  // namespace tessarel
