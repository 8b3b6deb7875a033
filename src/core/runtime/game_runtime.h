// Where the game's single instances live: the running scene and the application's life-cycle reports.
#pragma once

namespace tessarel {

class Lifecycle;
class Node;
class Scene;

/// The scene and the life cycle of the running game, as core sees them.
///
/// The app attaches both at start, before the load-time hooks run; a test attaches its own. The component single
/// instances are made in this scene and follow this life cycle's focus, pause and quit reports. A root node marked with
/// KeepAcrossScenes survives UnloadScene, which is how scene changes replace everything else.
class GameRuntime {
 public:
  /// Each attach starts a new run: the single instances found or made in an earlier one are not its own.
  static void Attach(Scene& scene, Lifecycle& lifecycle);
  /// Forgets both; what was made in them stays where it is.
  static void Detach();
  static bool IsAttached();
  /// Counts the attaches; what was resolved in one run is stale in the next.
  static unsigned Run();

  /// Throw std::logic_error when nothing is attached: single instances are made only in a running game.
  static Scene& scene();
  static Lifecycle& lifecycle();

  /// Marks a root node (or the root above `node`) to survive scene changes.
  static void KeepAcrossScenes(Node& node);
  static bool IsKeptAcrossScenes(const Node& node);
  /// Requests the destruction of every root node that is not kept, at the end of the frame.
  static void UnloadScene();
};

}  // namespace tessarel
