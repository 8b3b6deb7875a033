// The packaged game's content in a scene of its own, on a fresh data folder: what the benchmarks of screens, levels
// and the map build on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tessarel {
class Lifecycle;
class Node;
class Preferences;
class Scene;
class TemplateLibrary;
}  // namespace tessarel

namespace tessarel::bench {

class PackagedGame {
 public:
  /// Empties the data folder `folderName` below the system's temporary folder and attaches the game's storage, the
  /// packaged templates and configuration and a scene with a canvas the size of the reference screen.
  explicit PackagedGame(const std::string& folderName);
  ~PackagedGame();
  PackagedGame(const PackagedGame&) = delete;
  PackagedGame& operator=(const PackagedGame&) = delete;

  Scene& scene() { return *scene_; }
  TemplateLibrary& library() { return *library_; }
  /// The root rectangle, 1080 x 1920.
  Node& canvas() { return *canvas_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<TemplateLibrary> library_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Lifecycle> lifecycle_;
  Node* canvas_ = nullptr;
};

}  // namespace tessarel::bench
