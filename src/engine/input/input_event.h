// The platform-free events that the window, a touch screen or the headless driver feed into the game.
//
// Positions are logical screen points: the screen is 1080 x 1920, the origin is its lower left corner and y points up.
// Since a canvas's world units are screen points, a position is also the world point under the finger.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <variant>

namespace tessarel {

/// The logical screen, in points.
inline constexpr glm::vec2 kLogicalScreenSize{1080, 1920};

enum class FingerPhase { Down, Move, Up };

/// One finger touching, moving on or leaving the glass. Ids are chosen by the source and are unique among the fingers
/// touching at one time; an id may be used again once its finger has been lifted.
struct FingerEvent {
  FingerPhase phase = FingerPhase::Down;
  int id = 0;
  glm::vec2 position{0};
};

/// The keys the game reacts to. Back is the phone's back button (Esc on a desktop); the device keys move the phone
/// stand-in; Enter and Backspace edit text fields.
enum class Key { Back, TurnLeft, TurnRight, FaceUp, FaceDown, Shake, Enter, Backspace };

struct KeyEvent {
  Key key = Key::Back;
};

/// Text typed on a keyboard, UTF-8.
struct TextEvent {
  std::string text;
};

using InputEvent = std::variant<FingerEvent, KeyEvent, TextEvent>;

}  // namespace tessarel
