// A phone on a desk: the mouse and the keyboard as fingers and buttons.
//
// The left button is one finger (nothing happens while the mouse merely hovers). The wheel pinches around the pointer
// and Shift + wheel twists there, with two fingers that touch at the first notch and are lifted once the wheel rests.
// The right button leaves a finger resting where it was pressed; pressed again on a resting finger, it lifts it. Ctrl +
// drag swipes with two fingers side by side.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace tessarel {

enum class MouseButton { Left, Right };

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

/// Turns mouse events, in logical screen points, into finger events.
class DesktopTouchEmulator {
 public:
  /// Finger ids: the left button, its Ctrl partner, the wheel's pair, then resting fingers from kFirstRestingFinger up.
  static constexpr int kMouseFinger = 0;
  static constexpr int kPartnerFinger = 1;
  static constexpr int kWheelFingers[2] = {2, 3};
  static constexpr int kFirstRestingFinger = 10;
  /// The wheel's fingers start this far either side of the pointer.
  static constexpr float kWheelSpread = 150;
  /// Each notch scales the pair's spread by this much, or turns it by this many degrees.
  static constexpr float kPinchPerNotch = 1.1f;
  static constexpr float kTwistDegreesPerNotch = 10;
  /// Seconds without a notch after which the wheel's fingers are lifted.
  static constexpr double kWheelRestSeconds = 0.3;
  /// Where Ctrl puts the partner finger, relative to the pointer.
  static constexpr glm::vec2 kPartnerOffset{120, 0};
  /// A right press this close to a resting finger lifts it.
  static constexpr float kRestingReach = 40;

  void ButtonDown(MouseButton button, glm::vec2 position, Modifiers modifiers);
  void ButtonUp(MouseButton button, glm::vec2 position);
  void Move(glm::vec2 position);
  /// `notches` > 0 is away from the user: fingers move apart, or turn counter-clockwise. A horizontal wheel counts as
  /// a vertical one (some systems turn Shift + wheel into it).
  void Wheel(float notches, glm::vec2 position, Modifiers modifiers);
  /// Lifts every finger this emulator holds (the window lost focus, say).
  void LiftAll();
  /// Lifts the wheel's fingers once the wheel has rested for kWheelRestSeconds. `now` is in real seconds.
  void Update(double now);

  /// The finger events made since the last call, in order.
  std::vector<FingerEvent> TakeEvents();
  /// Where fingers rest, to be marked on the screen.
  std::vector<glm::vec2> RestingFingers() const;

 private:
  struct Resting {
    int id = 0;
    glm::vec2 position{0};
  };
  struct WheelPair {
    glm::vec2 center{0};
    float spread = kWheelSpread;
    float degrees = 0;
    double lastNotch = 0;
  };
  void Emit(FingerPhase phase, int id, glm::vec2 position);
  void ToggleResting(glm::vec2 position);
  void MoveWheelPair();
  void LiftWheelPair();
  std::array<glm::vec2, 2> WheelPositions() const;

  std::vector<FingerEvent> events_;
  bool leftDown_ = false;
  glm::vec2 pointer_{0};  // where the left button's finger is
  bool partnerDown_ = false;
  std::vector<Resting> resting_;
  int nextRestingId_ = kFirstRestingFinger;
  std::optional<WheelPair> wheel_;
  double now_ = 0;
};

/// The desktop keys, by the names the window's key codes have ("Escape", "Left", ...), and their labels for the strip.
struct DesktopKey {
  std::string_view name;
  Key key;
  std::string_view label;
};
std::optional<Key> DesktopKeyNamed(std::string_view name);
/// Every key binding, in the strip's order.
std::span<const DesktopKey> DesktopKeys();
/// The mouse gestures, one line each, for the strip.
std::span<const std::string_view> DesktopGestureHelp();

}  // namespace tessarel
