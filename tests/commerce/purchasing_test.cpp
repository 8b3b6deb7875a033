// The purchase module's records, its grant and its analytics line, the store back end over a purchasing library the
// test answers by hand, and the local test store's ledger.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "commerce/purchasing/merkan.h"
#include "commerce/purchasing/purchase_records.h"
#include "commerce/purchasing/simulation_purchasing_service.h"
#include "commerce/purchasing/store_iap_service.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "engine/storage/preferences.h"
#include "engine/storage/write_faults.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/later.h"
#include "sdk/local/test_store.h"
#include "sdk/settings.h"
#include "sdk/store.h"

namespace tessarel::testing {
namespace {

// Checks the purchase path from a store's answer to the goods in the inventory, at several levels.
// PurchasingTest sets up a small catalogue and item list and calls the record and grant functions
// directly. StoreServiceTest puts the real store service over a library that just records, and
// plays the store by calling the service's delivery and failure methods. The last groups run the
// simulated service and the local test store, whose ledger in the data folder carries over from
// one start to the next. Frames moves the clock by a tenth of a second per frame.
constexpr const char* kPelloryConfig = R"(Enabled: true
AutoInitialize: false
AutoSave: true
itemDatabase:
  - {id: it-zennetpoint, title: Zennet points, maxQuantity: 0}
  - {id: it-hint, title: Hints, maxQuantity: 0}
  - {id: it-skip, title: Skips, maxQuantity: 0}
  - {id: it-noads, title: No ads, maxQuantity: 0}
  - {id: it-luckywheel, title: Wheel spins, maxQuantity: 0}
  - {id: lasting, title: Lasting, maxQuantity: 0}
  - {id: other.lasting, title: Other lasting, maxQuantity: 0}
  - {id: pack, title: Pack, maxQuantity: 0}
  - {id: member, title: Member, maxQuantity: 0}
)";

// "lasting" and "other.lasting" are owned things with plain hints; "pack" is spent; "unstocked" has no inventory item.
constexpr const char* kMerkanConfig = R"(Enabled: true
LogFlags: All
UseProductIdForNonOverriddenStores: true
SendIapAnalyticsToAdmost: false
SendIapAnalyticsToFirebase: false
products:
  - id: lasting
    type: NonConsumable
    rewards:
      - {item: it-hint, quantity: 5}
      - {item: it-zennetpoint, quantity: 100, giveAndForget: true}
  - id: other.lasting
    type: NonConsumable
    rewards:
      - {item: it-hint, quantity: 2}
  - id: pack
    type: Consumable
    rewards:
      - {item: it-skip, quantity: 2}
      - {item: it-hint, quantity: 1, giveAndForget: true}
  - id: unstocked
    type: Consumable
    rewards:
      - {item: it-skip, quantity: 1}
  - id: member
    type: Subscription
    rewards:
      - {item: it-noads, quantity: 1}
)";

class PurchasingTest : public DeviceTest {
 protected:
  // Both configurations are written before the inventory starts, as it must find the items the
  // catalogue's rewards name. Settings, queued work and the subscription list outlive a test, so
  // they are cleared first.
  PurchasingTest() {
    sdk::Settings::Reset();
    sdk::Later::Clear();
    SubscriptionsContainer::Reset();
    WriteConfig("PelloryConfig", kPelloryConfig);
    WriteConfig("MerkanConfig", kMerkanConfig);
    Pellory::Instance().Initialize();
    for (int i = 0; i < 20 && !Pellory::Instance().Ready(); ++i) Frames(1);
  }
  // Queued work may refer to objects of this test, so it is dropped here and not left for the next
  // one.
  ~PurchasingTest() override {
    SubscriptionsContainer::Reset();
    sdk::Later::Clear();
  }

  // Returns a pointer into the configuration's own product list, or null for an id it does not
  // hold. The pointer is good while that list stays unchanged.
  static const IapProduct* Product(const std::string& id) {
    for (const auto& product : Merkan::Config()->Products())
      if (product.Id() == id) return &product;
    return nullptr;
  }
  // An unknown id yields a purchase with a null product. The tags stay unset, which is different
  // from an empty list of tags.
  static PurchaseInfo Info(const std::string& id, std::string receipt = "r") {
    PurchaseInfo info;
    info.receipt = std::move(receipt);
    info.purchasedProduct = Product(id);
    return info;
  }
  static int Owned(const std::string& item) { return Pellory::GetOwnedQuantity(item); }
};

TEST_F(PurchasingTest, SubscriptionsAreListedOnceNewestFirstAndADamagedListReadsEmpty) {
  EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
  EXPECT_FALSE(SubscriptionsContainer::RemoveSubscription("x"));
  // After a read and a failed removal the stored text is a well-formed empty list, not a missing
  // entry.
  EXPECT_EQ(preferences->GetText("merkanSubscriptions"), R"({"activeSubscriptions":[]})");

  EXPECT_TRUE(SubscriptionsContainer::AddSubscription("a"));
  EXPECT_EQ(preferences->GetText("merkanSubscriptions"), R"({"activeSubscriptions":["a"]})");
  EXPECT_FALSE(SubscriptionsContainer::AddSubscription("a"));
  EXPECT_TRUE(SubscriptionsContainer::AddSubscription("b"));
  // A new subscription goes to the front: "b" was added after "a" and is listed before it. The
  // refused second "a" left no duplicate.
  EXPECT_EQ(SubscriptionsContainer::ActiveSubscriptions(), (std::vector<std::string>{"b", "a"}));

  preferences->SetText("merkanSubscriptions", "{not json");
  // The reset drops the list held in memory, so the next read has to go back to the damaged text.
  SubscriptionsContainer::Reset();
  EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
  EXPECT_TRUE(SubscriptionsContainer::AddSubscription("c"));
  // The first addition replaces the damaged text as a whole; nothing of it is carried over.
  EXPECT_EQ(preferences->GetText("merkanSubscriptions"), R"({"activeSubscriptions":["c"]})");
}

TEST_F(PurchasingTest, AStoreOverrideWinsEvenWhenEmptyAndTheSwitchDecidesTheRest) {
  IapProduct product;
  product.id = "com.example.thing";
  product.storeSpecificIds[IapStore::AmazonAppStore] = "amazon.thing";
  product.storeSpecificIds[IapStore::AppleAppStore] = "";
  Merkan::Config()->UseProductIdForNonOverriddenStores = true;
  EXPECT_EQ(product.GetStoreSpecificId(IapStore::AmazonAppStore), "amazon.thing");
  // An empty override is still an override: it yields an empty id even though the switch would
  // otherwise supply the product's own.
  EXPECT_EQ(product.GetStoreSpecificId(IapStore::AppleAppStore), "");
  EXPECT_EQ(product.GetStoreSpecificId(IapStore::GooglePlay), "com.example.thing");
  // The switch is read at each lookup, so the same product object answers differently from here
  // on. It affects stores without an override, here Google Play.
  Merkan::Config()->UseProductIdForNonOverriddenStores = false;
  EXPECT_EQ(product.GetStoreSpecificId(IapStore::GooglePlay), "") << "nothing is sold where no id is given";
  EXPECT_EQ(product.GetStoreSpecificId(IapStore::AmazonAppStore), "amazon.thing");
}

TEST_F(PurchasingTest, TheGrantGivesTheItemAndRewardsAndKeepsGiveAndForgetForThePlayersOwnPurchase) {
  // The two flags say whether the player asked and whether this is a renewal. A first purchase
  // gives the product's own item, 5 hints and the 100 give-and-forget points.
  Merkan::AddPurchasedItemsToPellory(Info("lasting"), true, false);
  EXPECT_EQ(Owned("lasting"), 1);
  EXPECT_EQ(Owned("it-hint"), 5);
  EXPECT_EQ(Owned("it-zennetpoint"), 100);

  // Delivered without the player asking (a restore, an unfinished purchase): plain rewards only, with a warning.
  Merkan::AddPurchasedItemsToPellory(Info("pack"), false, false);
  EXPECT_EQ(Owned("pack"), 1);
  EXPECT_EQ(Owned("it-skip"), 2);
  // The pack's one hint is give-and-forget and is withheld here, so the count stays at the 5 from
  // the first grant instead of rising to 6.
  EXPECT_EQ(Owned("it-hint"), 5);
  EXPECT_EQ(LinesWith("because it's a give and forget reward and this is not a user action").size(), 1u);

  // A renewal grants nothing at all.
  Merkan::AddPurchasedItemsToPellory(Info("member"), true, true);
  EXPECT_EQ(Owned("member"), 0);
  EXPECT_EQ(Owned("it-noads"), 0);
}

TEST_F(PurchasingTest, AnOwnedProductDeliveredAgainTopsPlainRewardsUpToWhatAllOwnedProductsGive) {
  // Owning the product's item beforehand is what turns the grant below into a repeated delivery.
  // The second product is owned too, so that its hints count towards the total.
  Pellory::AddItem("lasting", 1);
  Pellory::AddItem("other.lasting", 1);
  struct Case {
    int hintsOwned;
    int hintsAfter;
  };
  // The target is 5 + 2 = 7 hints. An owner of 2 is raised to 7, one with 7 gets nothing, and one
  // with 9 keeps the surplus: the top-up does not take anything away.
  for (const Case& c : {Case{2, 7}, Case{7, 7}, Case{9, 9}}) {
    SCOPED_TRACE(c.hintsOwned);
    Pellory::SetOwnedQuantity("it-hint", c.hintsOwned);
    // Points start at zero in each round, so a wrongly repeated give-and-forget reward would show
    // as 100.
    Pellory::SetOwnedQuantity("it-zennetpoint", 0);
    Merkan::AddPurchasedItemsToPellory(Info("lasting"), true, false);
    EXPECT_EQ(Owned("it-hint"), c.hintsAfter) << "5 + 2 configured over the two owned products";
    EXPECT_EQ(Owned("lasting"), 1) << "the product's own item is not added again";
    EXPECT_EQ(Owned("it-zennetpoint"), 0) << "give-and-forget rewards are never topped up";
  }
}

TEST_F(PurchasingTest, AProductWithoutAnInventoryItemStillGivesItsRewardsAndAnAbsentProductGivesNothing) {
  // The item list has no entry named "unstocked". The missing item is logged and the rewards are
  // given all the same.
  Merkan::AddPurchasedItemsToPellory(Info("unstocked"), true, false);
  EXPECT_EQ(Owned("it-skip"), 1);
  EXPECT_FALSE(LinesWith("unstocked has null IapItem").empty());

  Merkan::AddPurchasedItemsToPellory(PurchaseInfo{}, true, false);
  EXPECT_FALSE(LinesWith("names no product of the catalogue").empty());
  // The count is still the 1 from the grant above; a purchase without a product must not repeat or
  // invent rewards.
  EXPECT_EQ(Owned("it-skip"), 1);
}

TEST_F(PurchasingTest, TheAnalyticsLineSaysAReceiptCameButNeverShowsIt) {
  Merkan::Instance();  // the logger follows the configuration's flags
  PurchaseInfo info = Info("pack", "GPA.secret-purchase-token");
  // The empty and the blank tag are filtered out, so the line lists "shop" alone. The line break
  // in the check below proves that nothing follows it.
  info.purchaseTags = std::vector<std::string>{"", " ", "shop"};
  Merkan::SendInAppPurchaseAnalytics(info, false, false);
  const auto found = LinesWith("Purchase analytics:");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("Receipt: "), std::string::npos);
  // The receipt is a purchase token, so the log may show the field but not its content.
  EXPECT_EQ(found[0].find("secret-purchase-token"), std::string::npos);
  EXPECT_NE(found[0].find("Purchase Tags: shop\n"), std::string::npos);
  EXPECT_NE(found[0].find("Purchased Product: pack"), std::string::npos);

  Merkan::SendInAppPurchaseAnalytics(Info("pack"), false, false);
  EXPECT_NE(LinesWith("Purchase analytics:").back().find("Purchase Tags: N/A"), std::string::npos);
}

// --- the store back end -------------------------------------------------------------------------------------------

/// A purchasing library that records what the back end asks; the test gives the answers.
class HandLibrary final : public sdk::PurchasingLibrary {
 public:
  sdk::StoreKind ConfiguredStore() const override { return kind; }
  // The listener is not kept: the tests call the service's own methods to play the store's
  // answers.
  void Initialize(sdk::StoreListener&, const std::vector<sdk::ProductDefinition>& products) override {
    definitions = products;
  }
  std::optional<sdk::StoreProduct> Product(const std::string&) const override { return std::nullopt; }
  void InitiatePurchase(const std::string& id) override { purchases.push_back(id); }
  // Completions are stored, not called, so a test can place deliveries between the restore request
  // and its end.
  void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
    restores.push_back(std::move(done));
  }
  // The service reads this code to tell failures apart: a non-zero code ends a request at once,
  // while 0 makes it wait for a late delivery.
  int LastStoreErrorCode() const override { return errorCode; }
  std::string StoreErrorName(int code) const override { return code == 0 ? "Unknown" : "Declined"; }

  std::vector<sdk::ProductDefinition> definitions;
  std::vector<std::string> purchases;
  std::vector<std::function<void(bool, const std::string&)>> restores;
  int errorCode = 3;
  sdk::StoreKind kind = sdk::StoreKind::GooglePlay;
};

class StoreServiceTest : public PurchasingTest {
 protected:
  // All five events write into one list, so the tests can check their order across kinds as well
  // as their content.
  StoreServiceTest() {
    sdk::SetStore(&library);
    service.BusyStateChanged().Add([this](bool busy) { events.push_back(busy ? "busy" : "idle"); });
    service.Purchased().Add([this](const PurchaseInfo& info, bool notifyUser, bool isRenewal) {
      events.push_back("purchased " + (info.purchasedProduct ? info.purchasedProduct->Id() : std::string("-")) +
                       (notifyUser ? " user" : " store") + (isRenewal ? " renewal" : ""));
      // The marker keeps a purchase without tags apart from one with an empty tag list, which
      // would be recorded as an empty vector.
      tags.push_back(info.purchaseTags.value_or(std::vector<std::string>{"<none>"}));
    });
    service.Failed().Add([this](const IapProduct* product, PurchaseFailReason reason, bool notifyUser) {
      events.push_back("failed " + (product ? product->Id() : std::string("-")) + " " + EnumName(reason) +
                       (notifyUser ? " user" : " store"));
    });
    service.RestoreSuccess().Add([this] { events.push_back("restored"); });
    service.RestoreFailed().Add([this] { events.push_back("restore failed"); });
  }
  // The library is a member of this fixture, so the global pointer to it is withdrawn before the
  // member goes.
  ~StoreServiceTest() override { sdk::SetStore(nullptr); }

  // Builds what the store would hand over. The receipt is derived from the id and is not empty.
  static sdk::StoreProduct Delivered(const std::string& id, sdk::StoreProductType type) {
    sdk::StoreProduct product;
    product.id = id;
    product.type = type;
    product.receipt = "receipt-" + id;
    return product;
  }

  HandLibrary library;
  StoreIapService& service = StoreIapService::Instance();
  std::vector<std::string> events;
  std::vector<std::vector<std::string>> tags;
};

TEST_F(StoreServiceTest, OnlyTheRequestedProductEndsTheRequestAndCountsAsThePlayers) {
  service.RequestPurchase("lasting", {"shop"});
  EXPECT_EQ(library.purchases, std::vector<std::string>{"lasting"});

  // A renewal arrives first: the store's own, and the request goes on.
  EXPECT_EQ(service.ProcessPurchase(Delivered("member", sdk::StoreProductType::Subscription)),
            sdk::ProcessResult::Complete);
  // The delivered product is not the requested one, so the request for "lasting" stays open.
  EXPECT_TRUE(service.IsBusy());
  service.RequestPurchase("pack", {});
  EXPECT_EQ(library.purchases.size(), 1u) << "a second request while one is in flight is dropped";

  service.ProcessPurchase(Delivered("lasting", sdk::StoreProductType::NonConsumable));
  EXPECT_FALSE(service.IsBusy());
  // The delivery for the subscription is marked as the store's own and changes no busy state. For
  // the requested product, idle is raised before the purchase event.
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "purchased member store", "idle", "purchased lasting user"}));
  EXPECT_EQ(tags.back(), std::vector<std::string>{"shop"});

  // The subscription was listed by its first delivery; the next one is a renewal.
  service.ProcessPurchase(Delivered("member", sdk::StoreProductType::Subscription));
  EXPECT_EQ(events.back(), "purchased member store renewal");
  EXPECT_EQ(tags.back(), std::vector<std::string>{"shop"}) << "the tags of the last request stay";
}

TEST_F(StoreServiceTest, TheStoreIsTheLibrarysAndAnUnspecifiedOneIsRefusedByName) {
  EXPECT_EQ(service.Store(), IapStore::GooglePlay);
  // The kind is changed on the running service: Store() asks the library on each call and keeps no
  // earlier answer.
  library.kind = sdk::StoreKind::Fake;
  EXPECT_EQ(service.Store(), IapStore::Mock);
  library.kind = sdk::StoreKind::NotSpecified;
  // The exception is caught by hand because the message is checked as well as its type.
  try {
    (void)service.Store();
    ADD_FAILURE() << "no store kind was refused";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Store NotSpecified is not supported!");
  }
}

TEST_F(StoreServiceTest, ARestoreAnswersOnceAndItsDeliveriesCarryNoTags) {
  // A finished purchase with tags comes first, so the service still holds "shop" when the restore
  // begins. The restored delivery must not pick it up.
  service.RequestPurchase("pack", {"shop"});
  service.ProcessPurchase(Delivered("pack", sdk::StoreProductType::Consumable));
  events.clear();

  service.RequestRestore();
  ASSERT_EQ(library.restores.size(), 1u) << "one restore call, so one completion";
  service.ProcessPurchase(Delivered("lasting", sdk::StoreProductType::NonConsumable));
  library.restores[0](true, "");
  // Here the result is raised before idle, the reverse of a purchase, where idle comes first. The
  // restored product counts as the store's, not the player's.
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "purchased lasting store", "restored", "idle"}));
  EXPECT_EQ(tags.back(), std::vector<std::string>{"<none>"});

  events.clear();
  service.RequestRestore();
  library.restores[1](false, "no account");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "restore failed", "idle"}));
  EXPECT_FALSE(LinesWith("Restore failed: no account").empty());
}

TEST_F(StoreServiceTest, AFailureWithAStoreCodeEndsTheRequestAtOnce) {
  library.errorCode = 3;
  service.RequestPurchase("pack", {});
  service.OnPurchaseFailed(Delivered("pack", sdk::StoreProductType::Consumable),
                           sdk::StoreFailureReason::PaymentDeclined);
  // No frames run between the failure and this check, so the non-zero code has ended the request
  // without any wait.
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "failed pack PaymentDeclined user"}));
  EXPECT_FALSE(service.IsBusy());
}

TEST_F(StoreServiceTest, AFailureWithoutACodeWaitsFiveSecondsForTheDelivery) {
  library.errorCode = 0;
  service.RequestPurchase("pack", {});
  service.OnPurchaseFailed(Delivered("pack", sdk::StoreProductType::Consumable), sdk::StoreFailureReason::Unknown);
  Frames(30);  // 3 s
  // The delivery comes 3 s after the failure, inside the five-second wait, and settles the request
  // as a success.
  service.ProcessPurchase(Delivered("pack", sdk::StoreProductType::Consumable));
  // Four more seconds bring the total to 7 s, past the end of the wait, so a failure still pending
  // would have been raised by now.
  Frames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "purchased pack user"})) << "paid after all: no failure";

  events.clear();
  service.RequestPurchase("pack", {});
  service.OnPurchaseFailed(Delivered("pack", sdk::StoreProductType::Consumable), sdk::StoreFailureReason::Unknown);
  // At 4.5 s nothing has been decided and the request is still busy. Ten more frames reach 5.5 s,
  // and the failure is raised.
  Frames(45);
  EXPECT_EQ(events, std::vector<std::string>{"busy"});
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "failed pack Unknown user"}));
  service.RequestPurchase("pack", {});
  // The three calls are the two earlier requests and this one; a service still busy would have
  // dropped it and left two.
  EXPECT_EQ(library.purchases.size(), 3u) << "the next request is taken up";
}

TEST_F(StoreServiceTest, ARequestNamingNoProductFailsAsUnavailableAndEndsAtOnce) {
  // The library is not asked at all, and the failure names no product, which the event list shows
  // as "-".
  service.RequestPurchase("", {});
  EXPECT_TRUE(library.purchases.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "failed - ProductUnavailable user"}));
  EXPECT_FALSE(service.IsBusy());
}

TEST_F(StoreServiceTest, WhatADeliveryGrantsIsSavedBeforeTheStoreIsToldItIsFinished) {
  std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
  // The reset follows the writing of the settings file, so the next read of the settings finds it.
  sdk::Settings::Reset();
  // Offline, the profile starts from what is saved without waiting for the cloud.
  InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
  ProfileManager& profile = *ProfileManager::Instance();
  profile.Initialize();
  for (int i = 0; i < 100 && !profile.IsReady(); ++i) Frames(1);
  ASSERT_TRUE(profile.IsReady());
  Frames(2);
  Merkan::RegisterService(service);
  Merkan::AddPurchased(PurchaseSuccessDelegate([](const PurchaseInfo&, bool, bool) {}));
  // The starting number of skips is read from the profile, not assumed; the pack's reward adds 2
  // to it.
  const int skips = profile.Get<std::int32_t>("Skip");

  service.RequestPurchase("pack", {});
  EXPECT_EQ(service.ProcessPurchase(Delivered("pack", sdk::StoreProductType::Consumable)),
            sdk::ProcessResult::Complete);
  // No frame has run: the profile on disk already holds the skips.
  Preferences onDisk(data());
  const auto saved = onDisk.GetText("PlayerPrefSavedUser");
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\"Skip\":" + std::to_string(skips + 2)), std::string::npos) << *saved;
  // The answer set above is process-wide, so it is taken away again.
  InternetConnectionManager::SetPlatformReachability({});
}

TEST_F(StoreServiceTest, TheDebugPageNamesTheStoreAndListsEveryProductWithAButtonToBuyIt) {
  Merkan::RegisterService(service);
  const DebugPage& page = MerkanDebugger::Instance().BuildPage();
  std::vector<std::string> labels;
  // Buttons get a suffix because a product's row and its buy button carry the same label and could
  // not be told apart otherwise.
  for (const DebugRow& row : page.rows()) labels.push_back(row.label + (row.IsButton() ? " [button]" : ""));
  const auto at = [&](const std::string& label) { return std::find(labels.begin(), labels.end(), label); };
  ASSERT_NE(at("StoreIapService"), labels.end());
  // Both labels are found by position, so the comparison checks their order on the page. A missing
  // restore button would give the end position and still pass this line.
  EXPECT_LT(at("StoreIapService"), at("TryRestore [button]")) << "the service row, then restore";
  for (const auto& product : Merkan::Config()->Products()) {
    EXPECT_NE(at(product.Id()), labels.end()) << product.Id();
    EXPECT_NE(at(product.Id() + " [button]"), labels.end()) << product.Id();
  }
  EXPECT_EQ(labels.back(), "RefreshOptionalContainer [button]");
}

// --- the simulated back end ---------------------------------------------------------------------------------------

TEST(SimulatedStoreTest, PlainModesWaitASecondAndDelayedOnesTheirDelayButNoLess) {
  EXPECT_EQ(SimulationPurchasingService::WaitOf(SimulationMode::Ok, 3), 1);
  EXPECT_EQ(SimulationPurchasingService::WaitOf(SimulationMode::Fail, 3), 1);
  // One second is the lower limit: a configured delay of 0.2 s is raised to 1, while the 3 s of
  // the next line are used as they are.
  EXPECT_EQ(SimulationPurchasingService::WaitOf(SimulationMode::OkDelayed, 0.2f), 1);
  EXPECT_EQ(SimulationPurchasingService::WaitOf(SimulationMode::FailDelayed, 3), 3);
}

TEST_F(PurchasingTest, TheSimulatedStoreAnswersWithTheConfiguredOutcomesAsThePlayersOwn) {
  // The reference goes to the live configuration, so changing the purchase mode later in the test
  // affects the next request.
  MerkanConfig& config = *Merkan::Config();
  config.simulationConfig.initMode = SimulationMode::Ok;
  config.simulationConfig.purchaseMode = SimulationMode::Fail;
  config.simulationConfig.failReason = PurchaseFailReason::PaymentDeclined;
  config.simulationConfig.restoreMode = SimulationMode::FailDelayed;
  config.simulationConfig.operationDelay = 3;
  SimulationPurchasingService& simulated = SimulationPurchasingService::Instance();
  std::vector<std::string> events;
  simulated.BusyStateChanged().Add([&](bool busy) { events.push_back(busy ? "busy" : "idle"); });
  simulated.Purchased().Add([&](const PurchaseInfo& info, bool notifyUser, bool isRenewal) {
    // A receipt would be added to the entry, so the last check also shows that the simulated
    // purchase carries none.
    events.push_back("purchased " + info.purchasedProduct->Id() + (notifyUser ? " user" : "") +
                     (isRenewal ? " renewal" : "") + (info.receipt.empty() ? "" : " receipt"));
  });
  simulated.Failed().Add([&](const IapProduct* product, PurchaseFailReason reason, bool notifyUser) {
    events.push_back("failed " + product->Id() + " " + EnumName(reason) + (notifyUser ? " user" : ""));
  });
  simulated.RestoreFailed().Add([&] { events.push_back("restore failed"); });

  simulated.Initialize();
  // 0.9 s are just short of the one-second wait, and two more frames take it to 1.1 s.
  Frames(9);
  EXPECT_FALSE(simulated.IsReady());
  Frames(2);
  EXPECT_TRUE(simulated.IsReady());

  simulated.RequestPurchase("pack", {"shop"});
  simulated.RequestRestore();
  Frames(11);
  // The purchase and the restore run side by side and each raises busy. After 1.1 s the plain
  // failure has answered; the delayed restore has not.
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "busy", "idle", "failed pack PaymentDeclined user"}));
  // 31 frames since the request are 3.1 s, just past the configured delay of 3 s.
  Frames(20);
  EXPECT_EQ(events.back(), "restore failed") << "the delayed restore waits its 3 s";

  events.clear();
  config.simulationConfig.purchaseMode = SimulationMode::Ok;
  simulated.RequestPurchase("member", {});
  Frames(11);
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "purchased member user"}));
}

// --- the local test store's ledger --------------------------------------------------------------------------------

/// Stands for the game: answers every delivery with `answer`.
class Listener final : public sdk::StoreListener {
 public:
  explicit Listener(sdk::ProcessResult a) : answer(a) {}
  void OnInitialized(const std::vector<sdk::StoreProduct>&) override { initialized = true; }
  void OnInitializeFailed(sdk::StoreInitializationFailure, const std::optional<std::string>&) override {}
  sdk::ProcessResult ProcessPurchase(const sdk::StoreProduct& product) override {
    delivered.push_back(product.id);
    // Checked for each delivery in the ledger tests, repeated and restored ones included.
    EXPECT_FALSE(product.receipt.empty());
    return answer;
  }
  void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::StoreFailureReason) override {
    failed.push_back(product.id);
  }
  void OnPurchaseDeferred(const sdk::StoreProduct& product) override { deferred.push_back(product.id); }

  // Complete tells the store that the goods were handed out. Pending leaves the payment open, to
  // be delivered again at the next start.
  sdk::ProcessResult answer;
  bool initialized = false;
  std::vector<std::string> delivered, failed, deferred;
};

class TestStoreLedgerTest : public PurchasingTest {
 protected:
  TestStoreLedgerTest() {
    // The catalogue is given to the store as a settings answer; its three ids are the ones Start
    // registers.
    sdk::Settings::SetAnswer("store", "catalogue",
                             R"({"pack": {"price": 1.99}, "lasting": {"price": 4.99}, "member": {"price": 2.99}})");
  }

  /// A start of the game on the data folder: the store reads its ledger and answers `listener`.
  void Start(Listener& listener) {
    // Attaching to the same folder again is how a test restarts the game: the store object is the
    // same, but the ledger is read anew.
    store.Attach(nullptr, data());
    store.Initialize(listener, {{"pack", sdk::StoreProductType::Consumable, {}},
                                {"lasting", sdk::StoreProductType::NonConsumable, {}},
                                {"member", sdk::StoreProductType::Subscription, {}}});
    Pump();
  }
  // Runs frames and queued work in turn. Work queued in one round can run in the next, so an
  // answer that takes several steps arrives within one call.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      sdk::Later::Pump();
    }
  }

  sdk::local::TestStore& store = sdk::local::TestStore::Instance();
};

TEST_F(TestStoreLedgerTest, APaymentTheGameNeverFinishedIsDeliveredAgainAtTheNextStart) {
  sdk::Settings::SetAnswer("store", "outcome", "buy");
  Listener killed(sdk::ProcessResult::Pending);  // the game dies before it answers
  Start(killed);
  store.InitiatePurchase("pack");
  Pump();
  EXPECT_EQ(killed.delivered, std::vector<std::string>{"pack"});

  Listener next(sdk::ProcessResult::Complete);
  Start(next);
  EXPECT_TRUE(next.initialized);
  // The payment comes back without a new purchase: it was left Pending in the ledger at the first
  // start. This listener completes it.
  EXPECT_EQ(next.delivered, std::vector<std::string>{"pack"});

  Listener after(sdk::ProcessResult::Complete);
  Start(after);
  EXPECT_TRUE(after.delivered.empty()) << "finished once, delivered once";
}

// The ledger is the store's only memory of what was paid: a write the disk refuses or cuts short must leave the last
// whole ledger, and a payment it cannot record is not taken.
TEST_F(TestStoreLedgerTest, ARefusedLedgerWriteKeepsWhatWasOwnedAndTakesNoPayment) {
  sdk::Settings::SetAnswer("store", "outcome", "buy");
  Listener first(sdk::ProcessResult::Complete);
  Start(first);
  store.InitiatePurchase("lasting");
  Pump();
  // This purchase is recorded before any fault is planned. It is the entry that must survive both
  // rounds.
  ASSERT_EQ(first.delivered, std::vector<std::string>{"lasting"});
  for (const WriteFault fault : {WriteFault::Error, WriteFault::Short}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Counts from the writes made so far, so the fault strikes the next one. A write added between
    // here and the purchase would use it up before the payment is recorded.
    WriteFaults::Plan(WriteFaults::Count() + 1, fault);
    Listener game(sdk::ProcessResult::Complete);
    Start(game);
    store.InitiatePurchase("pack");
    Pump();
    EXPECT_TRUE(game.delivered.empty()) << "a payment the ledger cannot keep is not delivered";
    EXPECT_EQ(game.failed, std::vector<std::string>{"pack"});

    // A new start reads the ledger back from disk. An empty delivery list shows that the refused
    // payment was not half recorded.
    Listener next(sdk::ProcessResult::Complete);
    Start(next);
    EXPECT_EQ(store.owned().count("lasting"), 1u) << "the ledger before the refused write is whole";
    EXPECT_TRUE(next.delivered.empty());
  }
  // The plan is process-wide; clearing it keeps a fault from striking a later test.
  WriteFaults::Plan(0, WriteFault::None);
}

TEST_F(TestStoreLedgerTest, RestoreBringsBackOwnedProductsButNotSpentOnes) {
  sdk::Settings::SetAnswer("store", "outcome", "buy");
  Listener first(sdk::ProcessResult::Complete);
  Start(first);
  for (const char* id : {"pack", "lasting", "member"}) {
    // Each purchase is pumped to its end before the next begins, which fixes the order of the
    // deliveries checked below.
    store.InitiatePurchase(id);
    Pump();
  }
  EXPECT_EQ(first.delivered, (std::vector<std::string>{"pack", "lasting", "member"}));

  // The device is wiped: the game knows nothing, the store's ledger still does.
  Listener wiped(sdk::ProcessResult::Complete);
  Start(wiped);
  // Starts false and takes the reported result, so it turns true if the restore both ends and
  // reports success.
  bool done = false;
  store.RestoreTransactions([&](bool success, const std::string&) { done = success; });
  Pump();
  EXPECT_TRUE(done);
  // The pack is a consumable that was completed, so it is spent and stays out; the lasting product
  // and the subscription come back in the order they were bought.
  EXPECT_EQ(wiped.delivered, (std::vector<std::string>{"lasting", "member"}));
}

TEST_F(TestStoreLedgerTest, CancelDeclineAndDeferralEachEndTheirOwnWay) {
  Listener game(sdk::ProcessResult::Complete);
  Start(game);
  for (const char* outcome : {"cancel", "decline", "unavailable"}) {
    sdk::Settings::SetAnswer("store", "outcome", outcome);
    store.InitiatePurchase("pack");
    Pump();
  }
  // All three outcomes reach the game as a failed purchase; the listener keeps the product and not
  // the reason.
  EXPECT_EQ(game.failed, (std::vector<std::string>{"pack", "pack", "pack"}));
  EXPECT_TRUE(game.delivered.empty());

  sdk::Settings::SetAnswer("store", "outcome", "pending");
  store.InitiatePurchase("lasting");
  Pump();
  // A deferred payment is neither a failure nor a delivery yet, so the game must not hand out
  // anything at this point.
  EXPECT_EQ(game.deferred, std::vector<std::string>{"lasting"});
  EXPECT_TRUE(game.delivered.empty());
  // Each Pump runs 4 frames, so 40 of them make 160 frames, or 16 s, well beyond the wait.
  for (int i = 0; i < 40; ++i) Pump();  // the payment clears a few seconds later
  EXPECT_EQ(game.delivered, std::vector<std::string>{"lasting"});
}

}  // namespace
}  // namespace tessarel::testing
