#include "engine/scene/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel {

void LogCallException(std::string_view what, const std::exception* error) {
  Log(LogSeverity::Exception, fmt::format("{}: {}", what, error ? error->what() : "unknown exception"));
}

namespace {

/// The systems of one pass, copied when it begins: a system made on first use inside another's step (the tweens, at
/// the first tap of a fresh scene) joins from the next pass instead of pulling the list from under this one. The copies
/// are kept for reuse, one per depth of passes running inside one another, so a steady frame allocates nothing.
class SystemPass {
 public:
  explicit SystemPass(const std::vector<SceneSystem*>& ordered) : depth_(Depth()++) {
    if (Copies().size() <= depth_) Copies().emplace_back();
    Copies()[depth_].assign(ordered.begin(), ordered.end());
  }
  ~SystemPass() { --Depth(); }
  SystemPass(const SystemPass&) = delete;
  SystemPass& operator=(const SystemPass&) = delete;

  template <class Step>
  void Run(Step step) const {
    for (auto* system : Copies()[depth_]) step(*system);
  }

 private:
  static std::size_t& Depth() {
    thread_local std::size_t depth = 0;
    return depth;
  }
  // A deque keeps each depth's copy in place while deeper ones are added.
  static std::deque<std::vector<SceneSystem*>>& Copies() {
    thread_local std::deque<std::vector<SceneSystem*>> copies;
    return copies;
  }
  std::size_t depth_;
};

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  Clear();
  // Systems go in the reverse order of their making, each taken out of the lists first: one made later may reach an
  // earlier one from its destructor (to undo a hook it set there), and none is ever found half destroyed.
  while (!systems_.empty()) {
    std::unique_ptr<SceneSystem> last = std::move(systems_.back().second);
    systems_.pop_back();
    std::erase(orderedSystems_, last.get());
  }
}

Node& Scene::CreateRoot(std::string name) {
  auto root = Node::CreateDetached(*this, std::move(name));
  Node& made = *root;
  AdoptRoot(std::move(root));
  return made;
}

void Scene::AdoptRoot(std::unique_ptr<Node> root) {
  Node& adopted = *root;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
  MarkLiveChanged();
  adopted.JoinTree(true);
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node& root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &root) {
      auto owned = std::move(*it);
      roots_.erase(it);
      MarkLiveChanged();
      return owned;
    }
  }
  return nullptr;
}

SceneSystem& Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
  SceneSystem& added = *system;
  systems_.emplace_back(type, std::move(system));
  orderedSystems_.push_back(&added);
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](const SceneSystem* a, const SceneSystem* b) { return a->Order() < b->Order(); });
  return added;
}

void Scene::QueueStart(Component& component) {
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  pendingStarts_.emplace_back(&component);
}

void Scene::QueueDestroy(Object& object) { pendingDestroy_.emplace_back(&object); }

void Scene::RunStarts() {
  // A start hook may add components that want starting too; they wait for the next frame.
  startingNow_.swap(pendingStarts_);
  for (const auto& ref : startingNow_) {
    Component* c = ref.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    SafeCall(c->TypeName(), [&] { c->OnStart(); });
  }
  startingNow_.clear();
}

void Scene::CollectLive() {
  // Most frames neither enable nor disable anything, nor move a node in the tree: the list stays as it was.
  if (collectedRevision_ == liveRevision_) return;
  collectedRevision_ = liveRevision_;
  live_.clear();
  struct Collector {
    static void Run(const Node& node, std::vector<Component*>& out) {
      if (!node.IsActiveInHierarchy()) return;
      for (const auto& c : node.components())
        if (c->IsActiveAndEnabled()) out.push_back(c.get());
      node.ForEachChild([&](const Node& child) { Run(child, out); });
    }
  };
  for (const auto& root : roots_) Collector::Run(*root, live_);
}

void Scene::Update(double realDelta) {
  auto& clock = Clock();
  if (drivesClock_) clock.Advance(realDelta);
  SystemPass(orderedSystems_).Run([](SceneSystem& system) { SafeCall("early update", [&] { system.EarlyUpdate(); }); });
  RunStarts();

  fixedAccumulator_ += clock.deltaTime;
  while (fixedAccumulator_ >= clock.fixedDeltaTime && clock.fixedDeltaTime > 0) {
    fixedAccumulator_ -= clock.fixedDeltaTime;
    CollectLive();
    for (auto* c : live_)
      if (c->live_ && c->started_) SafeCall(c->TypeName(), [&] { c->OnFixedUpdate(); });
    SystemPass(orderedSystems_).Run([&](SceneSystem& system) {
      SafeCall("fixed step", [&] { system.FixedStep(clock.fixedDeltaTime); });
    });
  }

  CollectLive();
  for (auto* c : live_)
    if (c->live_ && c->started_) SafeCall(c->TypeName(), [&] { c->OnUpdate(); });
  routines_.Update();
  SystemPass(orderedSystems_).Run([](SceneSystem& system) { SafeCall("update", [&] { system.Update(); }); });
  for (auto* c : live_)
    if (c->live_ && c->started_) SafeCall(c->TypeName(), [&] { c->OnLateUpdate(); });
  SystemPass(orderedSystems_).Run([](SceneSystem& system) { SafeCall("late update", [&] { system.LateUpdate(); }); });
}

void Scene::EndFrame() {
  routines_.EndOfFrame();
  SystemPass(orderedSystems_).Run([](SceneSystem& system) { SafeCall("end of frame", [&] { system.EndOfFrame(); }); });
  DestroyPending();
}

void Scene::DestroyPending() {
  // Destroy hooks may request more destruction; keep going until nothing is left.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const auto& ref : batch) {
      Object* object = ref.Get();
      if (!object) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        node->DestroyNow();
        if (node->attached_ || node->parent_) node->Release();
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->node().RemoveComponent(*component);
      }
    }
  }
}

Node* Scene::FindWithTag(std::string_view tag) const {
  struct Finder {
    static Node* Run(const Node& node, std::string_view tag) {
      if (!node.IsActiveInHierarchy()) return nullptr;
      if (node.tag() == tag) return const_cast<Node*>(&node);
      for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* found = Run(node.Child(i), tag)) return found;
      return nullptr;
    }
  };
  for (const auto& root : roots_)
    if (auto* found = Finder::Run(*root, tag)) return found;
  return nullptr;
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> found;
  struct Finder {
    static void Run(const Node& node, std::string_view tag, std::vector<Node*>& out) {
      if (!node.IsActiveInHierarchy()) return;
      if (node.tag() == tag) out.push_back(const_cast<Node*>(&node));
      node.ForEachChild([&](const Node& child) { Run(child, tag, out); });
    }
  };
  for (const auto& root : roots_) Finder::Run(*root, tag, found);
  return found;
}

Node* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const auto rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName || root->IsDestroying()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (auto* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Scene::LayerNamed(std::string_view name) {
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

void Scene::NameLayer(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}

const std::string& Scene::LayerName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? LayerNames()[layer] : none;
}

void Scene::Clear() {
  routines_.StopAll();
  for (auto& root : roots_) root->DestroyNow();
  roots_.clear();
  MarkLiveChanged();
  pendingDestroy_.clear();
  pendingStarts_.clear();
  routines_.Update();  // drops the stopped routines
}

}  // namespace tessarel
