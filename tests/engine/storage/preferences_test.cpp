/*
 * Checks the Preferences store against real files on disk. A typical test writes through one
 * instance in an inner scope, lets it be destroyed, and judges the result through a second
 * instance, through SQLite directly or from the raw bytes, so that nothing can be answered from
 * the first one's memory. Changes wait in memory until Flush, and the tests rely on that when they
 * place a fault or a kill around it. File size limits, planned write errors and abrupt exits
 * affect a whole process, so they are set up in a child and the parent looks at what was left
 * behind.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "engine/platform/captured_log.h"
#include "engine/storage/child_process.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"
#include "engine/storage/write_faults.h"

namespace tessarel {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

// The kind SQLite itself reports for a stored value, as other tools reading the file see it.
std::string StoredKind(const std::filesystem::path& file, const std::string& key) {
  // The connection is separate and read-only, so the answer comes from the file and not from a
  // Preferences object. A key without a row never reaches SQLITE_ROW and gives "missing", which
  // matches none of the expected kinds.
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value) FROM preferences WHERE key = ?1", -1, &statement, nullptr);
  // A length of -1 makes SQLite measure the key up to its first zero byte, so a key containing one
  // would be looked up cut short. The table of cases has such a byte only in a value, not in a
  // key.
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string kind = "missing";
  // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied into
  // `kind` first.
  if (sqlite3_step(statement) == SQLITE_ROW) kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return kind;
}

// Picks the setter by the alternative the variant holds. At most one get_if gives a pointer, so
// one value cannot land under two kinds: 3.0 goes to SetFloat although it is whole, and the string
// "42" goes to SetText.
void Set(Preferences& preferences, const std::string& key, const PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) preferences.SetInt(key, *number);
  if (const auto* real = std::get_if<double>(&value)) preferences.SetFloat(key, *real);
  if (const auto* text = std::get_if<std::string>(&value)) preferences.SetText(key, *text);
}

// What the store gives for `key` under each kind; exactly one of them must be present.
std::optional<PreferenceValue> ReadBack(const Preferences& preferences, const std::string& key) {
  // All three getters are asked, not just the one expected, so that a value readable under two
  // kinds is caught as well as one readable under none: counts of 2 and 0 both give nullopt.
  const auto number = preferences.GetInt(key);
  const auto real = preferences.GetFloat(key);
  const auto text = preferences.GetText(key);
  if (int(number.has_value()) + int(real.has_value()) + int(text.has_value()) != 1) return std::nullopt;
  if (number) return *number;
  if (real) return *real;
  return *text;
}

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  // This has to come first, since std::get<double>(b) below throws when b holds another
  // alternative. It also keeps an integer 3 apart from a float 3.0.
  if (a.index() != b.index()) return false;
  if (const auto* real = std::get_if<double>(&a)) {
    // Sign-aware, so that -0.0 and 0.0 count as different.
    return std::signbit(*real) == std::signbit(std::get<double>(b)) && (*real == std::get<double>(b));
  }
  return a == b;
}

TEST(Preferences, ValuesComeBackFromDiskWithTheirKind) {
  // The cases sit where a value could slide into another kind or lose bits: a whole float could
  // turn into an integer, digits in a text into a number, and 4.9e-324 is the smallest positive
  // double. The text with a zero byte needs its explicit length of 3, as a string built from the
  // bare literal would end after 'a'.
  const struct {
    const char* key;
    PreferenceValue value;
    const char* sqlite_kind;
  } cases[] = {
      {"zero", std::int64_t{0}, "integer"},
      {"smallest", std::numeric_limits<std::int64_t>::min(), "integer"},
      {"largest", std::numeric_limits<std::int64_t>::max(), "integer"},
      {"whole float", 3.0, "real"},
      {"negative zero", -0.0, "real"},
      {"tenth", 0.1, "real"},
      {"subnormal", 4.9e-324, "real"},
      {"infinity", std::numeric_limits<double>::infinity(), "real"},
      {"minus infinity", -std::numeric_limits<double>::infinity(), "real"},
      {"empty text", std::string(), "text"},
      {"digits as text", std::string("42"), "text"},
      {"unicode", std::string("Grüße ✓ 😀"), "text"},
      {"embedded zero", std::string("a\0b", 3), "text"},
      {"long text", std::string(200000, 'x'), "text"},
      {"", std::string("empty key"), "text"},
  };
  TempFolder folder;
  {
    // This instance is gone before `reopened` is made, so the values checked below must have come
    // from the file.
    Preferences preferences(folder.path());
    for (const auto& each : cases) Set(preferences, each.key, each.value);
    ASSERT_TRUE(preferences.Flush());
  }
  Preferences reopened(folder.path());
  for (const auto& each : cases) {
    SCOPED_TRACE(each.key);
    const std::optional<PreferenceValue> read = ReadBack(reopened, each.key);
    // An ASSERT, since *read is used on the next line and must not be touched when empty.
    ASSERT_TRUE(read.has_value()) << "not exactly one kind readable";
    EXPECT_TRUE(SameValue(*read, each.value));
    EXPECT_TRUE(reopened.Has(each.key));
    EXPECT_EQ(StoredKind(folder.path() / "preferences.db", each.key), each.sqlite_kind);
  }
}

TEST(Preferences, ChangesReachTheDiskOnlyOnFlush) {
  TempFolder folder;
  {
    Preferences preferences(folder.path());
    preferences.SetInt("kept", 1);
    preferences.SetInt("dropped", 2);
    preferences.SetText("replaced", "old");
    ASSERT_TRUE(preferences.Flush());
    // Nothing is flushed from here to the end of the scope. The changes must be visible in this
    // object at once and lost with it, so the test also fails if the destructor saves them.
    preferences.Delete("dropped");
    preferences.SetInt("replaced", 7);  // another kind under the same key
    preferences.SetInt("unsaved", 3);
    EXPECT_FALSE(preferences.Has("dropped"));
    EXPECT_FALSE(preferences.GetText("replaced").has_value());
  }
  {
    Preferences preferences(folder.path());
    // The state of the last flush is back: "dropped" is 2 again and "replaced" is a text again.
    // The same two changes are then repeated, this time with a flush.
    EXPECT_EQ(preferences.GetInt("dropped"), 2);
    EXPECT_EQ(preferences.GetText("replaced"), "old");
    EXPECT_FALSE(preferences.Has("unsaved"));
    preferences.Delete("dropped");
    preferences.SetInt("replaced", 7);
    ASSERT_TRUE(preferences.Flush());
  }
  Preferences preferences(folder.path());
  EXPECT_EQ(preferences.GetInt("kept"), 1);
  EXPECT_FALSE(preferences.Has("dropped"));
  EXPECT_EQ(preferences.GetInt("replaced"), 7);
  // The integer must have replaced the text, not joined it under the same key. With no text left,
  // the getter without a fallback gives nothing and the one with a fallback returns it.
  EXPECT_FALSE(preferences.GetText("replaced").has_value());
  EXPECT_EQ(preferences.GetText("replaced", "fallback"), "fallback");
}

TEST(Preferences, DeleteAllKeepsOnlyWhatIsSetAfterIt) {
  TempFolder folder;
  {
    Preferences preferences(folder.path());
    preferences.SetInt("a", 1);
    preferences.SetFloat("b", 2.5);
    ASSERT_TRUE(preferences.Flush());
    // The clearing and the later set reach the disk in one flush, so their order counts. If the
    // set were written before the clearing, "c" would vanish as well; if the clearing were lost,
    // "a" and "b" would come back.
    preferences.DeleteAll();
    preferences.SetText("c", "after");
    ASSERT_TRUE(preferences.Flush());
  }
  Preferences preferences(folder.path());
  EXPECT_FALSE(preferences.Has("a"));
  EXPECT_FALSE(preferences.Has("b"));
  EXPECT_EQ(preferences.GetText("c"), "after");
}

// SQLite would store NaN as no value, so the key would silently vanish on the next start.
TEST(Preferences, NotANumberIsRefusedAndTheOldValueKept) {
  TempFolder folder;
  CapturedLog log;
  Preferences preferences(folder.path());
  preferences.SetFloat("volume", 0.5);
  // Nothing is flushed in this test, so the refusal has to happen in the setter itself: 0.5 stays
  // readable at once, and one warning names the key.
  preferences.SetFloat("volume", std::nan(""));
  EXPECT_EQ(preferences.GetFloat("volume"), 0.5);
  EXPECT_EQ(log.Find(LogSeverity::Warning, "volume").size(), 1u);
}

void MakeSqliteFile(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The values alone take 2000 * 100 = 200000 bytes, more than 48 blocks of 4096, so the file is
// well above the eight blocks that DamagePages asks for. The store is closed on return, which
// leaves the file free to be altered.
void MakeLargeStore(const std::filesystem::path& folder) {
  Preferences preferences(folder);
  for (int i = 0; i < 2000; ++i) preferences.SetText("key " + std::to_string(i), std::string(100, 'v'));
  ASSERT_TRUE(preferences.Flush());
}

// Overwrites bytes 8192 to 24575, the third to sixth blocks of 4096. The start of the file, where
// SQLite keeps its header, stays whole, so the file still looks like a database from its first
// bytes. The size check keeps the loop inside the string, and the pattern depends only on `i`, so
// the same bytes are written on each run.
void DamagePages(const std::filesystem::path& folder) {
  std::string bytes = ReadWholeFile(folder / "preferences.db").value();
  ASSERT_GT(bytes.size(), 8u * 4096);
  for (size_t i = size_t{2} * 4096; i < size_t{6} * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteFileAtomically(folder / "preferences.db", bytes));
}

// A store of ours with enough rows to span many pages, then pages in the middle overwritten.
void MakeDamagedStore(const std::filesystem::path& folder) {
  MakeLargeStore(folder);
  DamagePages(folder);
}

TEST(Preferences, UnreadableFileIsSetAsideAndAFreshOneStarted) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"not a database",
       [](const auto& folder) { ASSERT_TRUE(WriteFileAtomically(folder / "preferences.db", "key=value\n")); }},
      {"another program's database",
       [](const auto& folder) { MakeSqliteFile(folder / "preferences.db", "CREATE TABLE scores(name, points);"); }},
      {"typed value column",
       [](const auto& folder) {
         // A column declared TEXT makes SQLite turn stored numbers into text, so integers and
         // floats could not keep their kind in such a table even though its name and columns
         // match.
         MakeSqliteFile(folder / "preferences.db", "CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT);");
       }},
      {"damaged pages", MakeDamagedStore},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    TempFolder folder;
    each.make(folder.path());
    // Read before the store is constructed, because opening the store is what moves the file
    // aside.
    const std::string original = ReadWholeFile(folder.path() / "preferences.db").value();
    CapturedLog log;
    {
      Preferences preferences(folder.path());
      // The damaged store did hold "key 1", so its absence shows that a new store was started and
      // no rows were carried over.
      EXPECT_FALSE(preferences.Has("key 1"));
      preferences.SetInt("fresh", 1);
      EXPECT_TRUE(preferences.Flush());
      EXPECT_FALSE(preferences.IsFailing());
    }
    const std::vector<std::string> aside = folder.Entries("preferences.db.unreadable-");
    // One entry, against two in the later test where a log lies beside the file.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWholeFile(folder.path() / aside[0]), original)
        << "the set-aside file must be the original, untouched";
    // Searching the log for the set-aside name itself means that the one error has to tell where
    // the old file went.
    const std::vector<std::string> reported = log.Find(LogSeverity::Error, aside[0]);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("unreadable"), std::string::npos);
    EXPECT_EQ(Preferences(folder.path()).GetInt("fresh"), 1);
  }
}

TEST(Preferences, EachUnreadableFileGetsItsOwnSetAsideName) {
  TempFolder folder;
  // The store lives for one pass of the loop: its constructor sets the junk aside, and the next
  // pass can then write a new preferences.db. If both passes chose the same name, `kept` would end
  // with one string instead of two.
  for (const char* junk : {"first junk", "second junk"}) {
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "preferences.db", junk));
    Preferences preferences(folder.path());
  }
  std::vector<std::string> kept;
  for (const std::string& name : folder.Entries("preferences.db.unreadable-")) {
    kept.push_back(ReadWholeFile(folder.path() / name).value());
  }
  // Directory iteration has no defined order, so the contents are sorted before they are compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first junk", "second junk"}));
}

// A file whose log was left by a kill, with pages of the file itself damaged since: it is set aside together with its
// log, both as they were found, since closing it copies no log into it.
TEST(Preferences, AnUnreadableFileIsSetAsideWithTheLogBesideIt) {
  TempFolder folder;
  MakeLargeStore(folder.path());
  // _exit runs no destructors, so the child's store is never closed and its last commit stays in
  // preferences.db-wal. An ordinary close of the last connection would copy the log into the file
  // and delete it.
  testing::RunInChild([&] {
    Preferences preferences(folder.path());
    preferences.SetInt("late", 1);
    preferences.Flush();
    ::_exit(0);
  });
  // The damage comes after the child has run, since the child needs a sound file to open and
  // commit to. Both files are then read before a store touches them, to have the bytes to compare
  // with.
  DamagePages(folder.path());
  const std::string original = ReadWholeFile(folder.path() / "preferences.db").value();
  const std::optional<std::string> log = ReadWholeFile(folder.path() / "preferences.db-wal");
  ASSERT_TRUE(log.has_value() && !log->empty()) << "the child left no log";
  {
    CapturedLog captured;
    Preferences preferences(folder.path());
    // "late" was committed only to the log, so finding it here would mean that the old log had
    // been applied to the fresh store.
    EXPECT_FALSE(preferences.Has("late"));
    EXPECT_EQ(captured.Find(LogSeverity::Error, "unreadable").size(), 1u);
  }
  std::vector<std::string> aside = folder.Entries("preferences.db.unreadable-");
  // The file's name is the beginning of its log's name, so sorting puts the file at index 0 and
  // the log, with "-wal" added, at index 1.
  std::sort(aside.begin(), aside.end());
  ASSERT_EQ(aside.size(), 2u) << "the file and its log";
  EXPECT_TRUE(ReadWholeFile(folder.path() / aside[0]) == original) << "the file was changed";
  EXPECT_TRUE(ReadWholeFile(folder.path() / (aside[0] + "-wal")) == log) << "the log was changed";
}

// The file of an older build, with a rollback journal, opens with its values; from then on it keeps a log beside it.
TEST(Preferences, AFileWithARollbackJournalOpensAndTakesTheLog) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.db";
  MakeSqliteFile(file,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value); "
                 "INSERT INTO preferences VALUES('level', 7), ('name', 'Ada');");
  {
    Preferences preferences(file.parent_path());
    EXPECT_EQ(preferences.GetInt("level"), 7);
    EXPECT_EQ(preferences.GetText("name"), "Ada");
    preferences.SetInt("level", 8);
    ASSERT_TRUE(preferences.Flush());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(Preferences(file.parent_path()).GetInt("level"), 8);
}

// A commit only appends to the log; once the log is long, a thread of the store's own copies it into the file, while
// the store stays open and goes on committing. The file is read here as it stands, without its log.
TEST(Preferences, TheLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
  TempFolder folder;
  Preferences preferences(folder.path());
  // The rounds write 400 * 16000 = 6400000 bytes of text in all. The letter moves on with each
  // round ('b' in round 1, 'a' in round 26), so two neighbouring rounds never write the same
  // record.
  for (int round = 1; round <= 400; ++round) {
    preferences.SetText("record", std::string(16000, static_cast<char>('a' + round % 26)));
    preferences.SetInt("round", round);
    ASSERT_TRUE(preferences.Flush());
  }
  // With immutable=1 SQLite takes the file as unchanging and skips both locks and the log, so a
  // row is found only if it has been copied into the file. The parameter is read only because
  // SQLITE_OPEN_URI is passed below.
  const std::string uri = "file:" + (folder.path() / "preferences.db").string() + "?immutable=1";
  std::int64_t in_file = 0;
  // The copying happens on another thread, so the file is polled: up to 500 tries 10 ms apart,
  // about five seconds, ending at the first round number seen. Each try opens a new connection, as
  // an immutable one has no reason to notice later changes.
  for (int attempt = 0; attempt < 500 && in_file == 0; ++attempt) {
    ::usleep(10000);
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'round'", -1, &statement, nullptr);
    // While the table is not yet in the file, the prepare fails and leaves the statement null.
    // That try counts as "not yet", and sqlite3_finalize accepts the null.
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) in_file = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  EXPECT_GT(in_file, 0) << "the log was never copied into the file";
  // The bound is 8 * 1048576 = 8388608 bytes. SQLite normally reuses a copied log from its start
  // without shrinking it, so its size tells how long the log has grown, not just how much is
  // waiting now.
  EXPECT_LT(std::filesystem::file_size(folder.path() / "preferences.db-wal"), std::uintmax_t{8} << 20)
      << "the log grew as if it were never copied";
}

// The disk refusing is simulated in a child: an ordinary user in a read-only folder, or a file size limit standing in
// for a full disk. Either way the old file stays intact, play goes on with the new values, and it is reported once.
TEST(Preferences, RefusedWritesAreReportedOnceAndValuesKept) {
  const struct {
    const char* name;
    bool existing_file;
    std::function<void(const std::filesystem::path&)> refuse;
  } cases[] = {
      {"read-only folder with a store", true, testing::MakeReadOnlyForThisProcess},
      {"read-only folder without a store", false, testing::MakeReadOnlyForThisProcess},
      {"full disk", true,
       [](const std::filesystem::path&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Going over the limit raises SIGXFSZ, which would end the process; with the signal
         // ignored, the write fails with an error that SQLite can report.
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered. The hard limit keeps the value getrlimit filled in;
         // left at the initial zero, it would be lowered as well.
         limit.rlim_cur = 1;
         ::setrlimit(RLIMIT_FSIZE, &limit);
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    TempFolder temp;
    // The store gets a subfolder, so that `refuse` can act on it and leave the surrounding
    // temporary folder alone.
    const std::filesystem::path folder = temp.path() / "data";
    std::filesystem::create_directory(folder);
    if (each.existing_file) {
      Preferences preferences(folder);
      preferences.SetInt("level", 4);
      ASSERT_TRUE(preferences.Flush());
    }
    testing::RunInChild([&] {
      CapturedLog log;
      // The refusal is in force before the store opens, so opening has to cope with it too: an
      // existing level of 4 must still be readable, and a missing store must come up empty.
      each.refuse(folder);
      Preferences preferences(folder);
      EXPECT_EQ(preferences.GetInt("level"), each.existing_file ? std::optional<std::int64_t>(4) : std::nullopt);
      preferences.SetInt("level", 5);
      EXPECT_FALSE(preferences.Flush());
      EXPECT_TRUE(preferences.IsFailing());
      preferences.SetText("name", "Ada");
      EXPECT_FALSE(preferences.Flush());
      EXPECT_EQ(preferences.GetInt("level"), 5);
      EXPECT_EQ(preferences.GetText("name"), "Ada");
      // The count covers the opening and both failed flushes together, so the second failure has
      // to stay quiet.
      EXPECT_EQ(log.Find(LogSeverity::Error).size(), 1u);
    });
    if (each.existing_file) {
      // Read in the parent, where the refusal does not apply: the file must still hold 4, not the
      // 5 that the child could keep only in memory.
      EXPECT_EQ(Preferences(folder).GetInt("level"), 4);
    }
  }
}

TEST(Preferences, SavingResumesWithEveryPendingChangeOnceTheDiskTakesWritesAgain) {
  TempFolder folder;
  {
    Preferences preferences(folder.path());
    preferences.SetInt("level", 4);
    preferences.SetInt("stale", 1);
    ASSERT_TRUE(preferences.Flush());
  }
  testing::RunInChild([&] {
    CapturedLog log;
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Kept so that the same process can lift the limit again. Raising a soft limit back within the
    // hard one needs no privilege.
    const rlim_t normal = limit.rlim_cur;
    limit.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Preferences preferences(folder.path());
    preferences.SetInt("level", 5);
    // A deletion waits beside a changed value, since a pending deletion has no value of its own
    // and could be forgotten when the flush fails.
    preferences.Delete("stale");
    EXPECT_FALSE(preferences.Flush());
    limit.rlim_cur = normal;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // No setter runs between the two flushes, so this one can save the changes only if the failed
    // one kept them pending.
    EXPECT_TRUE(preferences.Flush());
    EXPECT_FALSE(preferences.IsFailing());
    EXPECT_EQ(log.Find(LogSeverity::Info, "again").size(), 1u);
  });
  Preferences preferences(folder.path());
  EXPECT_EQ(preferences.GetInt("level"), 5);
  EXPECT_FALSE(preferences.Has("stale"));
}

// A write that the disk cuts short part way, or that the process dies right after, leaves one whole round on disk:
// the old one after the cut (and the flush says so, and the next one writes it all), the new one after the crash.
TEST(Preferences, AWriteCutShortOrFollowedByACrashLeavesOneWholeRound) {
  for (const WriteFault fault : {WriteFault::Error, WriteFault::Short, WriteFault::Crash}) {
    SCOPED_TRACE(static_cast<int>(fault));
    TempFolder folder;
    {
      Preferences preferences(folder.path());
      for (const char* key : {"a", "b", "c", "d"}) preferences.SetInt(key, 1);
      ASSERT_TRUE(preferences.Flush());
    }
    testing::RunInChild([&] {
      CapturedLog log;
      Preferences preferences(folder.path());
      for (const char* key : {"a", "b", "c", "d"}) preferences.SetInt(key, 2);
      // Count() + 1 aims at the next write from this point on. The plan therefore has to come
      // after the store is opened and right before the flush, or an earlier write would take the
      // fault.
      WriteFaults::Plan(WriteFaults::Count() + 1, fault);
      EXPECT_FALSE(preferences.Flush()) << "only a crash gets past a faulty write";
      EXPECT_EQ(log.Find(LogSeverity::Error, "Cannot save preferences").size(), 1u);
      {
        // A second instance reads the disk while the first still holds its unsaved 2s. All four
        // keys must be 1, as a single 2 would be half a round.
        Preferences disk(folder.path());
        for (const char* key : {"a", "b", "c", "d"}) EXPECT_EQ(disk.GetInt(key), 1) << key;
      }
      EXPECT_TRUE(preferences.Flush());
    });
    // The three faults reach the same end by two ways: after Error and Short the child's second
    // flush wrote the 2s, while Crash ended the child in its first flush, after the write had gone
    // through.
    Preferences preferences(folder.path());
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_EQ(preferences.GetInt(key), 2) << key;
  }
}

// A child writes three related values and flushes, over and over, and is killed without warning at random moments.
// Whatever the moment, the file must open cleanly and hold one whole round: never a mix, never a step back.
TEST(Preferences, KillAtAnyMomentLeavesTheOldOrTheNewValues) {
  TempFolder folder;
  // The fixed seed repeats the same delays on each run, but where a kill lands in the child's work
  // still varies with scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delay_us(0, 12000);
  std::int64_t last_round = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Preferences preferences(folder.path());
      // Counting goes on from the round found on disk, so the numbers rise across all 40 attempts.
      // The loop has no exit: the child ends only by the kill and never returns into the test
      // code.
      for (std::int64_t round = preferences.GetInt("round", 0) + 1;; ++round) {
        preferences.SetInt("round", round);
        preferences.SetText("echo", "round " + std::to_string(round));
        // All three values follow from one number, round 5 giving "round 5" and 2.5, so a mix of
        // two rounds cannot pass for a whole one.
        preferences.SetFloat("half", static_cast<double>(round) / 2);
        preferences.Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(pid, SIGKILL);
    // The child has to be gone before the store is opened here, as its file locks end with it.
    testing::WaitFor(pid);

    CapturedLog log;
    Preferences preferences(folder.path());
    EXPECT_TRUE(log.Find(LogSeverity::Error).empty());
    const std::int64_t round = preferences.GetInt("round", 0);
    // Equal is allowed, since a child may be killed before its first flush. A smaller number would
    // mean that a committed round had disappeared.
    ASSERT_GE(round, last_round) << "a flushed round was lost";
    // Round 0 means that no flush has succeeded so far, so there are no companion values to
    // compare.
    if (round > 0) {
      ASSERT_EQ(preferences.GetText("echo"), "round " + std::to_string(round));
      ASSERT_EQ(preferences.GetFloat("half"), static_cast<double>(round) / 2);
    }
    last_round = round;
  }
  EXPECT_GT(last_round, 0) << "the child never got to flush; the test proved nothing";
  EXPECT_TRUE(folder.Entries("preferences.db.unreadable").empty());
}

}  // namespace
}  // namespace tessarel
