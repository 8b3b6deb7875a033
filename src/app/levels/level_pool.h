// The level pool: level templates loaded from the asset store by question id, kept under their level keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/runtime/multicast.h"
#include "engine/scene/node.h"

namespace tessarel {

class Logger;

/// Loads a level's template under the game screen's level root and keeps the instance, inactive, under the level's key
/// until the level manager asks for it. A question whose template does not exist falls back to the level's default
/// question and then to "Demo"; an instantiation that comes back empty is retried every 0.5 s, up to 8 tries. The
/// instances of "505", "509" and "182" are kept for reuse when their level is removed; every other instance is
/// released.
///
/// A load that can come to nothing (no template at all, not even "Demo", or 8 empty tries) drops its key and raises
/// OnLevelLoadFailed, so the level manager can return to the map. A load that completes after its key was removed,
/// or after a newer load of the key started, releases its instance. Main thread only.
class LevelPool {
 public:
  static constexpr float RetryDelay = 0.5f;
  static constexpr int ReportRetry = 3;
  static constexpr int MaxRetry = 6;
  static constexpr std::string_view DemoQuestion = "Demo";

  /// `levelRoot` gives the parent of new instances (the game screen's level root), or null when there is none yet.
  explicit LevelPool(std::function<Node*()> levelRoot);
  ~LevelPool();
  LevelPool(const LevelPool&) = delete;
  LevelPool& operator=(const LevelPool&) = delete;

  /// Changes where new instances go (a level played outside the game screen).
  void SetLevelRoot(std::function<Node*()> levelRoot) { levelRoot_ = std::move(levelRoot); }

  /// Raised each time an instance is stored under a level key.
  static Multicast<const std::string&>& OnLevelLoaded();
  /// Raised when a level key's load came to nothing and the key was dropped.
  static Multicast<const std::string&>& OnLevelLoadFailed();

  /// Whether the key is in the pool (also while it is still loading), with its instance when it has one.
  bool IsCached(const std::string& levelName, Node** instance = nullptr) const;
  /// Enters the key as loading unless it is there; `isAlreadyCached` is true when it was there and `ignoreCaching` is
  /// not set.
  void StartCaching(const std::string& levelNo, bool ignoreCaching, bool& isAlreadyCached);
  /// Stores an instance under the key (releasing a different one stored there before) and raises OnLevelLoaded.
  void Add(const std::string& levelKey, Node& instance);
  /// Starts loading a level: the question's template, else the alternative's, else "Demo".
  void LoadLevel(const std::string& levelName, const std::string& questionName,
                 const std::string& alternativeQuestionName, bool ignoreCaching);
  /// Drops a level; its instance is released, or kept inactive when its question is one kept for reuse.
  void RemoveLevel(const std::string& levelName);
  void RemoveExcept(const std::string& levelKey);
  void RemoveAll();

  /// Level key -> the question key whose template was found for it. Entries stay for the run.
  const std::map<std::string, std::string>& LevelQuestion() const { return levelQuestion_; }
  /// The live instance under a key, or null.
  Node* InstanceOf(const std::string& levelKey) const;
  /// The instance kept for reuse under a question key, or null.
  Node* KeptInstance(const std::string& questionKey) const;

 private:
  struct Entry {
    Ref<Node> instance;
    std::uint64_t ticket = 0;
  };

  void LoadQuestion(const std::string& levelName, const std::string& questionName, int retryCount,
                    std::uint64_t ticket);
  void OnInstance(const std::string& levelName, const std::string& questionName, int retryCount, std::uint64_t ticket,
                  Node* instance);
  bool IsWanted(const std::string& levelName, std::uint64_t ticket) const;
  void GiveUp(const std::string& levelName);
  void ReleaseLevel(Node* instance);
  Logger& Log() const;

  std::function<Node*()> levelRoot_;
  std::map<std::string, Entry> cache_;
  std::map<std::string, std::string> levelQuestion_;
  std::map<std::string, Ref<Node>> unremoveableLevelCache_{{"505", {}}, {"509", {}}, {"182", {}}};
  std::uint64_t nextTicket_ = 0;
  bool demoMissingLogged_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tessarel
