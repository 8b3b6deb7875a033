#include "engine/storage/preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/log.h"
#include "engine/storage/write_faults.h"

namespace tessarel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "preferences.db";
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;

// What a failed database call means for the file: either the file itself is bad, or the disk or folder refused.
struct DatabaseError {
  bool file_is_unreadable;
  std::string reason;
};

DatabaseError ErrorOf(sqlite3* db, int code) {
  const int primary = code & 0xff;
  const bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  // SQLite's own words for a refused write ("disk I/O error") hide whether the disk is full or the file too large.
  if (const int system_error = db != nullptr ? sqlite3_system_errno(db) : 0; system_error != 0) {
    reason += std::string(" (") + std::strerror(system_error) + ")";
  }
  return {unreadable, std::move(reason)};
}

// Makes the disk hold what is committed, on a thread of its own, so that no frame waits for it: a commit only appends
// to the write-ahead log, and wakes this thread, which syncs the log (a commit is whole on the disk once its part of
// the log is) and, once the log has grown to kCheckpointPages, copies it into the file through a connection of its own
// (a checkpoint, which syncs the log and then the file). Commits that come while it works are taken together next.
// The log is copied only now and then because each time a copy has emptied it, the next commit starts it afresh and
// SQLite syncs its new heading on the committing thread. SQLite lets a checkpoint run beside the writer, and a kill in
// the middle of one loses nothing. These writes only bring what is saved to the disk, so they are not among the writes
// that WriteFaults counts and makes fail, which come in a fixed order from the game's thread.
class Checkpointer {
 public:
  explicit Checkpointer(fs::path file) : file_(std::move(file)), log_(file_.string() + "-wal") {}
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // SQLite's hook after each commit, with the pages now in the log; it takes the place of SQLite's own checkpoints.
  static int Committed(void* checkpointer, sqlite3* /*db*/, const char* /*name*/, int log_pages) {
    static_cast<Checkpointer*>(checkpointer)->Wake(log_pages);
    return SQLITE_OK;
  }

 private:
  static constexpr int kCheckpointPages = 1000;  // SQLite's own default: 4 MB of log at most

  void Wake(int log_pages) {
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
      copy_ = copy_ || log_pages >= kCheckpointPages;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  void Run() {
    Database db;
    bool failing = false;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return pending_ || stopping_; });
      if (stopping_) return;
      const bool copy = std::exchange(copy_, false);
      pending_ = false;
      lock.unlock();
      const std::optional<std::string> failure = copy ? Checkpoint(db) : SyncLog();
      // Nothing is lost when this fails: the log keeps the commits, and the next commit tries again.
      if (failure && !failing) Log(LogSeverity::Warning, "Saved preferences wait in " + log_ + ": " + *failure);
      failing = failure.has_value();
      lock.lock();
    }
  }

  std::optional<std::string> SyncLog() const {
    if (WriteFaults::SyncsSkipped()) return std::nullopt;
    const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    const bool synced = ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced) return std::string(std::strerror(error));
    return std::nullopt;
  }

  std::optional<std::string> Checkpoint(Database& db) const {
    if (!db) {
      sqlite3* raw = nullptr;
      const int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
      db.reset(raw);
      if (code != SQLITE_OK) {
        std::string reason = ErrorOf(raw, code).reason;
        db.reset();
        return reason;
      }
      const char* synchronous = WriteFaults::SyncsSkipped() ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL";
      sqlite3_exec(db.get(), synchronous, nullptr, nullptr, nullptr);
    }
    const int code = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    std::string reason = ErrorOf(db.get(), code).reason;
    db.reset();
    return reason;
  }

  const fs::path file_;
  const std::string log_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool copy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

class Connection {
 public:
  explicit Connection(Database db) : db_(std::move(db)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* get() const { return db_.get(); }

  std::optional<DatabaseError> Execute(const char* sql) {
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return ErrorOf(db_.get(), code);
    return std::nullopt;
  }

  std::optional<DatabaseError> Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return ErrorOf(db_.get(), code);
    return std::nullopt;
  }

  // Gives SQLITE_ROW or SQLITE_DONE; any other outcome becomes `error`.
  int Step(sqlite3_stmt* statement, std::optional<DatabaseError>& error) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) error = ErrorOf(db_.get(), code);
    return code;
  }

  // The two statements of a flush, prepared once for the connection's life rather than on every flush.
  std::optional<DatabaseError> PrepareWrites() {
    if (auto error = Prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             upsert_)) {
      return error;
    }
    return Prepare("DELETE FROM preferences WHERE key = ?1", erase_);
  }

  sqlite3_stmt* upsert() const { return upsert_.get(); }
  sqlite3_stmt* erase() const { return erase_.get(); }

  // For a file in write-ahead mode: commits then reach the disk on the checkpointer's thread, not on the committing
  // one.
  void CheckpointAside(const fs::path& file) {
    checkpointer_.emplace(file);
    sqlite3_wal_hook(db_.get(), &Checkpointer::Committed, &*checkpointer_);
  }

  ~Connection() {
    if (checkpointer_) sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  }

  // For a file found unreadable: closing then copies no log into it, so that it is set aside with its log as found.
  void LeaveAsFound() {
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }

 private:
  Database db_;
  // Declared after the database, so that they end before it closes: the statements finalized, and the checkpointer's
  // connection closed, which leaves this one the last, whose closing copies the log into the file and removes it.
  Statement upsert_;
  Statement erase_;
  std::optional<Checkpointer> checkpointer_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return PreferenceValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return PreferenceValue(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
      return PreferenceValue(ColumnText(statement, column));
    default:
      return std::nullopt;
  }
}

int Bind(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
  return std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::int64_t>) {
          return sqlite3_bind_int64(statement, index, held);
        } else if constexpr (std::is_same_v<Held, double>) {
          return sqlite3_bind_double(statement, index, held);
        } else {
          return sqlite3_bind_text(statement, index, held.data(), static_cast<int>(held.size()), SQLITE_TRANSIENT);
        }
      },
      value);
}

// The table must be ours: a unique text key and a value column without a declared type, since any declared type would
// make SQLite convert values and lose the kind they were written with.
std::optional<DatabaseError> CheckLayout(Connection& connection, bool& table_exists) {
  Statement statement;
  if (auto error = connection.Prepare("PRAGMA table_info(preferences)", statement)) return error;
  bool key_ok = false;
  bool value_ok = false;
  std::optional<DatabaseError> error;
  table_exists = false;
  while (connection.Step(statement.get(), error) == SQLITE_ROW) {
    table_exists = true;
    const std::string name = ColumnText(statement.get(), 1);
    const std::string type = ColumnText(statement.get(), 2);
    if (name == "key") key_ok = sqlite3_column_int(statement.get(), 5) == 1;
    if (name == "value") value_ok = type.empty() || type == "BLOB";
  }
  if (error) return error;
  if (table_exists && !(key_ok && value_ok)) return DatabaseError{true, "its preferences table has another layout"};
  return std::nullopt;
}

std::optional<DatabaseError> CountTables(Connection& connection, int& count) {
  Statement statement;
  if (auto error = connection.Prepare("SELECT count(*) FROM sqlite_master", statement)) return error;
  std::optional<DatabaseError> error;
  if (connection.Step(statement.get(), error) == SQLITE_ROW) count = sqlite3_column_int(statement.get(), 0);
  return error;
}

// The integrity report starts with a heading line ("*** in database main ***") before the problems.
std::string FirstProblem(const std::string& report) {
  std::string_view rest = report;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (!line.empty() && !line.starts_with("***")) return std::string(line);
  }
  return report;
}

// Reads the whole integrity report, since a damaged page elsewhere in the file would fail a later write.
std::optional<DatabaseError> CheckIntegrity(Connection& connection) {
  Statement statement;
  if (auto error = connection.Prepare("PRAGMA quick_check", statement)) return error;
  std::optional<DatabaseError> error;
  if (connection.Step(statement.get(), error) == SQLITE_ROW && ColumnText(statement.get(), 0) != "ok") {
    return DatabaseError{true, "it is damaged (" + FirstProblem(ColumnText(statement.get(), 0)) + ")"};
  }
  return error;
}

// Only reads, so that a file found not to be ours is set aside as it was.
std::optional<DatabaseError> CheckTable(Connection& connection, bool& table_exists) {
  if (auto error = CheckIntegrity(connection)) return error;
  if (auto error = CheckLayout(connection, table_exists)) return error;
  if (table_exists) return std::nullopt;
  int tables = 0;
  if (auto error = CountTables(connection, tables)) return error;
  if (tables > 0) return DatabaseError{true, "it holds no preferences table"};
  return std::nullopt;
}

// Puts the file in write-ahead mode, where a commit appends to the "-wal" file beside it: no journal is made and
// deleted, and at synchronous=NORMAL a commit waits for no disk, while a kill at any moment still leaves the last
// commit or the one before it. The Checkpointer's thread then makes the disk itself hold the commits. A file that
// cannot be switched, as in a folder that refuses writes, keeps its rollback journal, which needs synchronous=FULL for
// the same guarantee.
std::optional<DatabaseError> ChooseJournal(Connection& connection, bool& write_ahead) {
  write_ahead = false;
  {
    Statement statement;
    if (auto error = connection.Prepare("PRAGMA journal_mode=WAL", statement)) return error;
    std::optional<DatabaseError> error;
    if (connection.Step(statement.get(), error) == SQLITE_ROW) write_ahead = ColumnText(statement.get(), 0) == "wal";
    if (error && error->file_is_unreadable) return error;
  }
  if (WriteFaults::SyncsSkipped()) return connection.Execute("PRAGMA synchronous=OFF");
  return connection.Execute(write_ahead ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

std::optional<DatabaseError> ReadValues(Connection& connection, ValueMap& values) {
  Statement statement;
  if (auto error = connection.Prepare("SELECT key, value FROM preferences", statement)) return error;
  std::optional<DatabaseError> error;
  while (connection.Step(statement.get(), error) == SQLITE_ROW) {
    std::string key = ColumnText(statement.get(), 0);
    if (auto value = ColumnValue(statement.get(), 1)) {
      values.insert_or_assign(std::move(key), std::move(*value));
    } else {
      Log(LogSeverity::Warning, "Preference '" + key + "' holds a value of no known kind and is ignored.");
    }
  }
  return error;
}

// The path as the body of a "file:" URI.
std::string UriPath(const fs::path& path) {
  std::string uri;
  for (const char c : path.string()) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 ||
        std::string_view("/-._~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return uri;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// A name beside the file that is not taken yet, so that one set-aside file never replaces another.
fs::path SetAsideName(const fs::path& file) {
  const std::string base = file.string() + ".unreadable-" + UtcStamp();
  fs::path candidate = base;
  const auto taken = [](const fs::path& name) {
    return fs::exists(name) ||
           std::any_of(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes),
                       [&](std::string_view suffix) { return fs::exists(name.string() + std::string(suffix)); });
  };
  for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

struct Preferences::Impl {
  fs::path folder;
  fs::path file;
  std::optional<Connection> connection;
  ValueMap values;
  // Keys changed since the last flush; a dirty key missing from `values` is to be deleted.
  std::set<std::string, std::less<>> dirty;
  bool cleared = false;         // DeleteAll() since the last flush
  bool read_from_disk = false;  // the values of the file have joined those in memory
  bool failing = false;
  bool reported = false;  // a failure has been logged and not yet followed by a success

  explicit Impl(fs::path from) : folder(std::move(from)), file(folder / kFileName) {}

  void MarkChanged(std::string_view key) { dirty.emplace(key); }

  template <typename T>
  std::optional<T> Read(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    if (const T* held = std::get_if<T>(&found->second)) return *held;
    return std::nullopt;
  }

  // Opens the file (creating it when missing), setting an unreadable one aside for a fresh one. On success, values read
  // from disk join those in memory, which win. On failure gives the reason.
  std::optional<std::string> Connect() {
    std::optional<DatabaseError> error = TryConnect();
    if (error && error->file_is_unreadable) {
      connection->LeaveAsFound();
      connection.reset();
      if (auto refused = SetAside(error->reason)) return refused;
      error = TryConnect();
    }
    if (!error) return std::nullopt;
    connection.reset();
    if (!read_from_disk) ReadAsItStands();
    return error->reason;
  }

  // A file in write-ahead mode cannot be opened the ordinary way in a folder that refuses writes or on a full disk,
  // since SQLite would make its companion files there; what it holds is then read as it stands, so that play goes on
  // with it.
  void ReadAsItStands() {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + UriPath(file) + "?immutable=1";
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection reader{Database(raw)};
    ValueMap stored;
    if (code != SQLITE_OK || ReadValues(reader, stored)) return;
    Merge(std::move(stored));
    read_from_disk = true;
  }

  // SQLite retries a failed open read-only, so its error number is that of the retry; the folder's own state says more.
  DatabaseError OpenErrorOf(sqlite3* db, int code) const {
    if ((code & 0xff) == SQLITE_CANTOPEN && !fs::exists(file) && ::access(folder.c_str(), W_OK | X_OK) != 0) {
      return {false, "the folder " + folder.string() + " cannot be written to (" + std::strerror(errno) + ")"};
    }
    return ErrorOf(db, code);
  }

  std::optional<DatabaseError> TryConnect() {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.emplace(Database(raw));
    if (code != SQLITE_OK) return OpenErrorOf(raw, code);
    sqlite3_busy_timeout(raw, 2000);
    bool table_exists = false;
    if (auto error = CheckTable(*connection, table_exists)) return error;
    bool write_ahead = false;
    if (auto error = ChooseJournal(*connection, write_ahead)) return error;
    if (!table_exists) {
      if (auto error = connection->Execute("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value)")) {
        return error;
      }
    }
    if (auto error = connection->PrepareWrites()) return error;
    if (write_ahead) connection->CheckpointAside(file);
    ValueMap stored;
    if (auto error = ReadValues(*connection, stored)) return error;
    Merge(std::move(stored));
    read_from_disk = true;
    return std::nullopt;
  }

  void Merge(ValueMap&& stored) {
    if (cleared) return;
    for (auto& [key, value] : stored) {
      if (!dirty.contains(key)) values.try_emplace(key, std::move(value));
    }
  }

  std::optional<std::string> SetAside(const std::string& reason) {
    const fs::path aside = SetAsideName(file);
    std::error_code failure;
    fs::rename(file, aside, failure);
    if (failure) {
      return "the file is unreadable (" + reason + ") and cannot be moved aside (" + failure.message() +
             "), so it is left as it is";
    }
    // A companion that holds something goes with the file; the log's index ("-shm"), which SQLite rebuilds from the
    // log, and an empty log, which the failed opening itself may have made, are removed.
    for (const std::string_view suffix : kCompanionSuffixes) {
      const fs::path companion = file.string() + std::string(suffix);
      const std::uintmax_t size = fs::file_size(companion, failure);
      if (failure) continue;
      if (size > 0 && suffix != "-shm") {
        fs::rename(companion, aside.string() + std::string(suffix), failure);
      } else {
        fs::remove(companion, failure);
      }
    }
    Log(LogSeverity::Error, "The preferences file " + file.string() + " is unreadable: " + reason +
                                ". It was moved to " + aside.string() + " and a fresh one is started.");
    // Everything in memory is new to the fresh file.
    for (const auto& entry : values) dirty.insert(entry.first);
    return std::nullopt;
  }

  std::optional<DatabaseError> WriteChanges() {
    const WriteFault fault = WriteFaults::Next(kFileName);
    if (fault == WriteFault::Error) return DatabaseError{false, "disk I/O error (made to fail)"};
    if (auto error = connection->Execute("BEGIN IMMEDIATE")) return error;
    std::optional<DatabaseError> error =
        WriteInTransaction(fault == WriteFault::Short ? dirty.size() / 2 : dirty.size());
    if (!error && fault == WriteFault::Short) error = DatabaseError{false, "disk I/O error (made to fail part way)"};
    if (!error) error = connection->Execute("COMMIT");
    if (!error && fault == WriteFault::Crash) WriteFaults::Crashed();
    // A failed write or commit may already have ended the transaction.
    if (error && sqlite3_get_autocommit(connection->get()) == 0) connection->Execute("ROLLBACK");
    return error;
  }

  // Writes the first `count` changes (all of them, but for a write made to fail part way).
  std::optional<DatabaseError> WriteInTransaction(std::size_t count) {
    if (cleared) {
      if (auto error = connection->Execute("DELETE FROM preferences")) return error;
    }
    for (const std::string& key : dirty) {
      if (count-- == 0) break;
      const auto found = values.find(key);
      sqlite3_stmt* statement = found != values.end() ? connection->upsert() : connection->erase();
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (found != values.end()) Bind(statement, 2, found->second);
      std::optional<DatabaseError> error;
      connection->Step(statement, error);
      sqlite3_reset(statement);
      if (error) return error;
    }
    return std::nullopt;
  }

  // One attempt, with a fresh file when the disk copy turns out to be unreadable only now.
  std::optional<std::string> TryFlush() {
    if (!connection) {
      if (auto reason = Connect()) return reason;
    }
    std::optional<DatabaseError> error = WriteChanges();
    if (error && error->file_is_unreadable) {
      connection->LeaveAsFound();
      connection.reset();
      if (auto refused = SetAside(error->reason)) return refused;
      if (auto reason = Connect()) return reason;
      error = WriteChanges();
    }
    if (!error) return std::nullopt;
    // Reconnect next time: the connection may be in a state we cannot trust, and the folder may have come back.
    connection.reset();
    return error->reason;
  }

  void Report(const std::string& reason) {
    if (reported) return;
    reported = true;
    Log(LogSeverity::Error, "Cannot save preferences to " + file.string() + ": " + reason +
                                ". Play goes on; changes are kept until saving works again.");
  }

  void Recovered() {
    if (reported) Log(LogSeverity::Info, "Preferences are saved to " + file.string() + " again.");
    reported = false;
  }
};

Preferences::Preferences(std::filesystem::path folder) : impl_(std::make_unique<Impl>(std::move(folder))) {
  if (auto reason = impl_->Connect()) impl_->Report(*reason);
}

Preferences::~Preferences() = default;

void Preferences::SetInt(std::string_view key, std::int64_t value) {
  impl_->values.insert_or_assign(std::string(key), value);
  impl_->MarkChanged(key);
}

// SQLite stores NaN as NULL, which would come back as no value at all; refusing it keeps memory and disk alike.
void Preferences::SetFloat(std::string_view key, double value) {
  if (std::isnan(value)) {
    Log(LogSeverity::Warning, "Preference '" + std::string(key) + "' is left unchanged: NaN cannot be stored.");
    return;
  }
  impl_->values.insert_or_assign(std::string(key), value);
  impl_->MarkChanged(key);
}

void Preferences::SetText(std::string_view key, std::string_view value) {
  impl_->values.insert_or_assign(std::string(key), std::string(value));
  impl_->MarkChanged(key);
}

std::optional<std::int64_t> Preferences::GetInt(std::string_view key) const { return impl_->Read<std::int64_t>(key); }

std::optional<double> Preferences::GetFloat(std::string_view key) const { return impl_->Read<double>(key); }

std::optional<std::string> Preferences::GetText(std::string_view key) const { return impl_->Read<std::string>(key); }

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
  return GetInt(key).value_or(fallback);
}

double Preferences::GetFloat(std::string_view key, double fallback) const { return GetFloat(key).value_or(fallback); }

std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
  auto value = GetText(key);
  return value ? std::move(*value) : std::string(fallback);
}

bool Preferences::Has(std::string_view key) const { return impl_->values.contains(key); }

// Marked as changed even when absent from memory: the disk may hold it if the file could not be read at start.
void Preferences::Delete(std::string_view key) {
  if (const auto found = impl_->values.find(key); found != impl_->values.end()) impl_->values.erase(found);
  impl_->MarkChanged(key);
}

void Preferences::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->cleared = true;
}

bool Preferences::Flush() {
  if (impl_->dirty.empty() && !impl_->cleared) return !impl_->failing;
  if (auto reason = impl_->TryFlush()) {
    impl_->failing = true;
    impl_->Report(*reason);
    return false;
  }
  impl_->dirty.clear();
  impl_->cleared = false;
  impl_->failing = false;
  impl_->Recovered();
  return true;
}

bool Preferences::IsFailing() const { return impl_->failing; }

}  // namespace tessarel
