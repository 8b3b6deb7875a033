// The animated-scene levels: a cut-out character (or clock, flag, bird, chicken) in a small scene, posed by named
// animations on numbered tracks, and a cell manager that plays the character's answer once the trick is done.
//
// Each level's animation controller offers one operation per situation of the scene; each sets one animation on one
// track of one skeleton. The controllers with a single skeleton use their own node's when the template names none.
#pragma once

#include <string_view>

#include "engine/motion/scene/cutout_animation.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tessarel::scenes {

/// The skeleton the reference names, else the one on the owner's own node; null when neither exists.
CutoutAnimation* SkeletonOf(const Ref<CutoutAnimation>& graphic, const Component& owner);

/// Sets `animation` on `track` of the skeleton (nothing when there is none).
void Play(CutoutAnimation* skeleton, int track, std::string_view animation, bool loop);

/// A controller of one skeleton, `skeletonGraphic`, with an idle and a success animation on track 1. The levels'
/// controllers differ only in the names and in which of the two loop.
class IdleSuccessController : public Component {
 public:
  static void Describe(Type<IdleSuccessController>& type);

  Ref<CutoutAnimation> skeletonGraphic;

  void SetIdle();
  void SetSuccess();

 protected:
  struct Animations {
    std::string_view idle;
    bool idleLoops;
    std::string_view success;
    bool successLoops;
  };
  explicit IdleSuccessController(Animations animations) : animations_(animations) {}

 private:
  Animations animations_;
};

}  // namespace tessarel::scenes
