/*
 * Runs a level's delayed steps as coroutines on its scene's scheduler and routes its result.
 * RunAfter and Finale::Play both start their routines through RunForLevel, and a finale ends in
 * ReportLevelWon. Wins and failures meet in Report, where a sink shared by the whole program, if
 * set, replaces the game manager.
 */
#include "app/templates/level_rules.h"

#include <fmt/format.h>

#include "app/game/game_manager.h"
#include "app/levels/base_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {
namespace {

std::function<void(bool)>& ResultSink() {
  static std::function<void(bool)> sink;
  return sink;
}

void Report(const BaseCellManager& level, bool won) {
  // Comes before the sink, so a level being removed reports nowhere; a sink does get results from
  // a level that is not the current one.
  if (IsBeingRemoved(level)) return;
  if (auto& sink = ResultSink()) {
    sink(won);
  } else if (!level.IsCurrentLevel()) {
    return;
  } else if (won) {
    GameManager::Success();
  } else {
    GameManager::Failure();
  }
}

template <class T>
void DestroyIfThere(Node& node) {
  if (auto* component = node.Get<T>()) component->Destroy();
}

// Takes the callback by value because the coroutine outlives the call that started it. The level
// is held only by reference, so start this through RunForLevel, which ties it to the level's life.
Routine Delayed(const Component& level, float seconds, std::function<void()> call) {
  co_await Seconds(seconds);
  if (!IsBeingRemoved(level)) call();
}

Routine Close(const BaseCellManager& level, float startSeconds, Ref<Node> effected, float endSeconds) {
  co_await Seconds(startSeconds);
  StartChain(effected.Get());
  co_await Seconds(endSeconds);
  ReportLevelWon(level);
}

}  // namespace

RoutineHandle RunForLevel(const Component& level, Routine routine) {
  Routines::Options options;
  options.owner = level.LifeToken();
  options.hasOwner = true;
  return level.scene().routines().Start(std::move(routine), options);
}

void RunAfter(const Component& level, float seconds, std::function<void()> call) {
  RunForLevel(level, Delayed(level, seconds, std::move(call)));
}

bool IsBeingRemoved(const Component& level) { return level.IsDestroying() || level.node().IsDestroying(); }

void ReportLevelWon(const BaseCellManager& level) { Report(level, true); }
void ReportLevelFailed(const BaseCellManager& level) { Report(level, false); }

ScopedLevelResults::ScopedLevelResults(std::function<void(bool)> sink)
    : previous_(std::exchange(ResultSink(), std::move(sink))) {}
// Puts back the sink found at construction, so nested scopes must end in reverse order.
ScopedLevelResults::~ScopedLevelResults() { ResultSink() = std::move(previous_); }

void MakeInert(Node& node) {
  DestroyIfThere<Rigidbody2D>(node);
  DestroyIfThere<BoxCollider2D>(node);
  DestroyIfThere<ui::Draggable>(node);
}

void StartFirstChainUnder(Node* node) {
  if (node) StartTransitionsIn(*node);
}

void StartChain(Node* node) {
  if (node && node->Get<Transition>()) StartTransitions(*node);
}

void Finale::Play(const BaseCellManager& level, float startSeconds, Ref<Node> effected, float endSeconds) {
  if (begun_) return;
  // Never cleared, so a second call does nothing, even during the waits.
  begun_ = true;
  RunForLevel(level, Close(level, startSeconds, std::move(effected), endSeconds));
}

void LogMissingEntry(const Component& level, const char* field, int index, std::size_t size) {
  Extensions::Error(level,
                    fmt::format("'{}': {} has no entry {} (it has {})", level.node().Path(), field, index, size));
}

void FieldReader<TemplateName>::Read(const Data& data, TemplateName& out, BuildContext* context) {
  if (data.IsNull() || data.Text().empty()) {
    out = {};
    return;
  }
  std::string name = data.Text();
  // Cuts only the dot and keeps the slash as separator: in folder "levels/a", "./badge" becomes
  // "levels/a/badge". Without a context or folder the name is looked up as written.
  if (name.rfind("./", 0) == 0 && context && !context->Folder().empty()) name = context->Folder() + name.substr(1);
  auto& library = TemplateLibrary::Instance();
  if (!library.Exists(name)) throw DataError(data.place(), fmt::format("no template '{}'", name));
  out.name = std::move(name);
}

}  // namespace tessarel
