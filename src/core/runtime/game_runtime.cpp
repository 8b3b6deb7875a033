/*
 * Holds the scene and life cycle of the running game, together with the root nodes that survive a
 * scene unload. KeepAcrossScenes records roots and UnloadScene destroys the others. Attach and
 * Detach replace the whole record, so the kept list never passes from one run to the next.
 */
#include "core/runtime/game_runtime.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/platform/lifecycle.h"
#include "engine/scene/scene.h"

namespace tessarel {

namespace {

struct Attached {
  Scene* scene = nullptr;
  Lifecycle* lifecycle = nullptr;
  std::vector<Ref<Node>> kept;
};

Attached& Current() {
  static Attached attached;
  return attached;
}

// Lives outside Attached so that Detach does not reset it; the count grows with each Attach.
unsigned& Runs() {
  static unsigned runs = 0;
  return runs;
}

Node& RootOf(Node& node) {
  Node* root = &node;
  while (root->parent()) root = root->parent();
  return *root;
}

}  // namespace

void GameRuntime::Attach(Scene& scene, Lifecycle& lifecycle) {
  Current() = Attached{&scene, &lifecycle, {}};
  ++Runs();
}

void GameRuntime::Detach() { Current() = Attached{}; }

bool GameRuntime::IsAttached() { return Current().scene != nullptr; }

unsigned GameRuntime::Run() { return Runs(); }

Scene& GameRuntime::scene() {
  if (!Current().scene) throw std::logic_error("no game scene is attached; single instances live in a running game");
  return *Current().scene;
}

Lifecycle& GameRuntime::lifecycle() {
  if (!Current().lifecycle)
    throw std::logic_error("no life cycle is attached; single instances live in a running game");
  return *Current().lifecycle;
}

void GameRuntime::KeepAcrossScenes(Node& node) {
  auto& kept = Current().kept;
  // Drops references to nodes that are gone, so the list does not grow with dead entries.
  std::erase_if(kept, [](const Ref<Node>& ref) { return !ref; });
  // UnloadScene looks only at roots, so keeping a nested node means keeping its whole tree.
  Node& root = RootOf(node);
  if (!IsKeptAcrossScenes(root)) kept.emplace_back(&root);
}

// Matches recorded roots only: a child of a kept root gives false.
bool GameRuntime::IsKeptAcrossScenes(const Node& node) {
  const auto& kept = Current().kept;
  return std::any_of(kept.begin(), kept.end(), [&](const Ref<Node>& ref) { return ref.Get() == &node; });
}

void GameRuntime::UnloadScene() {
  for (const auto& root : scene().roots())
    if (!IsKeptAcrossScenes(*root)) root->Destroy();
}

}  // namespace tessarel
