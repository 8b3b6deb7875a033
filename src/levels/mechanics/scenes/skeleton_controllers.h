// The animation controllers of the animated-scene levels (1212's, itself the level's counter, is with its level).
#pragma once

#include "engine/motion/scene/delayed_calls.h"
#include "levels/mechanics/scenes/scene_family.h"

namespace tessarel {

class Level1211SkeletonController final : public scenes::IdleSuccessController {
 public:
  Level1211SkeletonController();
};
class Level1213SkeletonController final : public scenes::IdleSuccessController {
 public:
  Level1213SkeletonController();
};
class Level1215SkeletonController final : public scenes::IdleSuccessController {
 public:
  Level1215SkeletonController();
};
/// The bird has only its answer to set: it idles as its skeleton starts.
class Level1216SkeletonController final : public Component {
 public:
  static void Describe(Type<Level1216SkeletonController>& type);

  Ref<CutoutAnimation> skeletonGraphic;

  void SetSuccess();
};
class Level1224SkeletonController final : public scenes::IdleSuccessController {
 public:
  Level1224SkeletonController();
};

/// A flag waving on track 3, a clock running once on track 2, and the walking character on track 1.
class Level1214SkeletonController final : public Component {
 public:
  static void Describe(Type<Level1214SkeletonController>& type);

  Ref<CutoutAnimation> flagGraphic;
  Ref<CutoutAnimation> clockGraphic;
  Ref<CutoutAnimation> characterGraphic;

  void StartSkeletons();
  void StartClock();
  void StartCharacter();
  /// Stops the clock where it is.
  void FreezeClock();
};

/// The character answers first; a second later the chicken does.
class Level1225SkeletonController final : public Component {
 public:
  static void Describe(Type<Level1225SkeletonController>& type);

  Ref<CutoutAnimation> characterGraphic;
  Ref<CutoutAnimation> chickenGraphic;

  void SetIdle();
  void SetSuccess();
  void SetChickenGraphic();

  static constexpr float kChickenSeconds = 1;
};

}  // namespace tessarel
