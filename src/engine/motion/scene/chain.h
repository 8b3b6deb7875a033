// Chains: transitions built in code, for levels written in C++. Each step starts when everything before it has ended,
// unless it is joined to the step before.
//
//   Chain(*this)
//       .MoveLocal(*half, {-61, 10, 0}, 0.3f)
//       .Wait(0.2f)
//       .Call([this] { if (crownSides == 2) CrownCompleted(); })
//       .Play();
//
//   Chain(*this).Color(*girl, fade, 2).Join().Color(*crown, Color::White(), 2).Call([this] { Hide(); }).Play();
//
// Steps ease smoothly (in and out) unless told otherwise, and run in game time unless the chain is unscaled. A chain is
// owned by the object it is made with: once that is destroyed nothing more of it runs. A step on a node that has been
// destroyed is skipped and the chain goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/scene/transition.h"
#include "engine/motion/sequence.h"

namespace tessarel {

class Chain {
 public:
  explicit Chain(const Component& owner);
  explicit Chain(const Node& owner);

  Chain& Move(Node& node, glm::vec3 world, float duration);
  Chain& MoveLocal(Node& node, glm::vec3 local, float duration);
  Chain& MoveAnchored(Node& node, glm::vec2 anchored, float duration);
  /// Moves to `goal`'s world position as it is when the step begins.
  Chain& MoveTo(Node& node, Node& goal, float duration);
  Chain& MoveBy(Node& node, glm::vec3 change, float duration);
  Chain& Scale(Node& node, glm::vec3 scale, float duration);
  /// Local orientation to Euler angles in degrees, the shortest way.
  Chain& Rotate(Node& node, glm::vec3 eulerDegrees, float duration);
  Chain& Size(Node& node, glm::vec2 size, float duration);
  /// The colour, or only the alpha, of the node's graphic.
  Chain& Color(Node& node, tessarel::Color colour, float duration);
  Chain& Fade(Node& node, float alpha, float duration);
  Chain& Active(Node& node, bool active);
  /// Plays a sound (when sound effects are on).
  Chain& Sound(std::string name, float volume = 1);
  /// A pause after everything so far.
  Chain& Wait(float seconds);
  Chain& Call(std::function<void()> call);
  /// Any step, as transitions have them.
  Chain& Step(TransitionStep step);

  /// The next step starts together with the one before, or `delay` seconds after that one started.
  Chain& Join(float delay = 0);
  /// The ease of the steps added after this (Smooth until set).
  Chain& Ease(motion::Ease ease);
  /// Runs the chain in real time, whatever the time scale.
  Chain& Unscaled();

  /// Plays the chain in the owner's scene and hands back its sequence (kill it to stop the chain).
  std::shared_ptr<motion::Sequence> Play();

 private:
  struct Entry {
    TransitionStep step;
    bool joinNext = false;
    float joinDelay = 0;
  };
  Chain& Timed(TransitionStepKind kind, Node& node, float duration);

  Scene* scene_;
  std::weak_ptr<const void> owner_;
  Node* self_;
  std::vector<Entry> entries_;
  motion::Ease ease_ = motion::Ease::Smooth;
  bool unscaled_ = false;
};

}  // namespace tessarel
