/*
 * Holds the shared judging, search and reveal steps of the proof levels. Finds come in through
 * Mark or GlassSearch::Update, and the answer methods read that state before they report a result.
 * Contacts go through CountedContact first, which decides whether a piece may be locked and
 * reveals played.
 */
#include "levels/riddles/proof/proof_family.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::proof {

void Judge(const BaseCellManager& level, Node* prompt, bool proofFound, int index, Answers answers,
           const std::function<void()>& onRight, bool* finalized) {
  if (finalized && *finalized) return;
  if (!proofFound) {
    StartChain(prompt);
    return;
  }
  // The wrong list is checked first, so an index that is also `right` would fail. An index in
  // neither place falls through without a result.
  if (std::find(answers.wrong.begin(), answers.wrong.end(), index) != answers.wrong.end()) {
    ReportLevelFailed(level);
  } else if (index == answers.right) {
    if (onRight) onRight();
    if (finalized) *finalized = true;
    ReportLevelWon(level);
  }
}

void StartOne(Node* node, int index) {
  if (!node) return;
  const auto transitions = node->GetAll<Transition>();
  // The sign test must come before the cast, since a negative index would become a huge unsigned
  // value.
  if (index >= 0 && static_cast<std::size_t>(index) < transitions.size())
    transitions[static_cast<std::size_t>(index)]->Start();
}

void StartEach(Node& node) {
  for (auto* transition : node.GetAll<Transition>()) transition->Start();
}

// A missing proof gives radius 0. A proof 80 high gives 40.
void GlassSearch::Measure(const Node* proof) { radius = proof ? proof->Size().y / 2 : 0; }

bool GlassSearch::Update(Node* glass, Node* proof, bool snap, const std::function<void(float)>& logDistance) {
  if (found || !dragging || !glass || !proof) return false;
  const glm::vec2 from(glass->localPosition());
  const glm::vec2 to(proof->localPosition());
  const float distance = glm::distance(from, to);
  if (logDistance) logDistance(distance);
  // The edge counts as found: with radius 40, a distance of 40 passes and 40.5 does not.
  if (distance > radius) return false;
  if (snap) {
    // Only x and y move to the proof; the glass keeps its own z and so its depth.
    const auto z = glass->localPosition().z;
    glass->SetLocalPosition({to.x, to.y, z});
  }
  if (auto* drag = glass->Get<ui::Draggable>()) drag->SetEnabled(false);
  StartChain(glass);
  found = true;
  return true;
}

void ClueCellManager::Mark(int clue) {
  // A clue number beyond the level's count is dropped: with two clues, Clue3Found passes 2 and
  // changes nothing.
  if (clue >= 0 && clue < clues_) found_[static_cast<std::size_t>(clue)] = true;
}

bool ClueCellManager::AllCluesFound() const {
  // Only the first `clues_` of the four slots are read, as the unused ones stay false and would
  // block every answer.
  return std::all_of(found_.begin(), found_.begin() + clues_, [](bool found) { return found; });
}

void ClueCellManager::PlayPrompt() { StartFirstChainUnder(showYourClue.Get()); }

void ClueCellManager::CheckAnswer(int index) {
  if (!AllCluesFound()) {
    PlayPrompt();
  } else if (index == right_) {
    ReportLevelWon(*this);
  } else {
    ReportLevelFailed(*this);
  }
}

void ClueCellManager::JudgeTwoWays(int index, int right, int wrong, Node* prompt) {
  if (!AllCluesFound()) {
    StartChain(prompt);
  } else if (index == right) {
    ReportLevelWon(*this);
  } else if (index == wrong) {
    Failure();
  }
}

std::optional<Contact> CountedContact(const BaseCellManager& level, Nodes objects) {
  // The size test comes first, so the two entries are read only when they exist.
  if (level.IsCountFull() || objects.size() != 2 || !objects[0] || !objects[1]) return std::nullopt;
  return Contact{*objects[0], *objects[1]};
}

bool HasChild(const Node* node, std::size_t index) { return node && node->ChildCount() > index; }

void StartChildReveal(Node* node, std::size_t index) {
  if (HasChild(node, index)) StartChain(&node->Child(index));
}

void ContactClueCellManager::NextStepWithInteraction(Nodes objects) {
  BaseCellManager::NextStepWithInteraction(objects);
  // The count is read after the base step, so a contact that leaves it full locks and reveals
  // nothing.
  const auto contact = CountedContact(*this, objects);
  if (!contact) return;
  // Checked before MakeInert, so a piece is not locked when a required reveal is missing.
  if ((rule_.revealTarget && !HasChild(&contact->target)) || (rule_.revealPiece && !HasChild(&contact->piece))) return;
  if (rule_.lock) MakeInert(contact->piece);
  if (rule_.revealTarget) StartChildReveal(&contact->target);
  if (rule_.revealPiece) StartChildReveal(&contact->piece);
}

// Takes no index and never reads `right_`; the calling button itself stands for the right answer.
void OneAnswerClueCellManager::CheckAnswer() {
  if (AllCluesFound()) {
    StartChain(CorrectTransition.Get());
    ReportLevelWon(*this);
  } else {
    StartChain(WrongTransition.Get());
    ReportLevelFailed(*this);
  }
}

void OneAnswerClueCellManager::ShowClueText() {
  if (!AllCluesFound()) StartChain(ShowYourClueText.Get());
}

}  // namespace tessarel::proof
