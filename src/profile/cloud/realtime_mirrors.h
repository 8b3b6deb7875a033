// Local mirrors of realtime-database nodes: one record (DBStruct) or a table of records by key (DBTable).
//
// Events may come from another thread, so what they store is guarded: DBStruct by one lock, DBTable by a clear lock
// (which events only try to take, and skip while a Clear runs) taken before its apply lock. The game applies and
// pushes on the main thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "profile/models/user_model.h"
#include "profile/profile_log.h"
#include "sdk/cloud_services.h"

namespace tessarel {

/// How a mirrored record reads its node's JSON (null for an empty or unreadable node) and writes it.
template <class T>
struct MirrorJson;

template <>
struct MirrorJson<UserModel> {
  static std::shared_ptr<UserModel> Read(const std::string& json);
  static std::string Write(const UserModel& user) { return user.ToJson(); }
};
template <>
struct MirrorJson<Obsolete::UserProfile> {
  static std::shared_ptr<Obsolete::UserProfile> Read(const std::string& json);
};
template <>
struct MirrorJson<Obsolete::BonusProfile> {
  static std::shared_ptr<Obsolete::BonusProfile> Read(const std::string& json);
};

/// Whether the app counts as online (AppManager.IsOnline through the profile's hooks).
bool MirrorIsOnline();

/// Mirrors the node `name`, which holds one JSON record. Received copies wait in newData until applied.
template <class T>
class DBStruct {
 public:
  explicit DBStruct(std::string name) : dbPathName(std::move(name)), state_(std::make_shared<State>()) {
    database_ = &sdk::CloudServices::Realtime();
    listener_ = database_->ListenValue(dbPathName, [state = state_, path = dbPathName](const sdk::RealtimeEvent& e) {
      OnDataChanged(*state, path, e);
    });
  }
  ~DBStruct() { database_->StopListening(listener_); }
  DBStruct(const DBStruct&) = delete;
  DBStruct& operator=(const DBStruct&) = delete;

  std::string dbPathName = "<<UNNAMED STRUCT>>";
  /// The applied copy; null for an empty node.
  std::shared_ptr<T> data;

  std::shared_ptr<T> newData() const {
    std::lock_guard lock(state_->mutex);
    return state_->newData;
  }
  bool areChangesPending() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending;
  }
  std::vector<std::string> DbErrors() const {
    std::lock_guard lock(state_->mutex);
    return state_->errors;
  }
  bool HasErrors() const { return !DbErrors().empty(); }
  bool IsWaitingDbLoad() const { return !areChangesPending() && MirrorIsOnline(); }

  void ApplyRemoteChanges() {
    std::lock_guard lock(state_->mutex);
    if (!state_->pending) return;
    data = state_->newData;
    state_->pending = false;
  }
  void DiscardRemoteChanges() {
    std::lock_guard lock(state_->mutex);
    state_->pending = false;
  }
  void Initialize(std::shared_ptr<T> value) {
    {
      std::lock_guard lock(state_->mutex);
      data = state_->newData = value;
      state_->pending = false;
    }
    PushData();
  }
  /// Writes `data` as the node's value; not awaited.
  void PushData() { database_->SetRawJson(dbPathName, data ? MirrorJson<T>::Write(*data) : "null"); }
  std::string GetUniqueKey() { return database_->PushKey(dbPathName); }

  /// Waits in steps of 0.01 s while the mirror waits for its first copy; a database error ends the wait.
  Routine WaitForDBLoad() {
    do {
      co_await RealSeconds(0.01);
    } while (IsWaitingDbLoad() && !HasErrors());
  }

 private:
  struct State {
    std::mutex mutex;
    std::shared_ptr<T> newData;
    bool pending = false;
    std::vector<std::string> errors;
  };

  static void OnDataChanged(State& state, const std::string& path, const sdk::RealtimeEvent& event) {
    ProfileLog().Info("<TESSAREL> DBStruct: OnDataChanged");
    std::lock_guard lock(state.mutex);
    if (event.error) {
      ProfileLog().Error("Something went wrong - database error on struct [" + path + "]!\n" + *event.error);
      state.errors.push_back(*event.error);
      return;
    }
    state.newData = MirrorJson<T>::Read(event.rawJson);
    state.pending = true;
  }

  sdk::IRealtimeDatabase* database_ = nullptr;
  std::int64_t listener_ = -1;
  std::shared_ptr<State> state_;
};

/// A row of a mirrored table; made dirty, so that the next push writes it.
template <class T>
struct DBObj {
  bool isDirty = true;
  T data{};
  DBObj() = default;
  explicit DBObj(T value) : data(std::move(value)) {}
};

/// Mirrors the node `name`, whose children are records by key.
template <class T>
class DBTable {
 public:
  explicit DBTable(std::string name) : tableName(std::move(name)), state_(std::make_shared<State>()) {
    database_ = &sdk::CloudServices::Realtime();
    addListeners();
  }
  virtual ~DBTable() { removeListeners(); }
  DBTable(const DBTable&) = delete;
  DBTable& operator=(const DBTable&) = delete;

  std::string tableName = "<<UNNAMED TABLE>>";

  /// Adds a new dirty row; a key already present is the caller's error and changes nothing.
  void Add(const std::string& key, T value) {
    std::lock_guard lock(state_->applyChangeLock);
    state_->data.try_emplace(key, DBObj<T>(std::move(value)));
  }
  DBObj<T>* operator[](const std::string& key) {
    std::lock_guard lock(state_->applyChangeLock);
    const auto it = state_->data.find(key);
    return it == state_->data.end() ? nullptr : &it->second;
  }
  std::map<std::string, DBObj<T>> Rows() const {
    std::lock_guard lock(state_->applyChangeLock);
    return state_->data;
  }

  void ApplyRemoteChanges() {
    std::lock_guard lock(state_->applyChangeLock);
    if (!state_->pending) return;
    for (const auto& key : state_->deletedEntries) state_->data.erase(key);
    for (const auto& [key, value] : state_->newData) state_->data[key].data = value;
    state_->pending = false;
  }
  void DiscardRemoteChanges() {
    std::lock_guard lock(state_->applyChangeLock);
    state_->pending = false;
  }
  void PushData() {
    std::lock_guard lock(state_->applyChangeLock);
    for (auto& [key, row] : state_->data) {
      if (!row.isDirty) continue;
      const std::string json = MirrorJson<T>::Write(row.data);
      if (json == "{}")
        ProfileLog().Error("Warning - DBTable serialized [" + std::string(detail::SimpleTypeName<T>()) +
                           "] as an empty string.\nMake sure at least one member is public!");
      database_->SetRawJson(tableName + "/" + key, json);
      row.isDirty = false;
    }
  }
  /// Empties the node and the mirror; child events that arrive meanwhile are dropped.
  Routine Clear() {
    std::unique_lock clearing(state_->clearMutexLock);
    const auto task = database_->SetRawJson(tableName, "null");
    // A named condition: this compiler destroys a lambda temporary inside a co_await expression twice.
    auto cleared = [&task] { return task.IsCompleted(); };
    co_await Until(cleared);
    if (task.IsFaulted()) ProfileLog().Error("Task faulted!\n" + task.Error());
    std::lock_guard lock(state_->applyChangeLock);
    state_->data.clear();
    state_->newData.clear();
    state_->deletedEntries.clear();
    state_->pending = false;
  }
  std::string GetUniqueKey() { return database_->PushKey(tableName); }

  void addListeners() {
    if (listener_ >= 0) return;
    listener_ = database_->ListenChildren(
        tableName, [this, state = state_](const sdk::RealtimeEvent& event) { OnChildEvent(*state, event); });
  }
  void removeListeners() {
    database_->StopListening(listener_);
    listener_ = -1;
  }

 protected:
  virtual T GetFromJson(const std::string& json) {
    const auto value = MirrorJson<T>::Read(json);
    return value ? *value : T{};
  }

 private:
  struct State {
    std::mutex clearMutexLock;
    mutable std::mutex applyChangeLock;
    std::map<std::string, DBObj<T>> data;
    std::map<std::string, T> newData;
    std::vector<std::string> deletedEntries;
    bool pending = false;
  };

  void OnChildEvent(State& state, const sdk::RealtimeEvent& event) {
    std::unique_lock clearing(state.clearMutexLock, std::try_to_lock);
    if (!clearing.owns_lock()) return;
    if (event.error) {
      ProfileLog().Error("Database error on table [" + tableName + "]: " + *event.error);
      return;
    }
    std::lock_guard lock(state.applyChangeLock);
    if (event.kind == sdk::RealtimeEvent::Kind::ChildRemoved) {
      state.newData.erase(event.key);
      state.data.erase(event.key);
      if (std::find(state.deletedEntries.begin(), state.deletedEntries.end(), event.key) == state.deletedEntries.end())
        state.deletedEntries.push_back(event.key);
    } else {
      state.newData[event.key] = GetFromJson(event.rawJson);
      // A row added again after a removal is present after the next apply.
      std::erase(state.deletedEntries, event.key);
    }
    state.pending = true;
  }

  sdk::IRealtimeDatabase* database_ = nullptr;
  std::int64_t listener_ = -1;
  std::shared_ptr<State> state_;
};

}  // namespace tessarel
