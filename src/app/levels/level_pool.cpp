/*
 * Turns a level key into a hidden scene instance and keeps it until the key is removed. A load
 * reserves a cache entry with a ticket, finds which question's template exists, instantiates it
 * under the level root and announces the outcome through two static events. The ticket travels
 * through each asynchronous step, so a result that arrives after its key was removed or reserved
 * anew is dropped. Removing a key hands its instance either to the per-question store of kept
 * instances or to a release that destroys it a frame later.
 */
#include "app/levels/level_pool.h"

#include <fmt/format.h>

#include <vector>

#include "app/levels/base_cell_manager.h"
#include "core/assets/asset_store.h"
#include "core/logging/logger.h"
#include "core/runtime/game_runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace tessarel {

namespace {

// The placeholders are out of order: `what` fills {4}, right after the fixed word. "failed to
// load" with level "12", question "305" and count 4 gives "levelInstance failed to load for 12 and
// 305 for 4 times..".
std::string AttemptText(std::string_view what, const std::string& levelName, const std::string& questionName,
                        int retryCount) {
  return fmt::format("{0} {4} for {1} and {2} for {3} times..", "levelInstance", levelName, questionName, retryCount,
                     what);
}

}  // namespace

LevelPool::LevelPool(std::function<Node*()> levelRoot) : levelRoot_(std::move(levelRoot)) {}

LevelPool::~LevelPool() = default;

// Static, so all pools share one event and a listener can subscribe without holding a pool.
Multicast<const std::string&>& LevelPool::OnLevelLoaded() {
  static Multicast<const std::string&> event;
  return event;
}

Multicast<const std::string&>& LevelPool::OnLevelLoadFailed() {
  static Multicast<const std::string&> event;
  return event;
}

// This member hides the free function Log inside the class, which is why other calls spell out
// tessarel::Log.
Logger& LevelPool::Log() const { return Logging::GetLogger("LevelManager"); }

// True as soon as a load has reserved the key. While that load runs, `instance` receives null, so
// a caller that needs the node must test both results.
bool LevelPool::IsCached(const std::string& levelName, Node** instance) const {
  if (instance) *instance = nullptr;
  if (levelName.empty()) return false;
  const auto found = cache_.find(levelName);
  if (found == cache_.end()) return false;
  if (instance) *instance = found->second.instance.Get();
  return true;
}

// Reserves the key, or reports that it is taken. With `ignoreCaching` an existing entry counts as
// free but keeps its ticket, which lets a fallback load carry on under the reservation of the
// first one.
void LevelPool::StartCaching(const std::string& levelNo, bool ignoreCaching, bool& isAlreadyCached) {
  if (cache_.contains(levelNo)) {
    isAlreadyCached = !ignoreCaching;
    return;
  }
  // The empty instance marks a load in progress. A key removed and requested again gets a higher
  // ticket, say 5 after 4, so the callback still carrying 4 no longer matches.
  cache_[levelNo] = Entry{{}, ++nextTicket_};
  isAlreadyCached = false;
}

void LevelPool::Add(const std::string& levelKey, Node& instance) {
  Entry& entry = cache_[levelKey];
  Node* previous = entry.instance.Get();
  // A different instance stored before would otherwise be lost and never released.
  if (previous && previous != &instance) ReleaseLevel(previous);
  // Stored before the event is raised, so a listener that asks for the key finds the instance.
  entry.instance = &instance;
  OnLevelLoaded().Raise(levelKey);
}

void LevelPool::LoadLevel(const std::string& levelName, const std::string& questionName,
                          const std::string& alternativeQuestionName, bool ignoreCaching) {
  bool isAlreadyCached = false;
  StartCaching(levelName, ignoreCaching, isAlreadyCached);
  if (isAlreadyCached) {
    Log().Error("Level is already being loaded.");
    return;
  }
  const std::uint64_t ticket = cache_[levelName].ticket;
  try {
    const bool hasAlternative = !alternativeQuestionName.empty() && alternativeQuestionName != questionName;
    // A level keeps the question that was found for it first, even a fallback, and RemoveLevel
    // leaves that record in place. Later loads of the key skip the location lookup and ignore the
    // question names passed in.
    const auto known = levelQuestion_.find(levelName);
    // The template is built a frame or two from now (while the start panel opens): it is parsed meanwhile on a worker.
    if (AssetStore::HasInstance())
      AssetStore::Instance().ReadAhead(known != levelQuestion_.end() ? known->second : questionName);
    if (known != levelQuestion_.end()) {
      LoadQuestion(levelName, known->second, 0, ticket);
      return;
    }
    if (!AssetStore::HasInstance()) throw std::logic_error("there is no asset store");
    AssetStore::Instance().LoadResourceLocations(
        questionName,
        [this, levelName, questionName, alternativeQuestionName, hasAlternative,
         ticket](const std::vector<std::string>& locations) {
          if (!IsWanted(levelName, ticket)) return;
          if (!locations.empty()) {
            levelQuestion_[levelName] = questionName;
            LoadQuestion(levelName, questionName, 0, ticket);
            return;
          }
          if (questionName == DemoQuestion) {
            // Without "Demo" there is nothing left to fall back to: say so once and let the level go.
            if (!demoMissingLogged_) Log().Error("Demo not found, no level can stand in for a missing one");
            demoMissingLogged_ = true;
            GiveUp(levelName);
            return;
          }
          // The fallback runs question, alternative, Demo. With "12" and alternative "7", a
          // missing "12" calls LoadLevel for "7" with no alternative, and a missing "7" then leads
          // to Demo. An alternative equal to the question is skipped.
          const std::string next = hasAlternative ? alternativeQuestionName : std::string(DemoQuestion);
          Log().Error(questionName + " not found, loading " + next);
          LoadLevel(levelName, next, "", true);
        },
        life_);
  } catch (const std::exception& error) {
    Log().Error(error.what());
  }
}

bool LevelPool::IsWanted(const std::string& levelName, std::uint64_t ticket) const {
  const auto found = cache_.find(levelName);
  return found != cache_.end() && found->second.ticket == ticket;
}

void LevelPool::LoadQuestion(const std::string& levelName, const std::string& questionName, int retryCount,
                             std::uint64_t ticket) {
  // A kept instance is reused without instantiating, but still goes through OnInstance, so it is
  // hidden and announced like a new one.
  if (const auto kept = unremoveableLevelCache_.find(questionName);
      kept != unremoveableLevelCache_.end() && kept->second) {
    OnInstance(levelName, questionName, retryCount, ticket, kept->second.Get());
    return;
  }
  // The root is asked for on each attempt. A missing root counts as a failed attempt, so a retry
  // can succeed once the root exists.
  Node* parent = levelRoot_ ? levelRoot_() : nullptr;
  if (!parent || !AssetStore::HasInstance()) {
    OnInstance(levelName, questionName, retryCount, ticket, nullptr);
    return;
  }
  AssetStore::Instance().InstantiateAsync(
      questionName, *parent,
      [this, levelName, questionName, retryCount, ticket](Node* instance) {
        OnInstance(levelName, questionName, retryCount, ticket, instance);
      },
      life_);
}

// The single end of each attempt, successful or not: it drops, stores, retries or gives up.
void LevelPool::OnInstance(const std::string& levelName, const std::string& questionName, int retryCount,
                           std::uint64_t ticket, Node* instance) {
  if (!IsWanted(levelName, ticket)) {
    // The key was removed (or loaded anew) meanwhile: this instance is nobody's.
    if (instance && KeptInstance(questionName) != instance) ReleaseLevel(instance);
    return;
  }
  if (instance) {
    if (const int layer = Scene::LayerNamed("Questions"); layer >= 0) instance->SetLayer(layer);
    // Hidden before Add raises its event; hiding it afterwards would undo a listener that shows
    // the level at once.
    instance->SetActive(false);
    if (retryCount > 0)
      tessarel::Log(LogSeverity::Exception,
                    AttemptText("came null", levelName, questionName, retryCount) + " but loaded..");
    Log().Info("Loaded " + questionName + " for Level " + levelName);
    Add(levelName, *instance);
    return;
  }
  // Counts start at 0 and the attempt numbered MaxRetry + 1 is the last, so a level gets MaxRetry
  // + 2 attempts before it is given up.
  if (retryCount > MaxRetry) {
    Log().Error(AttemptText("failed to load", levelName, questionName, retryCount));
    GiveUp(levelName);
    return;
  }
  if (retryCount == ReportRetry)
    tessarel::Log(LogSeverity::Exception, AttemptText("failed to load", levelName, questionName, retryCount));
  // Everything comes in as a parameter because a coroutine copies its parameters into its own
  // frame, while captures would die with this local lambda during the wait.
  auto retry = [](LevelPool* pool, std::weak_ptr<char> life, std::string level, std::string question, int count,
                  std::uint64_t t) -> Routine {
    co_await Seconds(RetryDelay);
    // The pool may be destroyed during the delay; `pool` must not be touched before this check.
    if (life.expired()) co_return;
    pool->LoadQuestion(level, question, count, t);
  };
  // Without a runtime there is no scene to run the delay, so the load ends at the first failure.
  if (!GameRuntime::IsAttached()) {
    GiveUp(levelName);
    return;
  }
  GameRuntime::scene().routines().Start(retry(this, life_, levelName, questionName, retryCount + 1, ticket));
}

void LevelPool::GiveUp(const std::string& levelName) {
  // Erased before the event, so a listener can request the same key again and get a new
  // reservation.
  cache_.erase(levelName);
  OnLevelLoadFailed().Raise(levelName);
}

void LevelPool::RemoveLevel(const std::string& levelName) {
  const auto found = cache_.find(levelName);
  if (found == cache_.end()) {
    Log().Info("Level " + levelName + " already removed.");
    return;
  }
  Log().Info("Level " + levelName + " unloaded.");
  Node* instance = found->second.instance.Get();
  // A key that is still loading has no instance; erasing its entry is what cancels the load, since
  // the late result then fails IsWanted.
  cache_.erase(found);
  if (!instance) return;
  instance->SetActive(false);
  if (const auto question = levelQuestion_.find(levelName); question != levelQuestion_.end()) {
    if (const auto kept = unremoveableLevelCache_.find(question->second); kept != unremoveableLevelCache_.end()) {
      // Only questions that already have an entry here are kept. An empty slot takes this
      // instance; if the slot holds a different one, this instance is released as a surplus copy.
      if (!kept->second) kept->second = instance;
      if (kept->second.Get() == instance) return;
    }
  }
  ReleaseLevel(instance);
}

void LevelPool::RemoveExcept(const std::string& levelKey) {
  // The keys are copied first because RemoveLevel erases from the map, which would invalidate the
  // iterator of a loop over it.
  std::vector<std::string> keys;
  for (const auto& [key, entry] : cache_)
    if (key != levelKey) keys.push_back(key);
  for (const auto& key : keys) RemoveLevel(key);
}

void LevelPool::RemoveAll() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : cache_) keys.push_back(key);
  for (const auto& key : keys) RemoveLevel(key);
}

// Null both for an unknown key and for one still loading; IsCached tells the two apart.
Node* LevelPool::InstanceOf(const std::string& levelKey) const {
  const auto found = cache_.find(levelKey);
  return found == cache_.end() ? nullptr : found->second.instance.Get();
}

Node* LevelPool::KeptInstance(const std::string& questionKey) const {
  const auto found = unremoveableLevelCache_.find(questionKey);
  return found == unremoveableLevelCache_.end() ? nullptr : found->second.Get();
}

void LevelPool::ReleaseLevel(Node* instance) {
  if (!instance) return;
  // Separate try blocks, so a cell manager that throws does not stop the level from being hidden
  // and destroyed.
  try {
    std::vector<BaseCellManager*> levels;
    instance->GetAllInChildren(levels, true);
    for (auto* level : levels) level->ReleaseResources();
  } catch (const std::exception& error) {
    Log().Error(std::string("Releasing the level's resources failed: ") + error.what());
  }
  try {
    Log().Info("Unloaded " + instance->name());
    instance->SetActive(false);
  } catch (const std::exception& error) {
    Log().Error(std::string("Releasing the level failed: ") + error.what());
  }
  // Hidden now, destroyed on the next frame: the frame that leaves a level also shows the map again, and tearing
  // down the level's tree (a fifth of that frame) does not need to share it.
  instance->scene().routines().Start([](Ref<Node> level) -> Routine {
    co_await NextFrame();
    // The node can be gone by the next frame, for example with its scene; the Ref is then empty.
    if (!level || level->IsDestroying()) co_return;
    try {
      // The store gets the first chance to release the instance; the node is destroyed directly
      // when there is no store or it declines.
      if (!AssetStore::HasInstance() || !AssetStore::Instance().ReleaseInstance(*level)) level->Destroy();
    } catch (const std::exception& error) {
      tessarel::Log(LogSeverity::Error, std::string("Releasing the level failed: ") + error.what());
    }
  }(Ref<Node>(instance)));
}

}  // namespace tessarel
