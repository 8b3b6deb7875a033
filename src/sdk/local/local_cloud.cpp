#include "sdk/local/local_cloud.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/write_faults.h"
#include "sdk/call_log.h"

namespace tessarel::sdk {

namespace {

using Json = nlohmann::json;
constexpr const char* kService = "cloud";
constexpr const char* kOffline = "The network is unreachable.";

// One table of texts by space and key. Every write is its own transaction, so a kill leaves the old or the new value.
class CloudFile {
 public:
  explicit CloudFile(const std::filesystem::path& path) : path_(path) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_ = raw;
    if (code != SQLITE_OK) {
      const std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
      sqlite3_close(raw);
      throw std::runtime_error("cannot open " + path.string() + ": " + reason);
    }
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS entries(space TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                     " PRIMARY KEY(space, key))",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string reason = sqlite3_errmsg(db_);
      sqlite3_close(db_);
      throw std::runtime_error("cannot use " + path.string() + ": " + reason);
    }
    if (WriteFaults::SyncsSkipped()) sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }
  ~CloudFile() { sqlite3_close(db_); }
  CloudFile(const CloudFile&) = delete;
  CloudFile& operator=(const CloudFile&) = delete;

  std::optional<std::string> Get(const std::string& space, const std::string& key) {
    sqlite3_stmt* statement = Prepare("SELECT value FROM entries WHERE space = ?1 AND key = ?2");
    if (!statement) return std::nullopt;
    Bind(statement, space, key);
    std::optional<std::string> value;
    if (sqlite3_step(statement) == SQLITE_ROW)
      value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
  }

  /// Empty on success; otherwise why the write failed, which is also logged as a warning (the cloud keeps the value
  /// it had, as the service keeps it when the network drops the call).
  std::string Put(const std::string& space, const std::string& key, const std::string& value) {
    std::string failure = Store(space, key, value);
    if (failure.empty()) return failure;
    failure = "Cannot write " + path_.string() + ": " + failure;
    Log(LogSeverity::Warning, "The cloud stand-in: " + failure);
    return failure;
  }

 private:
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return statement;
  }
  std::string Store(const std::string& space, const std::string& key, const std::string& value) {
    const WriteFault fault = WriteFaults::Next(path_.filename().string());
    if (fault == WriteFault::Error) return "disk I/O error (made to fail)";
    sqlite3_stmt* statement = Prepare("INSERT OR REPLACE INTO entries(space, key, value) VALUES(?1, ?2, ?3)");
    if (!statement) return sqlite3_errmsg(db_);
    // One row is all or nothing: a write cut short is one whose transaction never commits.
    const bool cut = fault == WriteFault::Short;
    if (cut && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      return sqlite3_errmsg(db_);
    }
    Bind(statement, space, key);
    sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (cut) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return "disk I/O error (made to fail part way)";
    }
    if (code != SQLITE_DONE) return sqlite3_errmsg(db_);
    if (fault == WriteFault::Crash) WriteFaults::Crashed();
    return {};
  }
  static void Bind(sqlite3_stmt* statement, const std::string& space, const std::string& key) {
    sqlite3_bind_text(statement, 1, space.data(), static_cast<int>(space.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

std::string RandomText(std::size_t length, std::string_view alphabet) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text += alphabet[static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(alphabet.size())))];
  return text;
}

Json FieldsToJson(const DocumentFields& fields) {
  Json object = Json::object();
  for (const auto& [name, value] : fields) {
    std::visit(
        [&, n = name](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            object[n] = nullptr;
          } else {
            object[n] = v;
          }
        },
        value);
  }
  return object;
}

// The fields as the call log shows them.
nlohmann::ordered_json RecordedFields(const DocumentFields& fields) {
  return nlohmann::ordered_json::parse(FieldsToJson(fields).dump());
}

DocumentFields FieldsFromJson(const Json& object) {
  DocumentFields fields;
  for (const auto& [name, value] : object.items()) {
    if (value.is_boolean())
      fields[name] = value.get<bool>();
    else if (value.is_number_integer())
      fields[name] = value.get<std::int64_t>();
    else if (value.is_number())
      fields[name] = value.get<double>();
    else if (value.is_string())
      fields[name] = value.get<std::string>();
    else
      fields[name] = std::monostate{};
  }
  return fields;
}

std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

bool IsWithin(const std::vector<std::string>& inner, const std::vector<std::string>& outer) {
  return inner.size() >= outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

}  // namespace

struct LocalCloud::Impl {
  Impl(const std::filesystem::path& folder, StandInSettings s) : file(folder / "cloud.db"), settings(std::move(s)) {}

  CloudFile file;
  StandInSettings settings;

  // An answer the configured way: `onSuccess` gives the value, and for writes does the write at the call.
  template <class T, class F>
  Task<T> Answer(const char* operation, F onSuccess) {
    const StandInBehaviour behaviour = settings.Get(kService, operation);
    if (!settings.online) return Task<T>::Fail(kOffline, behaviour.delay);
    switch (behaviour.answer) {
      case StandInAnswer::Never:
        return Task<T>();
      case StandInAnswer::Cancel:
        return Task<T>::Cancel(behaviour.delay);
      case StandInAnswer::Fault:
        return Task<T>::Fail(std::string("The stand-in was told to fail ") + operation + ".", behaviour.delay);
      case StandInAnswer::Absent:
      case StandInAnswer::Success:
        break;
    }
    return onSuccess(behaviour);
  }

  // --- realtime tree ---
  Json tree = Json::object();
  bool treeLoaded = false;

  Json& Tree() {
    if (!treeLoaded) {
      treeLoaded = true;
      if (const auto stored = file.Get("realtime", "/")) {
        tree = Json::parse(*stored, nullptr, false);
        if (tree.is_discarded() || !tree.is_object()) tree = Json::object();
      }
    }
    return tree;
  }

  Json NodeAt(const std::vector<std::string>& segments) {
    const Json* node = &Tree();
    for (const auto& segment : segments) {
      if (!node->is_object() || !node->contains(segment)) return nullptr;
      node = &(*node)[segment];
    }
    return *node;
  }

  void Replace(const std::vector<std::string>& segments, const Json& value) {
    if (segments.empty()) {
      tree = value.is_object() ? value : Json::object();
      return;
    }
    Json* node = &Tree();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      if (!(*node)[segments[i]].is_object()) (*node)[segments[i]] = Json::object();
      node = &(*node)[segments[i]];
    }
    if (value.is_null()) {
      node->erase(segments.back());
    } else {
      (*node)[segments.back()] = value;
    }
  }

  struct Watch {
    std::int64_t id;
    bool children;
    std::vector<std::string> path;
    IRealtimeDatabase::Listener listener;
  };
  struct Pending {
    std::int64_t watch;
    RealtimeEvent event;
    double readyAt;
    std::int64_t calledInFrame;
  };
  std::vector<Watch> watches;
  std::deque<Pending> pending;
  std::int64_t nextWatch = 0;

  void Queue(std::int64_t watch, RealtimeEvent event) {
    const StandInBehaviour behaviour = settings.Get(kService, "realtimeListen");
    if (behaviour.answer == StandInAnswer::Never) return;
    if (!settings.online || behaviour.answer == StandInAnswer::Fault || behaviour.answer == StandInAnswer::Cancel) {
      event.error = settings.online ? "Permission denied" : kOffline;
      event.rawJson = "null";
    }
    pending.push_back({watch, std::move(event), Clock().unscaledTime + behaviour.delay, Clock().frame});
  }

  void QueueChildren(const Watch& watch, const Json& before, const Json& after) {
    if (after.is_object()) QueueAddedOrChanged(watch, before, after);
    if (!before.is_object()) return;
    for (const auto& [key, value] : before.items()) {
      if (after.is_object() && after.contains(key)) continue;
      Queue(watch.id, {RealtimeEvent::Kind::ChildRemoved, key, value.dump(), std::nullopt});
    }
  }

  void QueueAddedOrChanged(const Watch& watch, const Json& before, const Json& after) {
    for (const auto& [key, value] : after.items()) {
      const bool had = before.is_object() && before.contains(key);
      if (had && before[key] == value) continue;
      RealtimeEvent event{had ? RealtimeEvent::Kind::ChildChanged : RealtimeEvent::Kind::ChildAdded, key, value.dump(),
                          std::nullopt};
      Queue(watch.id, std::move(event));
    }
  }

  void Deliver() {
    const GameClock& clock = Clock();
    while (!pending.empty()) {
      const Pending& next = pending.front();
      if (clock.frame <= next.calledInFrame || clock.unscaledTime < next.readyAt) break;
      Pending due = std::move(pending.front());
      pending.pop_front();
      const auto it = std::find_if(watches.begin(), watches.end(), [&](const Watch& w) { return w.id == due.watch; });
      if (it != watches.end()) {
        const auto listener = it->listener;  // a listener may stop listening while it runs
        listener(due.event);
      }
    }
  }

  // --- sign-in ---
  Event<> stateChanged;
  std::optional<AuthUser> currentUser;
  std::optional<Task<AuthUser>> signingIn;

  void ResolveSignIn() {
    if (!signingIn || !signingIn->IsCompleted()) return;
    const Task<AuthUser> task = *signingIn;
    signingIn.reset();
    if (!task.Succeeded()) return;
    currentUser = task.Result();
    stateChanged.Raise();
  }
};

namespace {

class LocalAuth final : public IAuthService {
 public:
  explicit LocalAuth(std::shared_ptr<LocalCloud::Impl> cloud) : cloud_(std::move(cloud)) {}

  Task<AuthUser> SignInAnonymously() override {
    CallLog::Record(kService, "signIn", {});
    auto task = cloud_->Answer<AuthUser>("signIn", [&](const StandInBehaviour& behaviour) {
      if (behaviour.answer == StandInAnswer::Absent)
        return Task<AuthUser>::Fail("No account could be made.", behaviour.delay);
      std::string failure;
      auto user = Account(failure);
      if (!user) return Task<AuthUser>::Fail("No account could be made: " + failure, behaviour.delay);
      return Task<AuthUser>::Succeed(std::move(*user), behaviour.delay);
    });
    cloud_->signingIn = task;
    return task;
  }

  std::optional<AuthUser> CurrentUser() override {
    cloud_->ResolveSignIn();
    return cloud_->currentUser;
  }
  Event<>& StateChanged() override { return cloud_->stateChanged; }
  void SignOut() override {
    if (!cloud_->currentUser) return;
    cloud_->currentUser.reset();
    cloud_->stateChanged.Raise();
  }

 private:
  // The device keeps its anonymous account between runs, as the real service does; an account that cannot be kept
  // is none (`failure` says why).
  std::optional<AuthUser> Account(std::string& failure) {
    auto id = cloud_->file.Get("auth", "userId");
    if (!id) {
      id = RandomText(28, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
      failure = cloud_->file.Put("auth", "userId", *id);
      if (!failure.empty()) return std::nullopt;
    }
    AuthUser user;
    user.account.userId = *id;
    user.account.providerId = "local";
    return user;
  }

  std::shared_ptr<LocalCloud::Impl> cloud_;
};

class LocalDocuments final : public IDocumentDatabase {
 public:
  explicit LocalDocuments(std::shared_ptr<LocalCloud::Impl> cloud) : cloud_(std::move(cloud)) {}

  Task<DocumentSnapshot> Get(const std::string& collection, const std::string& id) override {
    CallLog::Record(kService, "documentGet", {{"collection", collection}, {"id", id}});
    return cloud_->Answer<DocumentSnapshot>("documentGet", [&](const StandInBehaviour& behaviour) {
      DocumentSnapshot snapshot;
      if (behaviour.answer != StandInAnswer::Absent) {
        if (const auto stored = Read(collection, id)) snapshot = {true, FieldsFromJson(*stored)};
      }
      return Task<DocumentSnapshot>::Succeed(std::move(snapshot), behaviour.delay);
    });
  }

  Task<Done> Update(const std::string& collection, const std::string& id, const DocumentFields& fields) override {
    CallLog::Record(kService, "documentUpdate",
                    {{"collection", collection}, {"id", id}, {"fields", RecordedFields(fields)}});
    return cloud_->Answer<Done>("documentUpdate", [&](const StandInBehaviour& behaviour) {
      auto stored = behaviour.answer == StandInAnswer::Absent ? std::nullopt : Read(collection, id);
      if (!stored) return Task<Done>::Fail("No document to update: " + collection + "/" + id, behaviour.delay);
      const Json changes = FieldsToJson(fields);
      for (const auto& [name, value] : changes.items()) (*stored)[name] = value;
      return Write(collection, id, *stored, behaviour.delay);
    });
  }

  Task<Done> Set(const std::string& collection, const std::string& id, const DocumentFields& fields) override {
    CallLog::Record(kService, "documentSet",
                    {{"collection", collection}, {"id", id}, {"fields", RecordedFields(fields)}});
    return cloud_->Answer<Done>("documentSet", [&](const StandInBehaviour& behaviour) {
      return Write(collection, id, FieldsToJson(fields), behaviour.delay);
    });
  }

 private:
  std::optional<Json> Read(const std::string& collection, const std::string& id) {
    const auto text = cloud_->file.Get("documents/" + collection, id);
    if (!text) return std::nullopt;
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
  }

  Task<Done> Write(const std::string& collection, const std::string& id, const Json& fields, double delay) {
    const std::string failure = cloud_->file.Put("documents/" + collection, id, fields.dump());
    return failure.empty() ? Task<Done>::Succeed({}, delay) : Task<Done>::Fail(failure, delay);
  }

  std::shared_ptr<LocalCloud::Impl> cloud_;
};

class LocalRealtime final : public IRealtimeDatabase {
 public:
  explicit LocalRealtime(std::shared_ptr<LocalCloud::Impl> cloud) : cloud_(std::move(cloud)) {}

  std::int64_t ListenValue(const std::string& path, Listener listener) override {
    return Listen(path, false, std::move(listener));
  }
  std::int64_t ListenChildren(const std::string& path, Listener listener) override {
    return Listen(path, true, std::move(listener));
  }

  void StopListening(std::int64_t id) override {
    std::erase_if(cloud_->watches, [id](const auto& w) { return w.id == id; });
  }

  Task<Done> SetRawJson(const std::string& path, const std::string& rawJson) override {
    CallLog::Record(kService, "realtimeSet", {{"path", path}, {"value", rawJson}});
    return cloud_->Answer<Done>("realtimeSet", [&](const StandInBehaviour& behaviour) {
      const Json value = Json::parse(rawJson, nullptr, false);
      if (value.is_discarded()) return Task<Done>::Fail("Not JSON: " + rawJson, behaviour.delay);
      const auto segments = Segments(path);
      std::vector<Json> before;
      for (const auto& watch : cloud_->watches) before.push_back(cloud_->NodeAt(watch.path));
      Json kept = cloud_->Tree();
      cloud_->Replace(segments, value);
      const std::string failure = cloud_->file.Put("realtime", "/", cloud_->Tree().dump());
      if (!failure.empty()) {
        // The tree in memory stays what the file holds.
        cloud_->tree = std::move(kept);
        return Task<Done>::Fail(failure, behaviour.delay);
      }
      Notify(segments, before);
      return Task<Done>::Succeed({}, behaviour.delay);
    });
  }

  std::string PushKey(const std::string& /*path*/) override {
    static constexpr std::string_view alphabet = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    auto millis = static_cast<std::uint64_t>(Clock().unscaledTime * 1000) + pushCount_++;
    std::string time(8, '-');
    for (int i = 7; i >= 0; --i, millis /= 64) time[static_cast<std::size_t>(i)] = alphabet[millis % 64];
    return time + RandomText(12, alphabet);
  }

 private:
  std::int64_t Listen(const std::string& path, bool children, Listener listener) {
    if (!listener) return -1;
    CallLog::Record(kService, "realtimeListen", {{"path", path}, {"children", children}});
    const std::int64_t id = ++cloud_->nextWatch;
    cloud_->watches.push_back({id, children, Segments(path), std::move(listener)});
    const auto& watch = cloud_->watches.back();
    const Json now = cloud_->NodeAt(watch.path);
    if (children) {
      cloud_->QueueChildren(watch, nullptr, now);
    } else {
      cloud_->Queue(id, {RealtimeEvent::Kind::Value, {}, now.dump(), std::nullopt});
    }
    return id;
  }

  void Notify(const std::vector<std::string>& changed, const std::vector<Json>& before) {
    const auto watches = cloud_->watches;
    for (std::size_t i = 0; i < watches.size(); ++i) {
      const auto& watch = watches[i];
      if (!IsWithin(changed, watch.path) && !IsWithin(watch.path, changed)) continue;
      const Json after = cloud_->NodeAt(watch.path);
      if (after == before[i]) continue;
      if (watch.children) {
        cloud_->QueueChildren(watch, before[i], after);
      } else {
        cloud_->Queue(watch.id, {RealtimeEvent::Kind::Value, {}, after.dump(), std::nullopt});
      }
    }
  }

  std::shared_ptr<LocalCloud::Impl> cloud_;
  std::uint64_t pushCount_ = 0;
};

}  // namespace

LocalCloud::LocalCloud(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LocalCloud::~LocalCloud() = default;

std::shared_ptr<LocalCloud> LocalCloud::Open(const std::filesystem::path& dataFolder, StandInSettings settings) {
  return std::shared_ptr<LocalCloud>(new LocalCloud(std::make_unique<Impl>(dataFolder, std::move(settings))));
}

void LocalCloud::Install(const std::filesystem::path& dataFolder) {
  std::vector<std::string> problems;
  auto settings = StandInSettings::Load(PackagedContentFolder() / "sdk.yaml", dataFolder / "sdk.yaml", &problems);
  for (const auto& problem : problems) Log(LogSeverity::Warning, "Stand-in settings: " + problem);
  try {
    CloudServices::Install(Open(dataFolder, std::move(settings))->Services());
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, std::string("The local cloud cannot start: ") + error.what());
  }
}

StandInSettings& LocalCloud::settings() { return impl_->settings; }

void LocalCloud::Update() {
  impl_->ResolveSignIn();
  impl_->Deliver();
}

CloudServices::Set LocalCloud::Services() {
  // The services share the cloud's state; the aliasing pointers keep this object alive as long as any of them.
  auto self = shared_from_this();
  std::shared_ptr<Impl> state(self, impl_.get());
  return {std::make_shared<LocalAuth>(state), std::make_shared<LocalDocuments>(state),
          std::make_shared<LocalRealtime>(state), self};
}

}  // namespace tessarel::sdk
