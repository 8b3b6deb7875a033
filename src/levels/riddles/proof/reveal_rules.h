// What the panel and reveal detective levels share: a node's transitions kept as a numbered list (entry 0 opens a
// panel, entry 1 closes it, and so on), and a scene object that uncovers the proof once it is dragged far enough from
// where it stood.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel::proof {

/// The transitions of one node, fetched once in their order; entries are started one at a time.
class TransitionList {
 public:
  void Fetch(Node* node);
  /// Starts entry `index` alone; nothing when the list has no such entry.
  void Start(int index) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Ref<Transition>> entries_;
};

/// A draggable object standing in front of the proof. Once it lies farther than `distance` (local x and y) from its
/// start, it stops following the finger for good.
class DragAway {
 public:
  /// Remembers where the object stands now; call from the creation hook.
  void Remember(const Node* object);
  /// True on the frame it is first found far enough from its start; then its drag is disabled.
  bool Update(Node* object, float distance);
  bool moved = false;

 private:
  glm::vec2 start_{0};
};

/// A level whose proof is in a close-up panel: a tap on the target starts the panel's opening entries and counts the
/// proof as found; a tap outside starts its closing entries (closing hides nothing from the judge). The member judges
/// its answers in OnOptionButtonClick.
class PanelLevel : public BaseCellManager {
 public:
  void OnTargetClicked();
  void OnOutsidePanelClicked();
  virtual void OnOptionButtonClick(int index) = 0;

  Ref<Node> ShowYourProofText, SecondPanel;
  bool IsProofFound = false;
  bool IsFinalized = false;

 protected:
  PanelLevel(std::vector<int> opening, std::vector<int> closing)
      : opening_(std::move(opening)), closing_(std::move(closing)) {}
  template <class T>
  static void DescribePanel(Type<T>& type) {
    type.template Base<BaseCellManager>();
    type.Field("ShowYourProofText", &PanelLevel::ShowYourProofText);
    type.Field("SecondPanel", &PanelLevel::SecondPanel);
    type.Operation("OnTargetClicked", &PanelLevel::OnTargetClicked);
    type.Operation("OnOutsidePanelClicked", &PanelLevel::OnOutsidePanelClicked);
    type.Operation("OnOptionButtonClick", &T::OnOptionButtonClick);
  }
  void OnStart() override;

 private:
  TransitionList SecondPanelTransitions;
  std::vector<int> opening_, closing_;
};

/// A level whose proof stands behind an object the player drags away (farther than 240 from where it stood): that
/// starts the level's own `reveal` entries and uncovers the proof; a tap on the proof then starts its `look` entry,
/// a closer look. The member judges its answers in OnOptionButtonClick, with the proof's two flags.
class DragAwayLevel : public BaseCellManager {
 public:
  void OnTargetClicked();
  virtual void OnOptionButtonClick(int index) = 0;

  Ref<Node> ShowYourProofText, Target1;
  /// Uncovered, and looked at closely.
  std::array<bool, 2> IsProofVisible{};
  bool IsFinalized = false;

 protected:
  DragAwayLevel(std::vector<int> reveal, int look) : reveal_(std::move(reveal)), look_(look) {}
  template <class T>
  static void DescribeDragAway(Type<T>& type) {
    type.template Base<BaseCellManager>();
    type.Field("ShowYourProofText", &DragAwayLevel::ShowYourProofText);
    type.Field("Target1", &DragAwayLevel::Target1);
    type.Operation("OnTargetClicked", &DragAwayLevel::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &T::OnOptionButtonClick);
  }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  TransitionList Transitions;
  DragAway Target1StartPosition;
  std::vector<int> reveal_;
  int look_;
};

}  // namespace tessarel::proof
