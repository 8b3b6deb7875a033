// The rules that the generic level templates share: how their timed steps live, how a dropped piece is made inert, how
// a level closes, and where its result goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

namespace tessarel {

class BaseCellManager;

/// Runs a level's timed step on the scene's scheduler. Hiding the level does not stop it (a level's closing plays on
/// while the screen slides); removing the level instance does, so a result never reaches the level after it.
RoutineHandle RunForLevel(const Component& level, Routine routine);

/// A delayed call of the level, as RunForLevel; it is skipped when the level is being removed by then.
void RunAfter(const Component& level, float seconds, std::function<void()> call);

/// Whether the level instance is on its way out (destruction requested, carried out at the end of the frame).
bool IsBeingRemoved(const Component& level);

/// A template's own result, handed to the game manager as the level base's reports are: dropped when the level instance
/// is being removed or is no longer the level being played.
void ReportLevelWon(const BaseCellManager& level);
void ReportLevelFailed(const BaseCellManager& level);

/// Replaces where ReportLevelWon and ReportLevelFailed send results for as long as it lives (true: won).
class ScopedLevelResults {
 public:
  explicit ScopedLevelResults(std::function<void(bool won)> sink);
  ~ScopedLevelResults();
  ScopedLevelResults(const ScopedLevelResults&) = delete;
  ScopedLevelResults& operator=(const ScopedLevelResults&) = delete;

 private:
  std::function<void(bool)> previous_;
};

/// Destroys the node's 2-D rigid body, box collider and drag, so that it no longer follows a finger or collides.
void MakeInert(Node& node);
/// Starts the transition set of the first node under `node` (itself included) that has one; nothing when none has.
void StartFirstChainUnder(Node* node);
/// Starts the node's own transition set; nothing when it is missing or has none.
void StartChain(Node* node);

/// The close of a level: wait, play the effected object's transitions, wait, report success. It plays once; from its
/// start the level takes no more input (a late contact or tap must not win twice or fail a won level).
class Finale {
 public:
  bool Begun() const { return begun_; }
  void Play(const BaseCellManager& level, float startSeconds, Ref<Node> effected, float endSeconds);

 private:
  bool begun_ = false;
};

void LogMissingEntry(const Component& level, const char* field, int index, std::size_t size);

/// The element at an index (from 0) that a template's data gave; null, with the authoring error logged, when
/// the data names one that is not there.
template <class T>
T* Entry(std::vector<T>& list, int index, const Component& level, const char* field) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  LogMissingEntry(level, field, index, list.size());
  return nullptr;
}

/// One flag of a list that templates write as [true, false]; a std::vector<bool> could not hand out its elements.
struct Flag {
  bool set = false;
};

template <>
struct FieldReader<Flag> {
  static void Read(const Data& data, Flag& out, BuildContext*) { out.set = data.AsBool(); }
};

/// A stored object template by name: "./badge" beside the level's file, other names from the content root. Checked
/// when the level's template is read.
struct TemplateName {
  std::string name;
  bool Empty() const { return name.empty(); }
};

template <>
struct FieldReader<TemplateName> {
  static void Read(const Data& data, TemplateName& out, BuildContext* context);
};

}  // namespace tessarel
