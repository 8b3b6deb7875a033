// The driver's scripts: one command a line, played as a player and a device would.
//
//   tap Play                 # a node by name or path
//   tap "Next"               # a visible text
//   drag Cone Face           # press on the first, move through the rest, release
//   type {year}             # typed text; {year} is the year of the device's local date
//   clock 09:41             # the device's clock shows this local time of day from now on
//   wait 0.5
//   until won
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessarel::drive {

/// Where a touch goes: a node name or path, a visible text, or a point of the logical screen.
struct Target {
  enum class Kind { Node, Text, Point };
  Kind kind = Kind::Node;
  std::string text;
  float x = 0, y = 0;

  std::string ToString() const;
};

/// A condition for `until` and `expect`.
struct Condition {
  enum class Kind { Won, Failed, Playing, Visible, Sound, Log, Texts, Pieces };
  Kind kind = Kind::Won;
  bool negated = false;
  Target target;     // for Visible
  std::string text;  // for Sound and Log

  std::string ToString() const;
};

struct Command {
  enum class Kind {
    Tap,
    Drag,
    Swipe,
    Hold,
    Release,
    Pinch,
    Twist,
    Tilt,
    Shake,
    Type,
    Back,
    Wait,
    Until,
    Expect,
    Solve,
    Shot,
    Tree,
    Focus,
    Online,
    Clock,
    Quit,
    Kill,
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::vector<Target> targets;
  std::vector<float> numbers;
  std::string text;
  std::optional<Condition> condition;
  /// `until` gives up after this many seconds of game time.
  float timeout = 30;
};

struct Script {
  std::string name;
  std::vector<Command> commands;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses a script. Throws ScriptError naming the line and, for an unknown command, the nearest one.
Script ParseScript(const std::string& text, const std::string& name);
Script LoadScript(const std::string& path);

}  // namespace tessarel::drive
