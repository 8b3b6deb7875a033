// The asset store: object templates kept under keys (a level's question id, a screen's name), looked up and built
// asynchronously, and the instances it built, which it releases again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace tessarel {

class Node;
class Scene;
class TemplateLibrary;

/// Finds a key's template in a template library and builds it on a later frame, as a store of downloadable content
/// would; callers never rely on an answer within the frame of the request. Main thread only.
///
/// A key's template is the first of the store's places, with "{key}" replaced by the key, that the library holds. Keys
/// may come from remote values, so only keys of letters, digits, "_" and "-" are looked up; any other key is unknown.
/// Completions are dropped when the store, or the owner given with the request, is gone by then.
class AssetStore {
 public:
  using LocationsCallback = std::function<void(const std::vector<std::string>& locations)>;
  using InstanceCallback = std::function<void(Node* instance)>;

  /// The places used when none are given: a level's folder, then a row of the bonus chapters' question table, then a
  /// row of the emoji chapter's table of boards.
  static std::vector<std::string> DefaultPlaces() {
    return {"levels/{key}/level", "levels/chapters/{key}", "levels/emoji/{key}"};
  }

  AssetStore(Scene& scene, TemplateLibrary& library, std::vector<std::string> places = DefaultPlaces());
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  /// The store of the running game. Throws std::logic_error when none is set.
  static AssetStore& Instance();
  static void SetInstance(AssetStore* store);
  static bool HasInstance();

  /// On a later frame: `onDone` with the template names stored under `key`; empty when the key is unknown.
  void LoadResourceLocations(std::string key, LocationsCallback onDone);
  void LoadResourceLocations(std::string key, LocationsCallback onDone, const std::weak_ptr<const void>& owner);

  /// On a later frame: builds the key's template as the last child of `parent`, keeping the template's own placement
  /// in the parent's space, and calls `onDone` with the instance. `onDone` gets none when the key is unknown, its
  /// template is broken (logged as an error) or the parent is gone (or going) by then.
  void InstantiateAsync(std::string key, Node& parent, InstanceCallback onDone);
  void InstantiateAsync(std::string key, Node& parent, InstanceCallback onDone, const std::weak_ptr<const void>& owner);

  /// Starts reading the key's template ahead (TemplateLibrary::ReadAhead), for an InstantiateAsync soon after.
  void ReadAhead(std::string_view key);

  /// When this store built `instance` and has not released it yet: requests its destruction (at the end of the frame)
  /// and returns true. Otherwise leaves it alone and returns false, so that the caller may destroy it itself.
  bool ReleaseInstance(Node& instance);
  /// Whether `instance` was built by this store and is not released yet.
  bool Owns(const Node& instance) const;

 private:
  void Schedule(std::function<void()> step, const std::weak_ptr<const void>* owner);
  std::vector<std::string> Locate(std::string_view key) const;
  void Build(const std::string& key, const Ref<Node>& parent, const InstanceCallback& onDone);

  Scene& scene_;
  TemplateLibrary& library_;
  std::vector<std::string> places_;
  std::vector<Ref<Node>> instances_;
  std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

}  // namespace tessarel
