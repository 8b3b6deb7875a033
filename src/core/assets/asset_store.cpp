/*
 * Finds the template for a key by trying a list of name patterns, and builds instances of it under
 * a parent node. Loading and instantiating only queue a step on the scene's routines; lookup,
 * building and callback happen in that step, a frame later. Built instances are recorded, and
 * ReleaseInstance destroys only recorded ones. The running game's store is reached through one
 * shared pointer variable, which does not own it.
 */
#include "core/assets/asset_store.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace tessarel {
namespace {

AssetStore*& Current() {
  static AssetStore* store = nullptr;
  return store;
}

// Keys name folders and files, so a key that could climb out of them ("..", "/") is never turned into a name.
bool IsPlainKey(std::string_view key) {
  // Needed because all_of is true for an empty range.
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
  });
}

std::string Substitute(std::string_view place, std::string_view key) {
  constexpr std::string_view kMark = "{key}";
  std::string name;
  std::size_t from = 0;
  // The search goes on behind the mark in `place`, so inserted text is not scanned again:
  // "ui/{key}/{key}" with "shop" gives "ui/shop/shop". A place without the mark comes back
  // unchanged.
  for (std::size_t at = place.find(kMark); at != std::string_view::npos; at = place.find(kMark, from)) {
    name.append(place.substr(from, at - from)).append(key);
    from = at + kMark.size();
  }
  return name.append(place.substr(from));
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle by then.
Routine NextFrameStep(std::weak_ptr<const void> storeLife, std::function<void()> step) {
  co_await NextFrame();
  // The step holds a bare `this`, so it must not run once the store has been destroyed during the
  // wait.
  if (!storeLife.expired()) step();
}

}  // namespace

AssetStore::AssetStore(Scene& scene, TemplateLibrary& library, std::vector<std::string> places)
    : scene_(scene), library_(library), places_(std::move(places)) {}

AssetStore::~AssetStore() {
  // Another store may have been set meanwhile; only the current one clears the pointer.
  if (Current() == this) Current() = nullptr;
}

AssetStore& AssetStore::Instance() {
  if (Current() == nullptr) throw std::logic_error("No asset store is set for the running game.");
  return *Current();
}

void AssetStore::SetInstance(AssetStore* store) { Current() = store; }

bool AssetStore::HasInstance() { return Current() != nullptr; }

void AssetStore::LoadResourceLocations(std::string key, LocationsCallback onDone) {
  Schedule(
      [this, key = std::move(key), onDone = std::move(onDone)] {
        if (onDone) onDone(Locate(key));
      },
      nullptr);
}

void AssetStore::LoadResourceLocations(std::string key, LocationsCallback onDone,
                                       const std::weak_ptr<const void>& owner) {
  Schedule(
      [this, key = std::move(key), onDone = std::move(onDone)] {
        if (onDone) onDone(Locate(key));
      },
      &owner);
}

void AssetStore::InstantiateAsync(std::string key, Node& parent, InstanceCallback onDone) {
  // The parent is held as a Ref and tested again in Build, since it may be destroyed before the
  // step runs.
  Schedule([this, key = std::move(key), parent = Ref<Node>(&parent),
            onDone = std::move(onDone)] { Build(key, parent, onDone); },
           nullptr);
}

void AssetStore::InstantiateAsync(std::string key, Node& parent, InstanceCallback onDone,
                                  const std::weak_ptr<const void>& owner) {
  Schedule([this, key = std::move(key), parent = Ref<Node>(&parent),
            onDone = std::move(onDone)] { Build(key, parent, onDone); },
           &owner);
}

void AssetStore::ReadAhead(std::string_view key) {
  if (const std::vector<std::string> locations = Locate(key); !locations.empty()) library_.ReadAhead(locations.front());
}

bool AssetStore::ReleaseInstance(Node& instance) {
  // Nodes destroyed by other means leave empty entries behind; they are cleared here.
  std::erase_if(instances_, [](const Ref<Node>& ref) { return !ref; });
  const auto it = std::find(instances_.begin(), instances_.end(), &instance);
  if (it == instances_.end()) return false;
  // Removed before Destroy, so Owns already answers false while the node is being torn down.
  instances_.erase(it);
  instance.Destroy();
  return true;
}

bool AssetStore::Owns(const Node& instance) const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [&](const Ref<Node>& ref) { return ref.Get() == &instance; });
}

void AssetStore::Schedule(std::function<void()> step, const std::weak_ptr<const void>* owner) {
  RoutineOptions options;
  if (owner != nullptr) {
    options.owner = *owner;
    // Tells an owner that has already expired from no owner at all; the weak pointer alone looks
    // the same in both cases.
    options.hasOwner = true;
  }
  scene_.routines().Start(NextFrameStep(life_, std::move(step)), options);
}

std::vector<std::string> AssetStore::Locate(std::string_view key) const {
  if (!IsPlainKey(key)) return {};
  // The order of the places is their priority: the first existing name wins, and the result holds
  // one name at most.
  for (const std::string& place : places_) {
    std::string name = Substitute(place, key);
    if (library_.Exists(name)) return {std::move(name)};
  }
  return {};
}

void AssetStore::Build(const std::string& key, const Ref<Node>& parent, const InstanceCallback& onDone) {
  const std::vector<std::string> locations = Locate(key);
  Node* instance = nullptr;
  if (!locations.empty() && parent && !parent->IsDestroying()) {
    try {
      instance = &parent->Adopt(library_.Instantiate(parent->scene(), locations.front()));
      instances_.emplace_back(instance);
    } catch (const std::exception& error) {
      Log(LogSeverity::Error, "Asset store: \"" + key + "\" could not be built: " + error.what());
    }
  }
  // Called on failure too, with null for an unknown key, a parent that is gone or a template that
  // threw, so callbacks must test the pointer.
  if (onDone) onDone(instance);
}

}  // namespace tessarel
