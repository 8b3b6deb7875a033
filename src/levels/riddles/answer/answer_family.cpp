/*
 * Judges typed numbers, counts meetings of two pieces and reports wins for the answer levels.
 * JudgeTyped acts on what ReadTyped makes of the text.
 */
#include "levels/riddles/answer/answer_family.h"

#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/scene/node.h"

namespace tessarel::answer {

Typed ReadTyped(Values values, int answer) {
  int typed = -1;
  if (!BaseCellManager::TryGetInputValue(typed, values)) return Typed::Unread;
  return typed == answer ? Typed::Right : Typed::Wrong;
}

void WinAfter(const BaseCellManager& level, float seconds) {
  // The level is captured by reference, which holds because the wait is run for that level and
  // ends with it.
  RunAfter(level, seconds, [&level] { ReportLevelWon(level); });
}

int CountMeeting(const BaseCellManager& level, Nodes objects, int& counter) {
  // Only the list's length is checked: a pair with a null entry still counts, and the loop skips
  // that entry.
  if (objects.size() != 2) return counter;
  ++counter;
  Extensions::Info(level, fmt::format("Player: {} Target: {}", objects[0] ? objects[0]->name() : "",
                                      objects[1] ? objects[1]->name() : ""));
  for (Node* object : objects) {
    if (!object) continue;
    MakeInert(*object);
    StartChain(object);
  }
  return counter;
}

void JudgeTyped(const BaseCellManager& level, Values values, int answer, bool ready, Node* prompt,
                const std::function<void()>& wrong) {
  switch (ReadTyped(values, answer)) {
    case Typed::Unread:
      return;
    case Typed::Wrong:
      wrong();
      return;
    case Typed::Right:
      if (ready) {
        ReportLevelWon(level);
      } else {
        // Nothing is stored here, so the player must enter the number again once ready.
        StartChain(prompt);
      }
  }
}

void SceneEndedLevel::Describe(Type<SceneEndedLevel>& type) {
  type.Base<BaseCellManager>();
  type.Operation("Success", &SceneEndedLevel::Success);
}

}  // namespace tessarel::answer
