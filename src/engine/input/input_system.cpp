#include "engine/input/input_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/platform/clock.h"
#include "engine/scene/call.h"

namespace tessarel {

namespace {

/// The live handlers of one kind on the node, as a snapshot: a handler may add components while it runs.
template <class H>
std::vector<H*> HandlersOn(const Node& node) {
  std::vector<H*> found;
  if (!node.IsActiveInHierarchy()) return found;
  for (const auto& component : node.components())
    if (auto* handler = dynamic_cast<H*>(component.get()); handler && component->IsActiveAndEnabled())
      found.push_back(handler);
  return found;
}

/// Whether components of the component's concrete type are handlers of kind H. Hit testing asks it of every
/// component of every node that a moving finger passes, most of which handle nothing: the answer is kept for each type.
template <class H>
bool IsHandlerType(const Component& component) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(component);
  auto found = known.find(type);
  if (found == known.end()) found = known.emplace(type, dynamic_cast<const H*>(&component) != nullptr).first;
  return found->second;
}

/// Whether any live handler of kind H on the node satisfies `test`. Allocates nothing, for hit testing every node.
template <class H, class Test>
bool AnyHandler(const Node& node, Test test) {
  if (!node.IsActiveInHierarchy()) return false;
  for (const auto& component : node.components()) {
    if (!component->IsActiveAndEnabled() || !IsHandlerType<H>(*component)) continue;
    H* handler = nullptr;
    if constexpr (std::is_base_of_v<Component, H>) {
      handler = static_cast<H*>(component.get());
    } else {
      handler = dynamic_cast<H*>(component.get());
    }
    if (test(*handler)) return true;
  }
  return false;
}

template <class H>
bool Handles(const Node& node) {
  return AnyHandler<H>(node, [](const H&) { return true; });
}

/// The node itself or its nearest ancestor that handles H.
template <class H>
Node* NearestHandling(Node* node) {
  for (Node* n = node; n; n = n->parent())
    if (Handles<H>(*n)) return n;
  return nullptr;
}

template <class H, class Call>
void Send(Node* node, Call call) {
  if (!node) return;
  for (H* handler : HandlersOn<H>(*node)) SafeCall("pointer handler", [&] { call(*handler); });
}

/// The view ray through a screen point, its ends (at z 0 and 1) carried into a node's own space as Node::WorldToLocal
/// carries them, and the node's rectangle, which its children's steps take.
struct ViewRay {
  std::array<glm::vec3, 2> ends;
  Rect rect;
};

/// The ray carried one step further down, into the child's space.
ViewRay Into(const Node& child, ViewRay ray) {
  ray.rect = child.UndoPlacement(ray.ends, ray.rect);
  return ray;
}

/// Where the view ray meets the node's plane, in the node's own space. A node seen edge on, or squashed flat in x or
/// y, is met nowhere; a zero scale in z is common and harmless.
std::optional<glm::vec2> PlanePoint(const Node& node, const ViewRay& ray) {
  const glm::mat4& world = node.WorldMatrix();
  constexpr float kFlat = 1e-6f;
  if (glm::length(glm::vec3(world[0])) < kFlat || glm::length(glm::vec3(world[1])) < kFlat) return std::nullopt;
  const auto [near, far] = ray.ends;
  const float dz = far.z - near.z;
  if (std::abs(dz) < kFlat) {
    if (std::abs(near.z) > kFlat) return std::nullopt;
    return glm::vec2(near);
  }
  return glm::vec2(near + (far - near) * (-near.z / dz));
}

bool FiltersAllow(const Node& node, glm::vec2 point) {
  for (const Node* n = &node; n; n = n->parent())
    if (AnyHandler<HitFilter>(*n, [&](const HitFilter& filter) { return !filter.AllowsHit(point); })) return false;
  return true;
}

bool TakesHit(const Node& node, glm::vec2 point, const ViewRay& ray) {
  if (!node.IsRect() || !Handles<RaycastTarget>(node)) return false;
  const auto local = PlanePoint(node, ray);
  if (!local) return false;
  const bool hits = AnyHandler<RaycastTarget>(node, [&](const RaycastTarget& t) { return t.Hits(*local); });
  return hits && FiltersAllow(node, point);
}

/// The top hit in a subtree: later children are drawn above earlier ones, and children above their parent. Each
/// finger that moves asks this of every node: the ray is carried down the tree with the walk, one step a node, where
/// each node's own walk from the root would take as many steps as it lies deep, with the same arithmetic.
Node* HitIn(Node& node, glm::vec2 point, const ViewRay& inParent) {
  if (!node.IsActiveInHierarchy() || node.IsDestroying()) return nullptr;
  const ViewRay ray = Into(node, inParent);
  for (std::size_t i = node.ChildCount(); i-- > 0;)
    if (Node* hit = HitIn(node.Child(i), point, ray)) return hit;
  return TakesHit(node, point, ray) ? &node : nullptr;
}

std::vector<Ref<Node>> ChainFrom(Node* hit) {
  std::vector<Ref<Node>> chain;
  for (Node* n = hit; n; n = n->parent()) chain.emplace_back(n);
  return chain;
}

bool Contains(const std::vector<Ref<Node>>& chain, const Node* node) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<Node>& r) { return r.Get() == node; });
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) {}

void InputSystem::Feed(InputEvent event) { queue_.push_back(std::move(event)); }

void InputSystem::LiftAllFingers() {
  desktop_.LiftAll();
  for (const Finger& f : fingers_.all())
    if (f.down) Feed(FingerEvent{FingerPhase::Up, f.id, f.position});
}

bool InputSystem::IsModal() const {
  const Node* modal = modal_.Get();
  return modal && !modal->IsDestroying() && modal->IsActiveInHierarchy();
}

void InputSystem::EarlyUpdate() {
  const double now = Clock().unscaledTime;
  fingers_.BeginFrame();
  motion_.Update(now);
  const bool modal = IsModal();
  // Presses and drags under way when a modal node comes up end there, without a click.
  if (modal && !wasModal_) CancelPointers();
  wasModal_ = modal;
  motion_.Hold(modal);
  desktop_.Update(now);
  for (const FingerEvent& e : desktop_.TakeEvents()) queue_.emplace_back(e);
  // Handlers may feed more; that waits for the next frame.
  dispatching_.swap(queue_);
  for (const InputEvent& event : dispatching_)
    if (!intercept || !intercept(event)) Dispatch(event);
  dispatching_.clear();
  RaiseFrameGestures();
}

void InputSystem::Dispatch(const InputEvent& event) {
  // A modal node takes touches only; keys and text are swallowed whole.
  if (IsModal() && !std::holds_alternative<FingerEvent>(event)) return;
  if (const auto* finger = std::get_if<FingerEvent>(&event)) {
    HandleFinger(*finger);
  } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
    HandleKey(key->key);
  } else if (const auto* text = std::get_if<TextEvent>(&event)) {
    onText.Raise(text->text);
  }
}

void InputSystem::HandleFinger(const FingerEvent& event) {
  if (event.phase == FingerPhase::Down) {
    // A touch with the id of a finger still down means its lift was lost: lift it first.
    if (const Finger* old = fingers_.Find(event.id); old && old->down)
      HandleFinger({FingerPhase::Up, event.id, old->position});
  }
  const auto change = fingers_.Apply(event, Clock().unscaledTime);
  if (!change.finger) return;
  Finger finger = *change.finger;
  Node* hit = HitTest(finger.position);
  // Under a modal node only its own subtree is touched, and nothing screen-wide hears the finger.
  const bool modal = IsModal();
  if (modal && hit && hit != modal_.Get() && !hit->IsDescendantOf(*modal_)) hit = nullptr;
  switch (event.phase) {
    case FingerPhase::Down:
      fingers_.SetStartNode(finger.id, hit);
      finger = *fingers_.Find(finger.id);
      PointerDown(finger, hit);
      if (!modal) onFingerDown.Raise(finger);
      break;
    case FingerPhase::Move:
      if (Pointer* pointer = FindPointer(finger.id)) PointerMove(*pointer, finger, hit);
      break;
    case FingerPhase::Up:
      if (Pointer* pointer = FindPointer(finger.id)) PointerUp(*pointer, finger, hit);
      if (modal) break;
      onFingerUp.Raise(finger);
      if (finger.tapped) onFingerTap.Raise(finger);
      if (finger.swiped) onFingerSwipe.Raise(finger);
      if (change.multiSwipe) onMultiSwipe.Raise(*change.multiSwipe);
      break;
  }
}

void InputSystem::HandleKey(Key key) {
  onKey.Raise(key);
  const bool movesPhone = key != Key::Back && key != Key::Enter && key != Key::Backspace;
  if (movesPhone && KeyboardTaken()) return;
  switch (key) {
    case Key::Back:
      onBack.Raise();
      break;
    case Key::TurnLeft:
      motion_.TurnLeft();
      break;
    case Key::TurnRight:
      motion_.TurnRight();
      break;
    case Key::FaceUp:
      motion_.FaceUp();
      break;
    case Key::FaceDown:
      motion_.FaceDown();
      break;
    case Key::Shake:
      motion_.Shake();
      break;
    case Key::Enter:
    case Key::Backspace:
      break;
  }
}

void InputSystem::RaiseFrameGestures() {
  const auto gesture = fingers_.MeasureFrameGesture();
  if (!gesture || IsModal()) return;
  if (std::abs(gesture->scale - 1) > 1e-5f) onPinch.Raise(*gesture);
  if (std::abs(gesture->degrees) > 1e-3f) onTwist.Raise(*gesture);
}

// Hit testing and pointer events
// ------------------------------------------------------------------------------------------

Node* InputSystem::HitTest(glm::vec2 point) const {
  const auto roots = scene_.roots();
  for (std::size_t i = roots.size(); i-- > 0;)
    if (Node* hit = HitIn(*roots[i], point, {{glm::vec3(point, 0), glm::vec3(point, 1)}, Rect{}})) return hit;
  return nullptr;
}

bool InputSystem::IsPressed(const Node& node) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.pressed.Get() == &node; });
}

InputSystem::Pointer* InputSystem::FindPointer(int fingerId) {
  for (Pointer& p : pointers_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

PointerEvent InputSystem::EventFor(const Pointer& pointer, glm::vec2 position, Node* hit) const {
  PointerEvent event;
  event.fingerId = pointer.fingerId;
  event.position = position;
  event.delta = position - pointer.position;
  event.pressPosition = pointer.pressPosition;
  event.pressTime = pointer.pressTime;
  event.hit = hit;
  event.pressed = pointer.pressed;
  event.dragging = pointer.dragging;
  return event;
}

void InputSystem::UpdateEntered(Pointer& pointer, Node* hit, const PointerEvent& event) {
  // Handlers run between the steps; the pointer record stays put because nothing adds or removes pointers meanwhile.
  const std::vector<Ref<Node>> before = std::move(pointer.entered);
  pointer.entered = ChainFrom(hit);
  const std::vector<Ref<Node>> after = pointer.entered;
  for (const Ref<Node>& left : before)
    if (left && !Contains(after, left.Get()))
      Send<PointerExitHandler>(left.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  for (const Ref<Node>& came : after)
    if (came && !Contains(before, came.Get()))
      Send<PointerEnterHandler>(came.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void InputSystem::PointerDown(const Finger& finger, Node* hit) {
  Pointer made;
  made.fingerId = finger.id;
  made.pressPosition = made.position = finger.position;
  made.pressTime = finger.downTime;
  pointers_.push_back(made);
  Pointer& pointer = pointers_.back();
  PointerEvent event = EventFor(pointer, finger.position, hit);
  UpdateEntered(pointer, hit, event);
  Node* downNode = NearestHandling<PointerDownHandler>(hit);
  Node* pressed = downNode ? downNode : NearestHandling<PointerClickHandler>(hit);
  pointer.pressed = pressed;
  pointer.dragged = NearestHandling<DragHandler>(hit);
  if (!pointer.dragged) pointer.dragged = NearestHandling<BeginDragHandler>(hit);
  event.pressed = pressed;
  Send<PointerDownHandler>(downNode, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void InputSystem::BeginDragIfFar(Pointer& pointer, PointerEvent& event) {
  if (pointer.dragging || !pointer.dragged) return;
  if (glm::length(event.position - pointer.pressPosition) < dragThreshold) return;
  pointer.dragging = event.dragging = true;
  Send<BeginDragHandler>(pointer.dragged.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
  // A drag on another node (a list under a button) takes the press away: up, and no click.
  if (pointer.pressed && pointer.pressed != pointer.dragged) {
    Send<PointerUpHandler>(pointer.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    pointer.pressed = nullptr;
    event.pressed = nullptr;
  }
}

void InputSystem::PointerMove(Pointer& pointer, const Finger& finger, Node* hit) {
  PointerEvent event = EventFor(pointer, finger.position, hit);
  pointer.position = finger.position;
  UpdateEntered(pointer, hit, event);
  BeginDragIfFar(pointer, event);
  if (pointer.dragging) Send<DragHandler>(pointer.dragged.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void InputSystem::PointerUp(Pointer& pointer, const Finger& finger, Node* hit) {
  PointerEvent event = EventFor(pointer, finger.position, hit);
  pointer.position = finger.position;
  if (Node* pressed = pointer.pressed.Get()) {
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    if (NearestHandling<PointerClickHandler>(hit) == pressed)
      Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  if (pointer.dragging) Send<EndDragHandler>(pointer.dragged.Get(), [&](EndDragHandler& h) { h.OnEndDrag(event); });
  UpdateEntered(pointer, nullptr, event);
  const int id = pointer.fingerId;
  std::erase_if(pointers_, [id](const Pointer& p) { return p.fingerId == id; });
}

void InputSystem::CancelPointers() {
  std::vector<Pointer> cancelled;
  cancelled.swap(pointers_);
  for (Pointer& pointer : cancelled) {
    const PointerEvent event = EventFor(pointer, pointer.position, nullptr);
    if (pointer.pressed)
      Send<PointerUpHandler>(pointer.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    if (pointer.dragging) Send<EndDragHandler>(pointer.dragged.Get(), [&](EndDragHandler& h) { h.OnEndDrag(event); });
    UpdateEntered(pointer, nullptr, event);
  }
}

bool InputSystem::CapturePointer(int fingerId, Node& node) {
  Pointer* pointer = FindPointer(fingerId);
  if (!pointer) return false;
  if (pointer->pressed && pointer->pressed != &node) {
    const PointerEvent event = EventFor(*pointer, pointer->position, HitTest(pointer->position));
    Send<PointerUpHandler>(pointer->pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  }
  pointer->pressed = &node;
  if (pointer->dragged != &node) {
    pointer->dragged = &node;
    pointer->dragging = false;
  }
  return true;
}

}  // namespace tessarel
