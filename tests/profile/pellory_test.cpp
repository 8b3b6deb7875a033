/*
 * Checks the inventory's quantities, events and saved data over a store in memory. The fixture
 * writes a catalogue, subscribes to both events and then initializes the single instance, so that
 * later calls leave a trace in `heard` and in the store. What was saved is read through a second
 * Cofferly over the same preferences, not asked of the inventory itself. The last test compares
 * the debug page's rows before and after entries exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/fake_preferences.h"
#include "core/services/global_events_manager.h"
#include "profile/inventory/pellory.h"

namespace tessarel {
namespace {

// The inventory over a store in memory, so that a test can read what was saved and open it again.
class MemoryStore final : public IPelloryDataStore {
 public:
  explicit MemoryStore(bool autoSave) : autoSave_(autoSave) {}
  std::unique_ptr<Cofferly> GetCofferly(CofferlyErrorHandler onError) override {
    return Cofferly::Preferences(preferences, Pellory::DefaultCofferlyID, std::move(onError), autoSave_);
  }
  testing::FakePreferences preferences;

 private:
  bool autoSave_;
};

class PelloryTest : public testing::CoreTest {
 protected:
  // Call it once per test: a second call would subscribe both listeners again, and each event
  // would be heard twice. A failed ASSERT returns from this helper only, so the test body would
  // still go on.
  void Start(bool autoSave = true) {
    WriteConfig("PelloryConfig", std::string("AutoSave: ") + (autoSave ? "true" : "false") + R"(
itemDatabase:
  - {id: it-zennetpoint, title: Coins}
  - {id: it-hint, title: Hints, maxQuantity: 3}
  - {id: it-skip, title: Skips}
)");
    store = std::make_shared<MemoryStore>(autoSave);
    Pellory::ItemAdded().Add(
        [this](const std::string& id, std::int32_t q) { heard.push_back("+" + id + " " + std::to_string(q)); });
    Pellory::ItemRemoved().Add(
        [this](const std::string& id, std::int32_t q) { heard.push_back("-" + id + " " + std::to_string(q)); });
    Pellory::Instance().Initialize(store);
    ASSERT_TRUE(Pellory::Instance().Ready());
  }
  // The default is an empty payload, so "nothing saved yet" and "an empty list saved" read the
  // same here.
  InventoryPayload Saved() const {
    auto reopened = store->GetCofferly({});
    return reopened->Get<InventoryPayload>(Pellory::InventoryKey, {});
  }

  std::shared_ptr<MemoryStore> store;
  std::vector<std::string> heard;
};

TEST_F(PelloryTest, NothingHappensBeforeTheModuleIsReady) {
  Pellory::AddItem("it-zennetpoint", 5);
  EXPECT_EQ(Pellory::GetOwnedQuantity("it-zennetpoint"), 0);
  EXPECT_FALSE(Pellory::HasItem("it-zennetpoint"));
  EXPECT_TRUE(Pellory::GetEntries().empty());
}

TEST_F(PelloryTest, MaximaClampAndEventsReportAsSpecified) {
  Start();
  Pellory::AddItem("it-hint", 5);  // new entry, clamped: reports the amount entered
  Pellory::AddItem("it-hint", 5);  // existing entry: reports the amount asked for
  EXPECT_EQ(Pellory::GetOwnedQuantity("it-hint"), 3);
  EXPECT_TRUE(Pellory::IsMaxCapacity("it-hint"));
  Pellory::AddItem("it-skip", 4);
  Pellory::RemoveItem("it-skip", -10);  // the absolute value is removed, never below 0
  Pellory::RemoveItem("it-skip", 1);
  Pellory::SetOwnedQuantity("it-hint", 3);  // already there: no event
  Pellory::AddItem("it-unknown", 1);        // not in the catalogue: silently nothing
  // The request for -10 finds 4 and reports the 4 really taken; the next removal finds 0 and still
  // raises an event, with 0. Amounts added to an existing entry are reported unclamped, hence the
  // 5 beside a quantity of 3.
  EXPECT_EQ(heard, (std::vector<std::string>{"+it-hint 3", "+it-hint 5", "+it-skip 4", "-it-skip 4", "-it-skip 0"}));
  EXPECT_FALSE(Pellory::HasItem("it-skip"));
  // Entries stay in the order they were made, zeros included, and are saved so.
  EXPECT_EQ(Saved().items, (std::vector<InventoryEntry>{{"it-hint", 3}, {"it-skip", 0}}));
}

TEST_F(PelloryTest, UnlimitedQuantitiesSaturateInsteadOfWrapping) {
  Start();
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  Pellory::AddItem("it-zennetpoint", max);
  Pellory::AddItem("it-zennetpoint", 50);
  EXPECT_EQ(Pellory::GetOwnedQuantity("it-zennetpoint"), max);
  // The absolute value of the minimum, 2147483648, is one more than an int32 can hold, so negating
  // it in 32 bits would overflow. The removal must still empty an entry that holds 2147483647.
  Pellory::RemoveItem("it-zennetpoint", std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Pellory::GetOwnedQuantity("it-zennetpoint"), 0);
}

TEST_F(PelloryTest, WithoutAutoSaveOnlyTheGlobalSaveEventWrites) {
  Start(false);
  Pellory::AddItem("it-skip", 2);
  EXPECT_TRUE(Saved().items.empty());
  // Until now the 2 exist in memory only. The event writes before Raise returns, as the next line
  // reads the store with no wait.
  GlobalEventsManager::Save().Raise();
  EXPECT_EQ(Saved().items, (std::vector<InventoryEntry>{{"it-skip", 2}}));
}

TEST_F(PelloryTest, LoadsStoredEntriesAndDropsItemsThatLeftTheCatalogue) {
  WriteConfig("PelloryConfig", "itemDatabase: [{id: it-hint}, {id: it-skip}]\n");
  store = std::make_shared<MemoryStore>(true);
  {
    // The store is filled before Initialize, which is why this test does not use Start(). The
    // block ends the earlier Cofferly before the inventory opens its own.
    auto earlier = store->GetCofferly({});
    earlier->Set(Pellory::InventoryKey, InventoryPayload{{{"it-gone", 9}, {"it-skip", 2}, {"it-hint", 0}}});
  }
  Pellory::Instance().Initialize(store);
  EXPECT_EQ(Pellory::GetOwnedQuantity("it-skip"), 2);
  Pellory::AddItem("it-hint", 1);
  EXPECT_EQ(Saved().items, (std::vector<InventoryEntry>{{"it-skip", 2}, {"it-hint", 1}}));
}

TEST_F(PelloryTest, TheDebugPageListsEveryOwnedEntryOnceTheModuleHasStarted) {
  const auto labels = [] {
    std::vector<std::string> found;
    for (const DebugRow& row : PelloryDebugger::Instance().page().rows())
      found.push_back(row.label + (row.IsButton() ? " [button]" : ""));
    return found;
  };
  Pellory::LoadHook();
  EXPECT_EQ(std::count(ModuleDebuggerBase::Started().begin(), ModuleDebuggerBase::Started().end(),
                       &PelloryDebugger::Instance()),
            1);
  PelloryDebugger::Instance().BuildPage();
  const auto before = labels();
  EXPECT_EQ(before.front(), "Enabled") << "the standard rows come first";
  EXPECT_EQ(before.back(), "RefreshOptionalContainer [button]");
  Start();
  Pellory::AddItem("it-skip", 2);
  Pellory::AddItem("it-hint", 1);
  PelloryDebugger::Instance().RefreshOptionalContainer();
  const auto after = labels();
  ASSERT_EQ(after.size(), before.size() + 2);
  // New rows go in ahead of the button, which stays last: of n rows, it-skip is at n-3, it-hint at
  // n-2 and the button at n-1. Entries keep the order in which they were added.
  EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
            (std::vector<std::string>{"it-skip", "it-hint", "RefreshOptionalContainer [button]"}));
  const DebugRow& skips = PelloryDebugger::Instance().page().rows()[after.size() - 3];
  EXPECT_EQ(std::get<std::int32_t>(skips.get()), 2);
  EXPECT_FALSE(skips.set) << "read-only";
}

}  // namespace
}  // namespace tessarel
