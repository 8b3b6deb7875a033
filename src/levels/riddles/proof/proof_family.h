// The detective levels. The question asks who did it; the answer buttons name the suspects. An answer counts only once
// the proof hidden in the scene has been found (under a glass, behind a panel, by a tap): before that a tap plays the
// level's "show your proof" prompt and judges nothing. After it, a wrong answer fails the level and the right one wins.
//
// The clue levels are the same idea with several clues: the template reports each find (Clue1Found...), and
// CheckAnswer judges once every clue is in.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/scene/type_of.h"

namespace tessarel::proof {

/// Which answer indices fail and which one wins; any other index does nothing.
struct Answers {
  std::initializer_list<int> wrong;
  int right = 0;
};

/// One answer tap. Without the proof the prompt's transitions play and nothing is judged. With it, a wrong index fails
/// the level (the proof stays found, so the next answer is judged at once) and the right index runs `onRight` (the
/// culprit's scene) and wins. A level with a `finalized` latch sets it before the win and ignores every tap after it.
void Judge(const BaseCellManager& level, Node* prompt, bool proofFound, int index, Answers answers,
           const std::function<void()>& onRight = {}, bool* finalized = nullptr);

/// Starts the transition at `index` of the node alone; nothing when it has none there.
void StartOne(Node* node, int index = 0);
/// Starts every transition of the node one by one, each on its own.
void StartEach(Node& node);

/// A glass the player drags over the scene until it lies over the hidden proof: closer than half the proof's height,
/// measured between the two local positions (x and y). The search runs only while the glass is being dragged and
/// the proof is not yet found; on the find the glass stops following the finger (snapping onto the proof first,
/// where the level asks) and its own transitions play the reveal.
class GlassSearch {
 public:
  /// The radius, from the proof's rectangle; call from the start hook.
  void Measure(const Node* proof);
  /// One frame of the search; true on the frame the proof is found.
  bool Update(Node* glass, Node* proof, bool snap, const std::function<void(float)>& logDistance = {});

  float radius = 0;
  bool dragging = false;
  bool found = false;
};

/// The base of a clue level: `clues` flags, set by the template's Clue1Found to ClueNFound and never cleared. Until
/// all are set an answer plays the prompt (the first transitions on `showYourClue` or below it); then the right index
/// wins and every other one fails, as often as it is tapped.
class ClueCellManager : public BaseCellManager {
 public:
  void Clue1Found() { Mark(0); }
  void Clue2Found() { Mark(1); }
  void Clue3Found() { Mark(2); }
  void Clue4Found() { Mark(3); }
  void CheckAnswer(int index);

  bool AllCluesFound() const;
  bool ClueFound(int clue) const { return found_.at(static_cast<std::size_t>(clue)); }

  Ref<Node> showYourClue;

 protected:
  ClueCellManager(int clues, int right) : clues_(clues), right_(right) {}
  void Mark(int clue);
  void PlayPrompt();
  /// The judging of the levels with a winning and a losing index: with every clue, `right` wins and `wrong` runs the
  /// level's Failure (the count goes back to 0); any other index does nothing. Without them, `prompt`'s own set plays.
  void JudgeTwoWays(int index, int right, int wrong, Node* prompt);

  /// The prompt field and the operations of a level with `clues` clues.
  template <class T>
  static void DescribeClues(Type<T>& type, int clues) {
    type.template Base<BaseCellManager>();
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    DescribeClueFlags(type, clues);
    type.Operation("CheckAnswer", &ClueCellManager::CheckAnswer);
  }
  template <class T>
  static void DescribeClueFlags(Type<T>& type, int clues) {
    static constexpr std::array<void (ClueCellManager::*)(), 4> kFound = {
        &ClueCellManager::Clue1Found, &ClueCellManager::Clue2Found, &ClueCellManager::Clue3Found,
        &ClueCellManager::Clue4Found};
    for (int clue = 0; clue < clues; ++clue)
      type.Operation("Clue" + std::to_string(clue + 1) + "Found", kFound[static_cast<std::size_t>(clue)]);
  }

 private:
  int clues_;
  int right_;
  std::array<bool, 4> found_{};
};

/// A contact of the clue levels driven by pieces: the piece whose listener fired and the target it touched.
struct Contact {
  Node& piece;
  Node& target;
};

/// The contact that counts: exactly two objects, handed over while the level's count is short; nothing otherwise.
std::optional<Contact> CountedContact(const BaseCellManager& level, Nodes objects);

/// Whether the node has a child at `index`, the one a reveal on it would play.
bool HasChild(const Node* node, std::size_t index = 0);
/// A child reveal: the transitions on the node's child at `index`; nothing when there is no such child.
void StartChildReveal(Node* node, std::size_t index = 0);

/// What a piece-driven clue level does with a counted contact, in this order: lock the piece (it stays where it lies
/// and no longer collides), play the target's child reveal, play the piece's.
struct ContactRule {
  bool lock = true;
  bool revealTarget = false;
  bool revealPiece = false;
};

/// A clue level whose contacts only lock pieces and play reveals; the template reports the clues.
/// A contact whose reveal has no child to play is a template short of a part: it is ignored as a whole.
class ContactClueCellManager : public ClueCellManager {
 public:
  void NextStepWithInteraction(Nodes objects) override;

 protected:
  ContactClueCellManager(int clues, int right, ContactRule rule) : ClueCellManager(clues, right), rule_(rule) {}

 private:
  ContactRule rule_;
};

/// A clue level with one answer to give: the button it expects calls CheckAnswer(), which wins with every clue found
/// (after `CorrectTransition`'s transitions start) and fails while one is missing (after `WrongTransition`'s). The
/// other buttons call ShowClueText, which shows the prompt while a clue is missing and does nothing afterwards.
class OneAnswerClueCellManager : public ClueCellManager {
 public:
  void CheckAnswer();
  void ShowClueText();

  Ref<Node> CorrectTransition, WrongTransition, ShowYourClueText;

 protected:
  explicit OneAnswerClueCellManager(int clues) : ClueCellManager(clues, 0) {}
  template <class T>
  static void DescribeOneAnswer(Type<T>& type, int clues) {
    type.template Base<BaseCellManager>();
    DescribeClueFlags(type, clues);
    type.Field("CorrectTransition", &OneAnswerClueCellManager::CorrectTransition);
    type.Field("WrongTransition", &OneAnswerClueCellManager::WrongTransition);
    type.Field("ShowYourClueText", &OneAnswerClueCellManager::ShowYourClueText);
    type.Operation("CheckAnswer",
                   static_cast<void (OneAnswerClueCellManager::*)()>(&OneAnswerClueCellManager::CheckAnswer));
    type.Operation("ShowClueText", &OneAnswerClueCellManager::ShowClueText);
  }
};

}  // namespace tessarel::proof
