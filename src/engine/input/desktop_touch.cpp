/*
 * Each mouse action appends finger events to one queue, which TakeEvents hands over and empties.
 * Three sources feed it: the left button with its optional partner, the resting fingers and the
 * wheel's pair, with separate ids so that they can touch at the same time. The class remembers the
 * fingers it has put down, and a path that forgets one also queues its lift. Time enters through
 * Update alone, so it has to run regularly for the wheel's pair to be lifted.
 */
#include "engine/input/desktop_touch.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tessarel {

void DesktopTouchEmulator::Emit(FingerPhase phase, int id, glm::vec2 position) {
  events_.push_back({phase, id, position});
}

void DesktopTouchEmulator::ButtonDown(MouseButton button, glm::vec2 position, Modifiers modifiers) {
  if (button == MouseButton::Right) {
    ToggleResting(position);
    return;
  }
  if (leftDown_) return;
  leftDown_ = true;
  pointer_ = position;
  Emit(FingerPhase::Down, kMouseFinger, position);
  // Ctrl is read at the press alone: releasing it in mid-drag keeps the partner, so that the
  // partner's Down still gets its Up.
  partnerDown_ = modifiers.ctrl;
  if (partnerDown_) Emit(FingerPhase::Down, kPartnerFinger, position + kPartnerOffset);
}

void DesktopTouchEmulator::ButtonUp(MouseButton button, glm::vec2 position) {
  if (button != MouseButton::Left || !leftDown_) return;
  leftDown_ = false;
  Emit(FingerPhase::Up, kMouseFinger, position);
  if (partnerDown_) Emit(FingerPhase::Up, kPartnerFinger, position + kPartnerOffset);
  partnerDown_ = false;
}

void DesktopTouchEmulator::Move(glm::vec2 position) {
  // Hovering touches nothing.
  if (!leftDown_) return;
  pointer_ = position;
  Emit(FingerPhase::Move, kMouseFinger, position);
  if (partnerDown_) Emit(FingerPhase::Move, kPartnerFinger, position + kPartnerOffset);
}

void DesktopTouchEmulator::ToggleResting(glm::vec2 position) {
  const auto near = std::find_if(resting_.begin(), resting_.end(),
                                 [&](const Resting& r) { return glm::length(r.position - position) <= kRestingReach; });
  if (near != resting_.end()) {
    // The lift is reported at the finger's own position, so the finger does not seem to move: with
    // one resting at (100, 100), a press at (130, 120) is about 36 points away and lifts it at
    // (100, 100). The event is queued before the erase, which invalidates the iterator.
    Emit(FingerPhase::Up, near->id, near->position);
    resting_.erase(near);
    return;
  }
  const int id = nextRestingId_++;
  resting_.push_back({id, position});
  Emit(FingerPhase::Down, id, position);
}

void DesktopTouchEmulator::Wheel(float notches, glm::vec2 position, Modifiers modifiers) {
  if (notches == 0 || !std::isfinite(notches)) return;
  if (!wheel_) {
    // The pair stays centred where the first notch came; the positions of later notches are
    // ignored until it is lifted. Both fingers touch at the starting spread before the notch is
    // applied, so one notch shows as a move from 150 to 165 points either side.
    wheel_ = WheelPair{position, kWheelSpread, 0, now_};
    const auto at = WheelPositions();
    Emit(FingerPhase::Down, kWheelFingers[0], at[0]);
    Emit(FingerPhase::Down, kWheelFingers[1], at[1]);
  }
  wheel_->lastNotch = now_;
  if (modifiers.shift) {
    wheel_->degrees += kTwistDegreesPerNotch * notches;
  } else {
    // Never let the two fingers meet, however far the wheel turns.
    wheel_->spread = std::max(wheel_->spread * std::pow(kPinchPerNotch, notches), 4.0f);
  }
  MoveWheelPair();
}

std::array<glm::vec2, 2> DesktopTouchEmulator::WheelPositions() const {
  const float radians = glm::radians(wheel_->degrees);
  const glm::vec2 arm = wheel_->spread * glm::vec2(std::cos(radians), std::sin(radians));
  return {wheel_->center - arm, wheel_->center + arm};
}

void DesktopTouchEmulator::MoveWheelPair() {
  const auto at = WheelPositions();
  Emit(FingerPhase::Move, kWheelFingers[0], at[0]);
  Emit(FingerPhase::Move, kWheelFingers[1], at[1]);
}

void DesktopTouchEmulator::LiftWheelPair() {
  if (!wheel_) return;
  const auto at = WheelPositions();
  Emit(FingerPhase::Up, kWheelFingers[0], at[0]);
  Emit(FingerPhase::Up, kWheelFingers[1], at[1]);
  wheel_.reset();
}

void DesktopTouchEmulator::Update(double now) {
  now_ = now;
  // A notch is stamped with the time of the Update before it: after Update(10.0) and a notch, the
  // pair is still down at 10.25 and is lifted by an Update at 10.5.
  if (wheel_ && now - wheel_->lastNotch >= kWheelRestSeconds) LiftWheelPair();
}

void DesktopTouchEmulator::LiftAll() {
  LiftWheelPair();
  for (const Resting& r : resting_) Emit(FingerPhase::Up, r.id, r.position);
  resting_.clear();
  // Going through ButtonUp lifts the partner too and clears leftDown_, so the button's real
  // release later is ignored.
  if (leftDown_) ButtonUp(MouseButton::Left, pointer_);
}

std::vector<FingerEvent> DesktopTouchEmulator::TakeEvents() { return std::exchange(events_, {}); }

std::vector<glm::vec2> DesktopTouchEmulator::RestingFingers() const {
  std::vector<glm::vec2> at;
  for (const Resting& r : resting_) at.push_back(r.position);
  return at;
}

namespace {

constexpr DesktopKey kKeys[] = {
    {"Escape", Key::Back, "Esc: back"},
    {"Left", Key::TurnLeft, "Left: turn left"},
    {"Right", Key::TurnRight, "Right: turn right"},
    {"Up", Key::FaceUp, "Up: face up"},
    {"Down", Key::FaceDown, "Down: face down"},
    {"S", Key::Shake, "S: shake"},
    {"Return", Key::Enter, "Enter: confirm"},
    {"Backspace", Key::Backspace, "Backspace: delete"},
};

constexpr std::string_view kGestures[] = {
    "Left button: a finger",
    "Wheel: pinch",
    "Shift + wheel: twist",
    "Right button: rest a finger, or lift it",
    "Ctrl + drag: swipe with two fingers",
};

}  // namespace

std::optional<Key> DesktopKeyNamed(std::string_view name) {
  // The match is exact, including case; a key without a binding gives nullopt.
  for (const DesktopKey& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::span<const DesktopKey> DesktopKeys() { return kKeys; }

std::span<const std::string_view> DesktopGestureHelp() { return kGestures; }

}  // namespace tessarel
