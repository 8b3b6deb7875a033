// Loading a scene of the game in the background and making it the shown one.
#pragma once

#include <memory>
#include <string>

namespace tessarel {

class Node;

/// The scenes of the game by build index: 0 the bootstrap, 1 the main scene.
std::string SceneTemplate(int buildIndex);

/// A scene built in the background from its template and kept detached, so nothing in it runs yet. Its progress
/// stops at 0.9 while activation is not allowed; once allowed, `Activate` replaces every scene object that is not
/// kept across scenes with it, on a canvas that is the logical screen.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(int buildIndex);
  ~SceneLoadOperation();

  /// Builds the scene when it has not been built yet; a template that cannot be built is logged and the operation
  /// counts as done with nothing to show.
  void Step();
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = false;
  /// Shows the built scene; nothing when it is not built or not allowed.
  void Activate();

 private:
  int buildIndex_;
  std::unique_ptr<Node> built_;
  float progress_ = 0;
  bool isDone_ = false;
  bool activated_ = false;
  bool started_ = false;
};

}  // namespace tessarel
