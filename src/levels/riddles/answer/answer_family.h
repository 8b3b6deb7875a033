// The answer-entry family: the player gives an answer (a typed number, a code on the scene's own keys, a choice, taps
// in an order, or no touch at all) and the level compares it with its own. Members say only what is theirs; the
// shared pieces are here.
//
// Every timed step runs for the level (RunForLevel, RunAfter): a wait still running when the player leaves or skips
// ends with the level, so it can never win the level played next.
#pragma once

#include <functional>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/scene/type_of.h"

namespace tessarel::answer {

/// What a typed answer says: nothing usable (no text, several, or not one whole number), a wrong number, the answer.
enum class Typed { Unread, Wrong, Right };

/// Reads one typed number (exactly one text that parses as a decimal integer) against `answer`.
Typed ReadTyped(Values values, int answer);

/// The family's final wait: wins the level `seconds` from now; nothing reaches a level that was left meanwhile.
void WinAfter(const BaseCellManager& level, float seconds);

/// The entry at `index` (from 0), or null when the list has none there.
template <class T>
T* At(std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

/// A typed number judged against `answer`: any other number runs `wrong`; the right one wins when `ready`, and
/// before that only plays the show-your-proof `prompt`. Text that is no single number changes nothing.
void JudgeTyped(const BaseCellManager& level, Values values, int answer, bool ready, Node* prompt,
                const std::function<void()>& wrong);

/// Two pieces met (question 37's halves, 257's colours): the meeting is logged and counted, and both are made inert
/// and play their own transitions. A report without its two objects changes nothing. Returns the count so far.
int CountMeeting(const BaseCellManager& level, Nodes objects, int& counter);

/// Base of the members whose own transitions end the level: the last step of a transition set calls Success.
class SceneEndedLevel : public BaseCellManager {
 public:
  static void Describe(Type<SceneEndedLevel>& type);

  /// Reports the level won (bound to the last step of the level's closing transitions).
  void Success() { ReportLevelWon(*this); }
};

/// A finish guard over `Level`: once the count is full (the level won), a wrong move no longer fails it.
template <class Level>
class FinishGuarded : public Level {
 public:
  void NextStep() override {
    BaseCellManager::NextStep();
    if (this->stepSize() == this->questionStepSize) isFinished = true;
  }

  void Failure() override {
    if (!isFinished) BaseCellManager::Failure();
  }

  bool isFinished = false;
};

}  // namespace tessarel::answer
