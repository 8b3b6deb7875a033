/*
 * Starts numbered transitions in answer to taps and drags, and records in flags how far the proof
 * is uncovered. Each level fills its TransitionList in a start or creation hook; until then Start
 * finds no entry and does nothing. DragAwayLevel polls its object every update, and its tap does
 * nothing until that poll has set the first flag.
 */
#include "levels/riddles/proof/reveal_rules.h"

#include <glm/geometric.hpp>

#include "engine/ui/widgets/draggable.h"

namespace tessarel::proof {

void TransitionList::Fetch(Node* node) {
  entries_.clear();
  if (!node) return;
  for (auto* transition : node->GetAll<Transition>()) entries_.emplace_back(transition);
}

void TransitionList::Start(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
  if (auto* transition = entries_[static_cast<std::size_t>(index)].Get()) transition->Start();
}

void DragAway::Remember(const Node* object) {
  if (object) start_ = glm::vec2(object->localPosition());
}

// The limit itself does not count: from a start of (100, 50) with distance 240, (340, 50) gives
// false and (341, 50) gives true. Once moved is set, later calls return false, so the caller
// reacts once.
bool DragAway::Update(Node* object, float distance) {
  if (moved || !object) return false;
  if (glm::distance(glm::vec2(object->localPosition()), start_) <= distance) return false;
  if (auto* drag = object->Get<ui::Draggable>()) drag->SetEnabled(false);
  moved = true;
  return true;
}

void PanelLevel::OnStart() {
  BaseCellManager::OnStart();
  SecondPanelTransitions.Fetch(SecondPanel.Get());
}

void PanelLevel::OnTargetClicked() {
  for (int entry : opening_) SecondPanelTransitions.Start(entry);
  IsProofFound = true;
}

void PanelLevel::OnOutsidePanelClicked() {
  for (int entry : closing_) SecondPanelTransitions.Start(entry);
}

// The level's own creation hook stands in for the base's (the enable hook lays out the texts).
void DragAwayLevel::OnCreate() {
  Transitions.Fetch(&node());
  Target1StartPosition.Remember(Target1.Get());
}

void DragAwayLevel::OnUpdate() {
  if (!Target1StartPosition.Update(Target1.Get(), 240)) return;
  for (int entry : reveal_) Transitions.Start(entry);
  IsProofVisible[0] = true;
}

void DragAwayLevel::OnTargetClicked() {
  if (!IsProofVisible[0] || IsProofVisible[1]) return;
  Transitions.Start(look_);
  IsProofVisible[1] = true;
}

}  // namespace tessarel::proof
