// Finding where a script's target is on screen.
#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace tessarel {
class Scene;
class Node;
}  // namespace tessarel

namespace tessarel::drive {

struct Place {
  glm::vec2 point{0};
  const Node* node = nullptr;
};

/// The screen point of a target: the centre of the named node or of the node showing the text, when it is active and on
/// screen (a crowded loose body of a filmed world: the part of it that shows best). Otherwise none, with the reason
/// (and the nearest name) in `why`.
std::optional<Place> Locate(const Scene& scene, const Target& target, std::string& why);

/// Whether the target is shown now.
bool IsVisible(const Scene& scene, const Target& target);

/// Why a finger cannot reach every piece of the open level, whose root is `level`: each active node below it with an
/// enabled drag must have its centre on the stage (430 to 1540 from the top of the screen, inside its margins), not cut
/// off by a mask, and be what a touch there reaches first, or lie under another such piece that the player can move
/// away. Empty when every piece can be reached.
std::string PiecesWhyNot(Scene& scene, const Node& level);

/// The names of the active children of the node named `parent` (a name or the end of a path), in drawing order, the
/// last on top: the screens open under the screens' root.
std::vector<std::string> ShownChildren(const Scene& scene, const std::string& parent);

/// The text that the node at `target` shows, when it is on screen; empty otherwise.
std::string TextShownBy(const Scene& scene, const std::string& target);

/// What a player sees below the node named `root`, in a line: its texts and the buttons a finger could press, by path.
std::string DescribeShown(const Scene& scene, const std::string& root);

/// Something a finger can act on now: a node that takes a click, a press or a drag, active and switched on, whose
/// centre is on screen and reaches it (or a part of it) before anything else. Buttons and drags that are not
/// interactable are left out: they catch a touch and do nothing.
struct Touchable {
  std::string path;
  glm::vec2 point{0};
  bool drags = false;
};
std::vector<Touchable> Touchables(const Scene& scene);

/// What a player sees, one line a thing: every shown text and every touchable thing, by path, in drawing order. It
/// leaves out places and colours, so that it changes when a player would call the screen a different one.
std::string ScreenSummary(const Scene& scene);

/// Prints what is on screen: every active node with its components, texts and place.
void PrintTree(const Scene& scene, std::ostream& out);

}  // namespace tessarel::drive
