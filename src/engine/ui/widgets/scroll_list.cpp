/*
 * Scrolls a content node by dragging, gliding and snapping, all of which end in Move, the single
 * place that writes its anchored position and raises the value events. While a finger drags,
 * OnDrag places the content and OnUpdate only measures its speed in velocity_. After release,
 * OnUpdate lets Glide slow the content or spring it back, then SettleOnSnap steer it to an item.
 * snapPending_ says that a snap is wanted, snapItem_ which item once chosen; Stop clears both
 * along with the speed.
 */
#include "engine/ui/widgets/scroll_list.h"

#include <cmath>
#include <limits>

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/mask.h"

namespace tessarel::ui {

namespace {

/// How far content dragged `over` points past an end shows: less and less the farther it goes, never a whole view.
float RubberBand(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // With a view of 200, 100 points of drag show as 200 * (1 - 1 / 1.275), about 43, and 200 points
  // as about 71.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

/// The share of a distance left after `dt` seconds of an exponential approach that takes about `seconds`.
float Remaining(float dt, float seconds) { return seconds > 0 ? std::exp(-3 * dt / seconds) : 0.0f; }

constexpr float kRestDistance = 0.01f;
constexpr float kRestSpeed = 1;

}  // namespace

void ScrollList::Describe(Type<ScrollList>& type) {
  type.Field("content", &ScrollList::content);
  type.Field("horizontal", &ScrollList::horizontal);
  type.Field("vertical", &ScrollList::vertical);
  type.Field("inertia", &ScrollList::inertia);
  type.Field("decelerationRate", &ScrollList::decelerationRate);
  type.Field("elastic", &ScrollList::elastic);
  type.Field("elasticity", &ScrollList::elasticity);
  type.Field("snap", &ScrollList::snap);
  type.Field("snapSpeed", &ScrollList::snapSpeed);
  type.Field("onValueChanged", &ScrollList::onValueChanged);
  type.Field("onSelectionChanged", &ScrollList::onSelectionChanged);
  type.Operation("Stop", &ScrollList::Stop);
  type.Operation("SnapTo", &ScrollList::SnapTo);
  type.Operation("SetHorizontalPosition", &ScrollList::SetHorizontalPosition);
  type.Operation("SetVerticalPosition", &ScrollList::SetVerticalPosition);
}
TESSAREL_REGISTER(ScrollList);

void ScrollList::OnCreate() {
  node().MakeRect();
  // The window cuts what it shows; a template may have chosen a shaped Mask instead.
  if (!node().Get<RectMask>() && !node().Get<Mask>()) node().Add<RectMask>();
  if (Node* c = content.Get()) {
    c->MakeRect();
    previousFrame_ = c->anchoredPosition();
  }
}

// Positions
// ------------------------------------------------------------------------------------------------------------

ScrollList::Range ScrollList::ScrollRange() const {
  const Node* c = content.Get();
  if (!c) return {};
  const Rect view = node().LocalRect();
  const Rect own = c->LocalRect();
  const glm::vec2 scale(c->localScale());
  // Where the content's origin lies at anchored position zero; taking the current scroll out makes
  // the range the same wherever the content stands.
  const glm::vec2 anchor = glm::vec2(c->localPosition()) - c->anchoredPosition();
  const glm::vec2 a = anchor + own.min * scale;
  const glm::vec2 b = anchor + own.max() * scale;
  // A negative scale swaps the edges, so they are sorted again. With a window from 0 to 100 and
  // content from -200 to 100 at anchored zero, y runs from low 0 to high 200.
  const glm::vec2 contentMin = glm::min(a, b), contentMax = glm::max(a, b);
  // Content's low edge on the window's low edge is its highest position; its high edge on the window's high edge its
  // lowest.
  Range range{view.max() - contentMax, view.min - contentMin};
  // Content smaller than the window rests at the left and at the top.
  if (range.low.x > range.high.x) range.low.x = range.high.x;
  // x keeps `high`, where the left edges meet, and y keeps `low`, where the top edges meet. low <=
  // high then holds on both axes, which the clamps rely on.
  if (range.low.y > range.high.y) range.high.y = range.low.y;
  return range;
}

glm::vec2 ScrollList::contentPosition() const {
  const Node* c = content.Get();
  return c ? c->anchoredPosition() : glm::vec2(0);
}

void ScrollList::SetContentPosition(glm::vec2 position) {
  // Drops a snap that would pull the content away again. velocity_ stays, so a glide under way
  // goes on from the new position.
  snapPending_ = false;
  snapItem_ = nullptr;
  Move(position);
}

glm::vec2 ScrollList::normalizedPosition() const {
  const glm::vec2 p = contentPosition();
  // While the content still stands where SetNormalizedPosition put it, the exact value set is
  // returned: dividing back could round it, and an axis without span would read 0.
  if (setNormalized_ && setNormalized_->second == p) return setNormalized_->first;
  const Range range = ScrollRange();
  glm::vec2 n{0};
  for (int axis = 0; axis < 2; ++axis) {
    const float span = range.high[axis] - range.low[axis];
    if (span > 0) n[axis] = (range.high[axis] - p[axis]) / span;
  }
  return n;
}

void ScrollList::SetNormalizedPosition(glm::vec2 normalized) {
  const Range range = ScrollRange();
  const glm::vec2 position = range.high - normalized * (range.high - range.low);
  // Stored before the move, because Move raises valueChanged with normalizedPosition(), which
  // looks here.
  setNormalized_ = {normalized, position};
  SetContentPosition(position);
}

void ScrollList::SetHorizontalPosition(float normalized) {
  SetNormalizedPosition({normalized, normalizedPosition().y});
}

void ScrollList::SetVerticalPosition(float normalized) { SetNormalizedPosition({normalizedPosition().x, normalized}); }

void ScrollList::Move(glm::vec2 position) {
  Node* c = content.Get();
  if (!c || c->anchoredPosition() == position) return;
  c->SetAnchoredPosition(position);
  const glm::vec2 normalized = normalizedPosition();
  valueChanged.Raise(normalized);
  onValueChanged.Invoke();
}

void ScrollList::Stop() {
  velocity_ = glm::vec2(0);
  snapPending_ = false;
  snapItem_ = nullptr;
}

glm::vec2 ScrollList::PointInView(glm::vec2 worldPoint) const {
  return glm::vec2(node().WorldToLocal({worldPoint, 0}));
}

// Dragging
// ------------------------------------------------------------------------------------------------------------

void ScrollList::OnPointerDown(const PointerEvent&) { Stop(); }

void ScrollList::OnBeginDrag(const PointerEvent& event) {
  if (dragFinger_ || !content) return;
  Stop();
  dragFinger_ = event.fingerId;
  // The drag threshold's worth of movement is not lost: the content moves with the finger from its touch.
  dragStartPointer_ = PointInView(event.pressPosition);
  dragStartContent_ = previousFrame_ = contentPosition();
}

void ScrollList::OnDrag(const PointerEvent& event) {
  if (dragFinger_ != event.fingerId || IsDestroying()) return;
  const glm::vec2 moved = (PointInView(event.position) - dragStartPointer_) * Axes();
  // Built from the drag's start, not from where the content is shown, so the resistance past an
  // end is not applied over and over.
  const glm::vec2 wanted = dragStartContent_ + moved;
  Move(Stretched(wanted, ScrollRange()));
}

void ScrollList::OnEndDrag(const PointerEvent& event) {
  if (dragFinger_ != event.fingerId) return;
  dragFinger_.reset();
  snapPending_ = snap;
}

void ScrollList::OnDisable() {
  dragFinger_.reset();
  Stop();
}

glm::vec2 ScrollList::Stretched(glm::vec2 position, const Range& range) const {
  const glm::vec2 inside = range.Clamp(position);
  if (!elastic) return glm::mix(position, inside, Axes());
  const glm::vec2 view = node().LocalRect().size;
  glm::vec2 shown = position;
  for (int axis = 0; axis < 2; ++axis) {
    const float over = position[axis] - inside[axis];
    if (over != 0) shown[axis] = inside[axis] + RubberBand(over, view[axis]);
  }
  return shown;
}

// Gliding
// ------------------------------------------------------------------------------------------------------------

void ScrollList::OnUpdate() {
  const float dt = Clock().unscaledDeltaTime;
  if (dt <= 0 || !content) return;
  glm::vec2 position = contentPosition();
  if (IsDragging()) {
    // Speed follows the finger, smoothed over a few frames so that one jerky frame does not fling the list.
    const glm::vec2 speed = (position - previousFrame_) / dt;
    // At 0.02 s a frame takes on 0.2 of the new speed; the cap keeps a frame longer than 0.1 s
    // from overshooting it.
    velocity_ = glm::mix(velocity_, speed, std::min(dt * 10, 1.0f));
    previousFrame_ = position;
    return;
  }
  const Range range = ScrollRange();
  position = Glide(position, range, dt);
  SettleOnSnap(position, range, dt);
  Move(position);
}

glm::vec2 ScrollList::Glide(glm::vec2 position, const Range& range, float dt) {
  const glm::vec2 inside = range.Clamp(position);
  for (int axis = 0; axis < 2; ++axis) {
    if (Axes()[axis] == 0) {
      velocity_[axis] = 0;
      continue;
    }
    const float over = position[axis] - inside[axis];
    if (over != 0) {
      velocity_[axis] = 0;
      // With elasticity 0.1 and dt 0.02, 20 points past the end shrink to 20 * exp(-0.6), about
      // 11.
      const float left = elastic ? over * Remaining(dt, elasticity) : 0;
      position[axis] = inside[axis] + (std::abs(left) < kRestDistance ? 0 : left);
      continue;
    }
    if (!inertia) {
      velocity_[axis] = 0;
      continue;
    }
    // The power of dt makes the slowdown independent of the frame rate: at a rate of 0.135, a
    // speed of 1000 is 135 after one second, however many frames that took.
    velocity_[axis] *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0;
    position[axis] += velocity_[axis] * dt;
    if (!elastic) {
      const float clamped = std::clamp(position[axis], range.low[axis], range.high[axis]);
      if (clamped != position[axis]) velocity_[axis] = 0;
      position[axis] = clamped;
    }
  }
  return position;
}

// Snapping
// ------------------------------------------------------------------------------------------------------------

void ScrollList::SnapTo(int index) {
  // An index with no active child changes nothing, not even a running glide. SettleOnSnap looks at
  // snapPending_ and not at `snap`, so this works with `snap` off as well.
  Node* c = content.Get();
  if (!c) return;
  int seen = 0;
  for (std::size_t i = 0; i < c->ChildCount(); ++i) {
    Node& item = c->Child(i);
    if (!item.activeSelf()) continue;
    if (seen++ == index) {
      velocity_ = glm::vec2(0);
      snapItem_ = &item;
      snapPending_ = true;
      return;
    }
  }
}

std::optional<glm::vec2> ScrollList::SnapTarget(Node& item, const Range& range) const {
  if (!item.IsRect()) return std::nullopt;
  const glm::vec2 center = PointInView(glm::vec2(item.LocalToWorld({item.LocalRect().center(), 0})));
  const glm::vec2 shift = (node().LocalRect().center() - center) * Axes();
  // The centre was measured with the content where it stands now, so the shift is added to that
  // position and not to this frame's glided one. Clamping lets items near an end rest off the
  // centre.
  return range.Clamp(contentPosition() + shift);
}

Node* ScrollList::NearestItem(const Range& range) const {
  Node* c = content.Get();
  Node* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; c && i < c->ChildCount(); ++i) {
    Node& item = c->Child(i);
    if (!item.activeSelf()) continue;
    const auto target = SnapTarget(item, range);
    if (!target) continue;
    const float distance = glm::length(*target - contentPosition());
    // Items near an end can share one clamped target; the strict comparison then keeps the
    // earliest child.
    if (distance < best) best = distance, nearest = &item;
  }
  return nearest;
}

void ScrollList::SettleOnSnap(glm::vec2& position, const Range& range, float dt) {
  if (!snapPending_ || glm::length(velocity_) > snapSpeed) return;
  // Within the ends, and slow enough: make for the item.
  if (range.Clamp(position) != position) return;
  velocity_ = glm::vec2(0);
  // Chosen once and kept, so the goal does not change during the approach.
  if (!snapItem_) snapItem_ = NearestItem(range);
  Node* item = snapItem_.Get();
  const auto target = item ? SnapTarget(*item, range) : std::nullopt;
  if (!target) {
    snapPending_ = false;
    return;
  }
  const glm::vec2 left = (position - *target) * Remaining(dt, 0.2f);
  // Landing assigns the target itself, which is why the exact comparison below can tell arrival.
  // From 100 points away, 0.02 s leaves 100 * exp(-0.3), about 74.
  position = glm::length(left) < kRestDistance ? *target : *target + left;
  if (position != *target) return;
  // Cleared before the events, so a handler may call SnapTo and have it last.
  snapPending_ = false;
  snapItem_ = nullptr;
  if (selected_.Get() == item) return;
  selected_ = item;
  selectionChanged.Raise(*item);
  onSelectionChanged.Invoke();
}

}  // namespace tessarel::ui
