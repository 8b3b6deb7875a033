// A scrolling view: content larger than its window, moved by dragging and flicking.
#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// A window (its node's rectangle, which should catch touches) onto a `content` rectangle among its children.
///
/// Dragging moves the content along the allowed axes; let go, it glides on and slows down (`inertia`,
/// `decelerationRate`: the share of its speed left after a second). At the ends the content either stretches past them
/// and springs back within `elasticity` seconds, or stops there (`elastic` off). With `snap` the content comes to rest
/// with the child of the content nearest the window's centre on the centre (a magnetic list), and a new item there
/// raises `selectionChanged`.
///
/// Content scrolled out of the window is neither drawn nor touched: a Mask on the node, when the template puts one
/// there, or else a RectMask that the list adds itself, cuts both to the window.
///
/// Every change of the content's position, by finger, glide or code, raises `valueChanged` with the normalised
/// position: 0 to 1 across the scroll range on each axis, x 0 at the left end, y 1 at the top. A position set from
/// code (content or normalised) reads back exactly as set until something moves the content.
class ScrollList final : public Component,
                         public PointerDownHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
 public:
  /// Templates may set every public field below, and bind Stop(), SnapTo(int), SetHorizontalPosition(float) and
  /// SetVerticalPosition(float) (normalised).
  static void Describe(Type<ScrollList>& type);

  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  bool elastic = true;
  float elasticity = 0.1f;
  bool snap = false;
  /// Below this speed, in points a second, a gliding magnetic list makes for its nearest item.
  float snapSpeed = 400;
  /// Raised with the normalised position after every move.
  Event<glm::vec2> valueChanged;
  Bindings onValueChanged;
  /// Raised with the item a magnetic list came to rest on, when it differs from the last one.
  Event<Node&> selectionChanged;
  Bindings onSelectionChanged;

  /// The content's anchored position.
  glm::vec2 contentPosition() const;
  void SetContentPosition(glm::vec2 position);
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  void SetHorizontalPosition(float normalized);
  void SetVerticalPosition(float normalized);

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  bool IsDragging() const { return dragFinger_.has_value(); }
  /// Ends any glide or snap; the content stays where it is.
  void Stop();
  /// Glides a magnetic list to the content's child `index` (counting active children only).
  void SnapTo(int index);
  /// The item a magnetic list last came to rest on.
  Node* selected() const { return selected_.Get(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  /// The anchored positions the content may take without showing past its ends: from `low` to `high` on each axis.
  struct Range {
    glm::vec2 low{0};
    glm::vec2 high{0};
    glm::vec2 Clamp(glm::vec2 p) const { return glm::clamp(p, low, high); }
  };
  Range ScrollRange() const;
  glm::vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
  glm::vec2 PointInView(glm::vec2 worldPoint) const;
  glm::vec2 Stretched(glm::vec2 position, const Range& range) const;
  glm::vec2 Glide(glm::vec2 position, const Range& range, float dt);
  std::optional<glm::vec2> SnapTarget(Node& item, const Range& range) const;
  Node* NearestItem(const Range& range) const;
  void SettleOnSnap(glm::vec2& position, const Range& range, float dt);
  void Move(glm::vec2 position);

  std::optional<int> dragFinger_;
  glm::vec2 dragStartPointer_{0};
  glm::vec2 dragStartContent_{0};
  glm::vec2 velocity_{0};
  glm::vec2 previousFrame_{0};  // where the content stood at the last update while dragged
  bool snapPending_ = false;
  Ref<Node> snapItem_;
  Ref<Node> selected_;
  /// The last normalised position set from code, and the content position it gave.
  std::optional<std::pair<glm::vec2, glm::vec2>> setNormalized_;
};

}  // namespace tessarel::ui
