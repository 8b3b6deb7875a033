// Question 1077, the scales: a boy dropped on a pan stands on it and the pan shows his weight; a boy dropped on a boy
// who stands on the scales sends that one back to his start, and his pan reads 0 again.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel {

/// On each boy. His children "[Transition-1]" and "[Transition-2]" take him onto pan 1 or 2, "[BackToStart]" back to
/// where he started (and, in the template, off the scales with SetOnScale).
class Riddle1077Script final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Riddle1077Script>& type);

  void SetOnScale(bool onScale) { isOnScales = onScale; }
  Node* GetActiveScales() const { return activeScales.Get(); }
  bool GetOnScales() const { return isOnScales; }

  void OnTriggerEnter2D(Collider2D& other) override;

  /// The object names of the boys.
  std::vector<std::string> boys{"Boy-1", "Boy-2", "Boy-3"};
  bool isOnScales = false;
  int weight = 0;
  /// The pan he stands on.
  Ref<Node> activeScales;

 private:
  bool IsBoy(const std::string& name) const;
  void StepOn(Node& pan, const std::string& transition);
};

}  // namespace tessarel
