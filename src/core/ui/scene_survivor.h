// Keeps its object alive across scene changes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// When created, marks its object's root to survive scene changes (GameRuntime::KeepAcrossScenes).
class SceneSurvivor final : public Component {
 public:
  static void Describe(Type<SceneSurvivor>& /*type*/) {}

 protected:
  void OnCreate() override;
};

}  // namespace tessarel
