// Cut-out skeletal animation as a component: the parts are child nodes, posed by named animations on tracks 1 to 3.
//
//   - Clock:
//       CutoutAnimation:
//         animations:
//           - name: 01_CLOCK_IDLE
//             length: 2
//             channels:
//               Hand.rotation: [[0, 0], [2, -360]]     # keys as in clip curves
//               Face.scaleY: [[0, 1], [1, 0.95], [2, 1]]
//             events:
//               - {at: 1, name: tick, sound: tap}      # the sound is optional
//         animation: 01_CLOCK_IDLE                     # played on track 1 from the start (optional)
//         loop: true
//       children:
//         - Face: {picture: clock-face.svg}
//         - Hand: {picture: clock-hand.svg}
//
// A channel is "Part.channel" with channel x, y, rotation, scaleX, scaleY or alpha; the part is the child (or a path
// below the node) of that name. Each part's setup pose is where it stands when the animation is first played. Keys give
// the channel's value itself, not an offset from the setup pose. Parts nest: a part below another moves with it, so
// bones are the nodes and the pictures they hold are their images. A skeleton that several levels share is a template
// of its own (`use: kit/skeletons/worm`).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/cutout_skeleton.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Plays animations on tracks 1 to 3 together (a higher track wins where two key one channel). Setting a track
/// replaces what it played; an animation that does not loop holds its last frame. A time scale of 0 freezes every
/// track. Runs in game time.
class CutoutAnimation final : public Component {
 public:
  static void Describe(Type<CutoutAnimation>& type);

  /// Plays `animation` on `track` (1-3) from its start; false (and logged) for another track or an unknown name.
  bool SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTrack(int track);
  std::string_view AnimationOn(int track) const;

  void SetTimeScale(float scale);
  float timeScale() const { return timeScale_; }

  const std::vector<motion::CutoutAnimation>& animations() const { return animations_; }
  /// Replaces the animations; the parts take their setup poses again when one is next played.
  void SetAnimations(std::vector<motion::CutoutAnimation> animations);
  bool HasAnimation(std::string_view name) const;

  /// Raised with the event's name for each event a track plays past (after its sound, if it has one).
  Event<const std::string&> fired;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  friend struct CutoutFields;
  motion::CutoutSkeleton& Skeleton();
  void Pose();

  std::vector<motion::CutoutAnimation> animations_;
  std::unique_ptr<motion::CutoutSkeleton> skeleton_;
  std::vector<Ref<Node>> parts_;  // in the skeleton's part order
  float timeScale_ = 1;
  std::string startAnimation_;
  bool startLoop_ = true;
};

}  // namespace tessarel
