// The rule keeper of a draw-one-line level: it follows the finger over the figure, grows the traced paths' tubes,
// chains path after path at the junctions, and ends the stroke in success or failure.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "levels/mechanics/single_stroke/spline_shape.h"

namespace tessarel {
class Material;
class ShakeObjectBehaviour;
}  // namespace tessarel

namespace tessarel::DrawOverShape {

class DrawOneLineGameController;

/// Success when every path has been traced exactly once in one continuous stroke; failure when the finger is lifted
/// (or leaves the input limits) anywhere but at the far end of the last path, reaches a junction from which no
/// untraced path leads while others remain, or sets off along a traced path. Each failure is reported once and the
/// next touch starts afresh; success detaches the input.
///
/// A second finger put down during a stroke does not start another one.
///
///   SingleStrokeDrawer: {shape: Figure, allowSwitchThreshold: 0.3, endpointReachThreshold: 0.25, shaker: Figure}
class SingleStrokeDrawer final : public Component {
 public:
  static void Describe(Type<SingleStrokeDrawer>& type);

  Ref<SplineShape> shape;
  float allowSwitchThreshold = 0.3f;
  float endpointReachThreshold = 0.25f;
  Ref<ShakeObjectBehaviour> shaker;
  Color drawColor = Color::White();
  Color successColor = Color::White();
  Color failColor = Color::White();

  void Initialize(DrawOneLineGameController& gameController);
  void Enable();
  void Disable();
  void Prepare();
  void Dispose();

  void BeginDrawing(glm::vec3 point, bool isPointInsideLimits);
  void Draw(glm::vec3 point, glm::vec3 inputDirection, bool isPointInsideLimits);
  void EndDrawing(glm::vec3 point, bool isPointInsideLimits);

  // The rule's parts, open for tests.
  const Path* FindPathWithInputDirection(const SplineJunction* node, glm::vec3 worldPoint, glm::vec3 inputDirection);
  bool ShouldQueryPath(const Path& path, glm::vec3 worldPoint, glm::vec3 inputDirection) const;
  bool IsSourceInRange(glm::vec3 worldPoint) const;
  bool IsEndNodeInRange(glm::vec3 worldPoint) const;

  bool drawing() const { return _draw; }
  const std::vector<std::string>& traversed() const { return _traversed; }
  const PathDrawer* currentDrawer() const { return _currentDrawer; }
  const PathDrawer* drawer(const std::string& id) const;
  const std::shared_ptr<Material>& tubeMaterial() const { return _tubeMaterial; }
  const SplineJunction* sourceNode() const { return _sourceNode.Get(); }

 protected:
  void OnDestroy() override;

 private:
  bool IsTraversed(const std::string& id) const;
  PathDrawer* DrawerOf(const Path& path);
  SplineJunction* FarNode() const;
  void SwitchDrawer(PathDrawer& target);
  bool CheckForAndCompleteWithSuccess(glm::vec3 worldPoint);
  bool CheckForAvailablePathsAndCompleteWithFailure(const SplineJunction& node);
  bool CheckForDrawnPathAndCompleteWithFailure(glm::vec3 worldPoint);
  bool CheckIfValidPathExists(const SplineJunction& node) const;
  void CompleteWithSuccess();
  void CompleteWithFailure();
  void Clear();

  Ref<DrawOneLineGameController> _surface;
  std::unordered_map<std::string, std::unique_ptr<PathDrawer>> _drawers;
  std::vector<std::string> _traversed;
  std::shared_ptr<Material> _tubeMaterial;
  PathDrawer* _currentDrawer = nullptr;
  PathDrawer* _previousDrawer = nullptr;
  Ref<SplineJunction> _sourceNode;
  bool _draw = false;
  int _colorProperty;
  bool subscribed_ = false;

 public:
  SingleStrokeDrawer();
};

}  // namespace tessarel::DrawOverShape
