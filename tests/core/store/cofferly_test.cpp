/*
 * Drives the encrypted key-value store through its two back ends, engine preferences and a file in
 * a folder, and checks what a later store reads back. Both fixtures build stores through their own
 * Open, which loads on construction, so a second Open in a test plays the part of the next program
 * start. Errors raised by a store land in the fixture's error list, while log lines are caught by
 * a LogCapture that must exist before the call under test. The sizes asserted here come from the
 * record layout of salt, vector and padded ciphertext.
 */
#include "core/store/cofferly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fake_preferences.h"
#include "core/log_capture.h"
#include "core/store/encryptor.h"
#include "engine/crypto/base64.h"
#include "engine/storage/preferences.h"

namespace tessarel {

// A record of another subsystem, kept as the inventory keeps its payload.
struct Entry {
  std::string itemId;
  std::int32_t quantity = 0;
};

// Teaches the store to hold Entry, and with it vectors of Entry. The specialisation stands in the
// template's own namespace, ahead of the first Set or Get that names Entry, because it has to be
// declared before it is first used.
template <>
struct StoreCodec<Entry> {
  static StoreValue Encode(const Entry& e) {
    // Decode finds the fields by these names, so a name changed here must change there too, and
    // records already saved under the old name would no longer match.
    return MakeStoreRecord("InventoryEntry", {{"itemId", e.itemId}, {"quantity", e.quantity}});
  }
  static Entry Decode(const StoreValue& value) {
    const StoreRecord& r = value.AsRecord();
    // As wants the kind that Encode stored: quantity goes in as a 32-bit integer and has to be
    // asked for as one.
    return {r.Field("itemId").As<std::string>(), r.Field("quantity").As<std::int32_t>()};
  }
};

namespace {

using testing::FakePreferences;
using testing::LogCapture;

// Stored as a kind of its own: a value set as Mode reads back as Mode, and asking for std::int32_t
// throws.
enum class Mode { Off = 0, On = 1 };

constexpr std::string_view kNoSaveFile = "Cofferly : No save file found. Creating new one.";

// All stores opened in one test share the same preferences object and the same key, so they see
// each other's saved record.
class CofferlyTest : public ::testing::Test {
 protected:
  // The error callback captures the fixture, so a store must not outlive the test that opened it.
  std::unique_ptr<Cofferly> Open(bool autosave = false) {
    return Cofferly::Preferences(
        prefs, "pellory", [this](CofferlyError e) { errors.push_back(e); }, autosave);
  }

  // An entry that was not written comes back as empty text; tests that care about the difference
  // ask prefs directly.
  std::string StoredText() const { return prefs.GetText("pellory").value_or(""); }

  FakePreferences prefs;
  std::vector<CofferlyError> errors;
};

TEST_F(CofferlyTest, NeverSavedStoreIsEmptyAndGivesDefaults) {
  LogCapture log;
  // The load happens inside Open, which is why the capture is set up first.
  auto store = Open();
  EXPECT_TRUE(log.Contains(kNoSaveFile));
  EXPECT_TRUE(store->StoredValues().empty());
  EXPECT_FALSE(store->Has("FirstSession"));
  EXPECT_TRUE(store->Get<bool>("FirstSession", true));
  EXPECT_EQ(store->Get<std::string>("AppVersion"), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CofferlyTest, SaveThenReopenGivesBackEveryKind) {
  const DateTime local{638'400'000'000'000'000, DateTimeKind::Local};
  // The same tick count under both kinds, so the two entries differ in kind alone.
  const DateTime utc{638'400'000'000'000'000, DateTimeKind::Utc};
  {
    auto store = Open();
    store->Set("FirstSession", false);
    // 0.125 and the 0.5f below are exact binary fractions, so the equality checks after reopening
    // need no tolerance.
    store->Set("CumulativeRevenue", 0.125);
    store->Set("Level", std::uint64_t{12});
    store->Set("AppVersion", std::string("2.4.0"));
    store->Set("NextShow", utc);
    store->Set("Delivery", local);
    store->Set("Count", std::int32_t{5});
    // The same number as Count in a wider type; each has to be read back with the width it was set
    // with.
    store->Set("Big", std::int64_t{5});
    store->Set("Ratio", 0.5f);
    store->Set("Repeat", std::optional<TimeSpan>(TimeSpan{600}));
    // An empty optional is stored as a null entry rather than skipped, so Has reports it after
    // reopening.
    store->Set("NoRepeat", std::optional<TimeSpan>());
    store->Set("Mode", Mode::On);
    store->Set("inventory", std::vector<Entry>{{"it-hint", 3}, {"it-skip", 0}});
    store->Save();
  }
  // The first store is gone by now, so whatever this one holds came out of the saved record.
  auto store = Open();
  EXPECT_FALSE(store->Get<bool>("FirstSession", true));
  EXPECT_EQ(store->Get<double>("CumulativeRevenue"), 0.125);
  EXPECT_EQ(store->Get<std::uint64_t>("Level"), 12u);
  EXPECT_EQ(store->Get<std::string>("AppVersion"), "2.4.0");
  EXPECT_EQ(store->Get<DateTime>("NextShow"), utc);
  EXPECT_EQ(store->Get<DateTime>("Delivery"), local);
  EXPECT_EQ(store->Get<std::int32_t>("Count"), 5);
  EXPECT_EQ(store->Get<std::int64_t>("Big"), 5);
  EXPECT_EQ(store->Get<float>("Ratio"), 0.5f);
  EXPECT_EQ(store->Get<std::optional<TimeSpan>>("Repeat"), TimeSpan{600});
  EXPECT_EQ(store->Get<std::optional<TimeSpan>>("NoRepeat"), std::nullopt);
  EXPECT_TRUE(store->Has("NoRepeat"));
  EXPECT_EQ(store->Get<Mode>("Mode"), Mode::On);
  const auto inventory = store->Get<std::vector<Entry>>("inventory");
  ASSERT_EQ(inventory.size(), 2u);
  EXPECT_EQ(inventory[0].itemId, "it-hint");
  EXPECT_EQ(inventory[1].quantity, 0);
  // Insertion order survives.
  EXPECT_EQ(store->StoredValues().begin()->first, "FirstSession");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CofferlyTest, ReadingAnotherKindFailsAtTheCall) {
  auto store = Open();
  store->Set("Count", std::int32_t{5});
  store->Set("Mode", Mode::On);
  store->Set("missing", StoreValue());
  // There is no widening or conversion between kinds: a stored 32-bit 5 is refused as a 64-bit
  // integer and as a double, and the exception comes from Get itself.
  EXPECT_THROW(store->Get<std::int64_t>("Count"), StoreKindError);
  EXPECT_THROW(store->Get<double>("Count"), StoreKindError);
  EXPECT_THROW(store->Get<std::int32_t>("Mode"), StoreKindError);
  EXPECT_EQ(store->Get<std::string>("missing", "fallback"), "fallback");  // text has no null: the default
  EXPECT_EQ(store->Get<std::optional<std::string>>("missing", "fallback"), std::nullopt) << "a stored null is null";
  EXPECT_TRUE(store->Get<StoreValue>("missing", StoreValue(true)).IsNull());
  // The default is for a key that is not there. The stored null above wins over the default,
  // because an optional can express it.
  EXPECT_EQ(store->Get<std::optional<std::string>>("absent", "fallback"), "fallback");
}

TEST_F(CofferlyTest, RecordIsBase64OfSaltVectorAndWholeBlocks) {
  auto store = Open();
  store->Set("AdjustID", std::string("abc"));
  store->Save();
  const Bytes record = Base64Decode(StoredText());
  EXPECT_EQ(record.size(), 352u);  // a 256-byte buffer, a block of padding, salt and vector
  const Bytes plain = Encryptor::Decrypt(record);
  // Decrypting gives back the ciphertext length: 352 less 32 bytes of salt and 32 of vector is
  // 288, the 256-byte buffer plus one 32-byte block of padding.
  EXPECT_EQ(plain.size(), 288u);
  EXPECT_EQ(plain[0], 0);  // the stream header comes first
  EXPECT_EQ(prefs.flushes, 1);
}

TEST_F(CofferlyTest, TwoSavesOfTheSameMapDiffer) {
  auto store = Open();
  store->Set("k", true);
  store->Save();
  const std::string first = StoredText();
  store->Save();
  // Each save draws a fresh salt and vector, so equal text cannot be used to tell that nothing
  // changed.
  EXPECT_NE(StoredText(), first);
}

TEST_F(CofferlyTest, AutoSaveDecidesWhenTheRecordIsWritten) {
  auto manual = Open(false);
  manual->Set("k", true);
  EXPECT_FALSE(prefs.GetText("pellory"));
  EXPECT_EQ(prefs.flushes, 0);
  auto automatic = Open(true);
  automatic->Set("k", true);
  automatic->Set("j", false);
  EXPECT_TRUE(prefs.GetText("pellory"));
  // One flush for each of the two Set calls on the automatic store; the manual one has added none.
  EXPECT_EQ(prefs.flushes, 2);
}

TEST_F(CofferlyTest, DamagedRecordTakesTheUnreadablePath) {
  auto good = Open();
  good->Set("k", std::string("v"));
  good->Save();
  const Bytes record = Base64Decode(StoredText());
  Bytes flipped = record;
  // Byte 100 lies past the 64 bytes of salt and vector, in the second ciphertext block, so the
  // record keeps its length and still has to be refused.
  flipped[100] ^= 0x40;
  // The cuts cover each part of the layout: 64 bytes leave salt and vector with no ciphertext, 345
  // bytes leave 281 of ciphertext, which is not a multiple of 32, and 10 bytes do not even fill
  // the salt. The foreign record has a fixed salt and vector, so its outcome is the same on every
  // run.
  const std::pair<const char*, std::string> cases[] = {
      {"64 bytes", Base64Encode(ByteView(record).first(64))},
      {"last block cut", Base64Encode(ByteView(record).first(record.size() - 7))},
      {"not Base64", "this is not Base64!"},
      {"short", Base64Encode(ByteView(record).first(10))},
      {"flipped byte", Base64Encode(flipped)},
      {"other pass phrase", Base64Encode(Encryptor::EncryptWith("other", Bytes(32, 1), Bytes(32, 2), Bytes(256, 0)))},
  };
  for (const auto& [what, text] : cases) {
    prefs.SetText("pellory", text);
    // The error list belongs to the fixture and would otherwise carry over from the previous case.
    errors.clear();
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(store->StoredValues().empty()) << what;
    EXPECT_EQ(errors, std::vector<CofferlyError>{CofferlyError::CorruptedFile}) << what;
    ASSERT_EQ(log.entries.size(), 1u) << what;
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix;
    // what follows it is left open.
    EXPECT_EQ(log.entries[0].second.rfind("Error raised at deserialization process ", 0), 0u) << what;
    // The unreadable record stays until the next save replaces it.
    EXPECT_EQ(StoredText(), text) << what;
  }
}

class CofferlyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("cofferly-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left under the same name. The test name in the path
    // keeps tests of one run apart.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<Cofferly> Open() {
    return Cofferly::PersistentPath(
        folder, "playerData", [this](CofferlyError e) { errors.push_back(e); }, false);
  }

  // Reads the raw bytes with no Base64 step. A missing file gives an empty result, which the size
  // checks then catch.
  Bytes FileBytes() const {
    std::ifstream in(folder / "playerData.cofferly", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder;
  std::vector<CofferlyError> errors;
};

TEST_F(CofferlyFileTest, SavesTheRawRecordInItsFileAndReadsItBack) {
  {
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Contains((folder / "playerData.cofferly").string()));
    EXPECT_TRUE(log.Contains(kNoSaveFile));
    store->Set("AppVersion", std::string("2.4.0"));
    store->Save();
  }
  EXPECT_EQ(FileBytes().size(), 352u);
  // The temporary name beside the record must be gone once the save has finished.
  EXPECT_FALSE(std::filesystem::exists(folder / "playerData.cofferly.tmp"));
  auto store = Open();
  EXPECT_EQ(store->Get<std::string>("AppVersion"), "2.4.0");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CofferlyFileTest, AnUnserialisableMapLeavesThePreviousRecord) {
  auto store = Open();
  store->Set("k", std::int32_t{1});
  store->Save();
  const Bytes before = FileBytes();
  StoreValue deep = std::int32_t{0};
  // Each pass wraps the value in a one-element list, so the zero ends up 100 lists deep, more
  // nesting than the store will serialise.
  for (int i = 0; i < 100; ++i) deep = std::shared_ptr<const StoreList>(std::make_shared<StoreList>(StoreList{deep}));
  LogCapture log;
  store->Set("deep", deep);
  store->Save();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].second.rfind("Error raised at serialization process ", 0), 0u);
  // A failure while serialising reports the same error code as an unreadable record; the log
  // prefix tells the two apart.
  EXPECT_EQ(errors, std::vector<CofferlyError>{CofferlyError::CorruptedFile});
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(CofferlyFileTest, AFailedWriteIsLoggedAndLeavesWhatWasThere) {
  // A non-empty directory occupies the record's own path, so the save cannot put a file there.
  std::filesystem::create_directories(folder / "playerData.cofferly" / "occupied");
  auto store = Open();
  // Started after Open, so that the count of one covers the save and not the load.
  LogCapture log;
  store->Set("k", true);
  store->Save();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].second.rfind("CofferlyPersistentPath.Save() operation raised an error. ", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "playerData.cofferly" / "occupied"));
}

TEST_F(CofferlyFileTest, AMissingFolderIsLoggedNotThrown) {
  // Autosave is on, so Set alone attempts the write. With no callback given, the log is the place
  // where the failure shows.
  auto store = Cofferly::PersistentPath(folder / "absent", "playerData", nullptr, true);
  LogCapture log;
  store->Set("k", true);
  EXPECT_TRUE(log.Contains("CofferlyPersistentPath.Save() operation raised an error."));
}

TEST_F(CofferlyFileTest, DamagedFileStartsEmptyAndIsReplacedOnSave) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Open
  // reads them.
  std::ofstream(folder / "playerData.cofferly", std::ios::binary) << std::string(64, 'x');
  auto store = Open();
  EXPECT_EQ(errors, std::vector<CofferlyError>{CofferlyError::CorruptedFile});
  store->Set("k", true);
  store->Save();
  EXPECT_TRUE(Open()->Get<bool>("k"));
}

TEST_F(CofferlyFileTest, SaveOverTheEnginePreferencesReachesTheDisk) {
  {
    // Declared before the store built on it, so it is destroyed after the store.
    Preferences preferences(folder);
    auto store = Cofferly::Preferences(preferences, "AdjustAnalyticsService", nullptr, true);
    store->Set("AdjustID", std::string("adid-1"));
  }
  // Nothing else flushed: the store's own explicit write put the record on disk.
  Preferences reopened(folder);
  auto store = Cofferly::Preferences(reopened, "AdjustAnalyticsService", nullptr, true);
  EXPECT_EQ(store->Get<std::string>("AdjustID"), "adid-1");
}

}  // namespace
}  // namespace tessarel
