// The game's purchase manager over a started profile and a back end the test drives by hand.
#include "commerce/iap_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game/game_manager.h"
#include "commerce/hand_driven_store.h"
#include "commerce/purchasing/merkan.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

// Walks each type through product id, offer and back. Ids are unique to a type, but offers are
// not: OstrelsChoice and OstrelsChoiceNC have different ids and both give
// OfferType::OstrelsChoice.
TEST(PurchaseTypeTest, ProductsAndOffersConvertAsTheCatalogueNamesThem) {
  struct Case {
    PurchaseType type;
    const char* id;
    OfferType offer;
  };
  for (const Case& c : {
           Case{PurchaseType::ZennetPoints500, "com.tessarelpuzzle.500zennetpoints", OfferType::Zennets500},
           Case{PurchaseType::OstrelsChoice, "com.tessarelpuzzle.ostrelschoice", OfferType::OstrelsChoice},
           Case{PurchaseType::UltimoPack, "com.tessarelpuzzle.ultimopack", OfferType::None},
           Case{PurchaseType::RemoveAds, "com.tessarelpuzzle.removeads", OfferType::RemoveAds},
           Case{PurchaseType::Weekly, "com.tessarelpuzzle.diamondmembership", OfferType::None},
           Case{PurchaseType::OstrelsChoiceNC, "com.tessarelpuzzle.ostrelschoice2", OfferType::OstrelsChoice},
           Case{PurchaseType::UltimoPackNC, "com.tessarelpuzzle.ultimopack2", OfferType::None},
           Case{PurchaseType::RemoveAdsOffer, "com.tessarelpuzzle.removeadsdiscount", OfferType::None},
           Case{PurchaseType::ZennetPoints500Offer, "", OfferType::None},
           Case{PurchaseType::OstrelsChoiceOffer, "", OfferType::None},
           Case{PurchaseType::None, "", OfferType::None},
       }) {
    SCOPED_TRACE(EnumName(c.type));
    EXPECT_EQ(IapManager::GetProductId(c.type), c.id);
    EXPECT_EQ(PurchaseTypeExtensions::ToProductId(c.type), c.id);
    EXPECT_EQ(PurchaseTypeExtensions::ToOffer(c.type), c.offer);
    // The way back from id to type only works for rows that have an id; the others are expected to
    // read as None.
    EXPECT_EQ(IapManager::GetPurchaseType(c.id), std::string(c.id).empty() ? PurchaseType::None : c.type);
  }
  EXPECT_EQ(IapManager::GetPurchaseType("com.tessarelpuzzle.RemoveAds"), PurchaseType::None) << "ids match exactly";

  struct OfferCase {
    OfferType offer;
    PurchaseType purchase;
  };
  // ToPurchase is not the reverse of ToOffer. PurchaseType::RemoveAds gives OfferType::RemoveAds,
  // but that offer leads to RemoveAdsOffer, the discounted product; only RemoveAdsNoDiscount leads
  // back to PurchaseType::RemoveAds.
  for (const OfferCase& c : {OfferCase{OfferType::None, PurchaseType::None},
                             OfferCase{OfferType::Zennets500, PurchaseType::ZennetPoints500Offer},
                             OfferCase{OfferType::OstrelsChoice, PurchaseType::OstrelsChoiceOffer},
                             OfferCase{OfferType::RemoveAds, PurchaseType::RemoveAdsOffer},
                             OfferCase{OfferType::RemoveAdsNoDiscount, PurchaseType::RemoveAds},
                             OfferCase{OfferType::Zennets500NoDiscount, PurchaseType::ZennetPoints500},
                             OfferCase{OfferType::OstrelsChoiceNoDiscount, PurchaseType::OstrelsChoice}})
    EXPECT_EQ(PurchaseTypeExtensions::ToPurchase(c.offer), c.purchase) << EnumName(c.offer);
}

TEST(PurchaseTypeTest, TheRewardDateReadsBackAndRefusesOtherText) {
  // Single-digit fields show the padding: month 3, day 5 and second 9 must come out as 03, 05 and
  // 09.
  const DateTime date = *DateTime::FromCivil({2026, 3, 5, 14, 7, 9}, DateTimeKind::Local);
  EXPECT_EQ(IapManager::FormatRewardTime(date), "2026-03-05 14:07:09");
  ASSERT_TRUE(IapManager::ParseRewardTime("2026-03-05 14:07:09").has_value());
  EXPECT_EQ(IapManager::ParseRewardTime("2026-03-05 14:07:09")->Civil().day, 5);
  // The last two texts are nearly right. Month 13 shows that ranges are checked, and the trailing
  // word shows that the whole text has to match, not just its beginning.
  for (const char* bad : {"", "yesterday", "2026-13-05 14:07:09", "2026-03-05 14:07:09 extra"})
    EXPECT_FALSE(IapManager::ParseRewardTime(bad).has_value()) << bad;
}

class IapManagerTest : public DeviceTest {
 protected:
  // The order matters here: the settings and config files are written and the network is set to
  // unreachable before the inventory and the profile start, and the store is registered before the
  // purchase manager is initialised. Each test therefore begins offline.
  IapManagerTest() {
    sdk::Settings::Reset();
    std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
    WriteConfig("PelloryConfig", ShippedConfig("PelloryConfig"));
    WriteConfig("MerkanConfig", ShippedConfig("MerkanConfig"));
    InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
    Pellory::Instance().Initialize();
    Profile().Initialize();
    // The profile becomes ready over several frames. The limit of 100 keeps a load that never
    // finishes from hanging the test run.
    for (int i = 0; i < 100 && !Profile().IsReady(); ++i) Frames(1);
    Merkan::RegisterService(Store());
    manager = IapManager::Instance();
    manager->Initialize(nullptr);
  }
  // The reachability hook is static and would otherwise carry over into the next test, so it is
  // emptied here.
  ~IapManagerTest() override { InternetConnectionManager::SetPlatformReachability({}); }

  void GoOnline() {
    InternetConnectionManager::SetPlatformReachability(
        [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    InternetConnectionManager::Inject();  // the poll reads the new state at once, or at its next round
    // Thirty frames leave room for the case where the change is only picked up at the next round
    // of the poll.
    Frames(30);
  }
  static bool IsOnline() {
    return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable;
  }
  ProfileManager& Profile() { return *ProfileManager::Instance(); }
  int Coins() { return Profile().Get<std::int32_t>("Coin"); }
  const IapProduct* Product(std::string_view id) { return Store().GetProduct(std::string(id)); }
  // Raises the store's purchased event directly, without a request before it, so a test can look
  // at the state both right after the event and some frames later.
  void Deliver(std::string_view id, bool notifyUser = true) {
    PurchaseInfo info;
    info.purchasedProduct = Product(id);
    Store().purchased.Raise(info, notifyUser, false);
  }

  IapManager* manager = nullptr;
};

// Follows one delivery through its two stages. The item is in the inventory as soon as Deliver
// returns, while the purchase event is heard only after more frames have run.
TEST_F(IapManagerTest, ADeliveryIsGrantedFirstAndRelayedATenthOfASecondLater) {
  std::vector<std::string> seen;
  bool noAdsSeen = false;
  IapManager::OnNoAdsStateChanged().Add([&](bool active) { noAdsSeen = active; });
  IapManager::OnPurchaseEvent().Add([&](const PurchaseInfo& info) {
    seen.push_back(info.purchasedProduct->Id());
    EXPECT_TRUE(Pellory::HasItem("it-noads")) << "the grant comes before the game hears of the purchase";
  });

  Deliver(IapItems::RemoveAdsIdentifier);
  EXPECT_TRUE(Pellory::HasItem("it-noads"));
  // Nothing has been relayed yet, because no frame has run since the delivery.
  EXPECT_TRUE(seen.empty());
  Frames(2);
  EXPECT_EQ(seen, std::vector<std::string>{std::string(IapItems::RemoveAdsIdentifier)});
  EXPECT_TRUE(noAdsSeen);
  EXPECT_TRUE(IapManager::IsNoAdsActive());
  // These events are static and the handlers capture local variables by reference, so they must be
  // removed before the test returns.
  IapManager::OnNoAdsStateChanged().Clear();
  IapManager::OnPurchaseEvent().Clear();
}

TEST_F(IapManagerTest, BuyingTheMembershipMarksItBoughtAndPaysNothingThatDay) {
  // The balance is noted before the delivery, so a daily reward paid by mistake during the two
  // frames would show up as a difference.
  const int coins = Coins();
  EXPECT_FALSE(IapManager::IsSubscriptionEverBought());
  Deliver(IapItems::WeeklyIdentifier);
  Frames(2);
  EXPECT_TRUE(IapManager::IsSubscriptionActive());
  EXPECT_TRUE(IapManager::IsSubscriptionEverBought());
  EXPECT_EQ(Coins(), coins) << "the delivery stamps today before the daily check";
  // The stored date is what makes the daily check treat today as already paid.
  EXPECT_TRUE(preferences->GetText(IapManager::PlayerPrefKeyLastSubscriptionRewardTime).has_value());
}

// The reward is 100 coins for each day since the stored date, for one to seven days: 3 days pay
// 300 and 7 pay 700. Beyond a week it drops back to a single 100, the same as with no date at all.
// A date of today or later pays nothing.
TEST_F(IapManagerTest, TheMembershipPaysAHundredCoinsForEachDayUpToAWeek) {
  struct Case {
    const char* name;
    std::optional<int> daysAgo;  // nothing: no date stored
    int paid;
  };
  // The membership is put straight into the inventory instead of being delivered, so no reward
  // date is stamped along the way.
  Pellory::AddItem(IapItems::WeeklyIdentifier, 1);
  for (const Case& c : {Case{"never paid", std::nullopt, 100}, Case{"3 days", 3, 300}, Case{"7 days", 7, 700},
                        Case{"8 days", 8, 100}, Case{"today", 0, 0}, Case{"tomorrow", -1, 0}}) {
    SCOPED_TRACE(c.name);
    if (c.daysAgo) {
      // The sign is turned round here: daysAgo 3 gives a date three days back, and -1 gives
      // tomorrow.
      const DateTime then = *GameManager::Now().Add(TimeSpan{-*c.daysAgo * DateTime::kTicksPerDay});
      preferences->SetText(IapManager::PlayerPrefKeyLastSubscriptionRewardTime, IapManager::FormatRewardTime(then));
    } else {
      // The previous row left a date behind, so having none means deleting it.
      preferences->Delete(IapManager::PlayerPrefKeyLastSubscriptionRewardTime);
    }
    const int before = Coins();
    IapManager::CheckToAddSubscriptionDailyReward();
    EXPECT_EQ(Coins() - before, c.paid);
    // The first check must also move the stored date on. If it did not, the 3 day row would pay
    // another 300 here.
    const int after = Coins();
    IapManager::CheckToAddSubscriptionDailyReward();
    EXPECT_EQ(Coins(), after) << "a second check the same day pays nothing";
  }
  preferences->SetText(IapManager::PlayerPrefKeyLastSubscriptionRewardTime, "not a date");
  const int before = Coins();
  IapManager::CheckToAddSubscriptionDailyReward();
  EXPECT_EQ(Coins() - before, 100) << "an unreadable date counts as long ago";

  Pellory::RemoveItem(IapItems::WeeklyIdentifier, 1);
  // With the date gone, a member would be paid 100, as in the first row. The unchanged balance
  // therefore comes from the missing membership and not from a date of today.
  preferences->Delete(IapManager::PlayerPrefKeyLastSubscriptionRewardTime);
  const int nonSubscriber = Coins();
  IapManager::CheckToAddSubscriptionDailyReward();
  EXPECT_EQ(Coins(), nonSubscriber);
}

// The fixture is offline and no prices have been fetched, so the texts come from the remote
// config.
TEST_F(IapManagerTest, PricesAreTheRemoteTextsUntilTheStoreCanAnswer) {
  EXPECT_EQ(manager->GetPriceInfo(PurchaseType::RemoveAds), "$4.99");
  EXPECT_EQ(manager->GetPriceInfo(PurchaseType::Weekly), "$4.99");
  EXPECT_EQ(manager->GetPriceInfo(PurchaseType::RemoveAdsOffer), "$2.49");
  EXPECT_EQ(manager->GetPriceInfo(PurchaseType::ZennetPoints500Offer), "$2.99");
  EXPECT_FALSE(manager->IsPricesFetched);
  // The longer texts are built from the shorter ones: the price $4.99 becomes "$4.99 / Week", and
  // that whole text is then placed in the trial line and the disclaimer.
  EXPECT_EQ(manager->WeeklyPriceText(), "$4.99 / Week");
  EXPECT_EQ(manager->GetFormattedFreeWeeklyPriceText(3), "Try 3 days free, then $4.99 / Week weekly");
  EXPECT_NE(manager->GetWeeklyDisclaimerText().find("renews for $4.99 / Week. Payment is charged to Google Play Store"),
            std::string::npos);
}

// Goes through three refusals in the order a request meets them: no connection, a product that is
// not available, and a module that has not started. All return false, but only the last two raise
// the failure event.
TEST_F(IapManagerTest, RequestsThatCannotGoToTheStoreFailWithoutAProduct) {
  std::vector<std::pair<const IapProduct*, PurchaseFailReason>> failures;
  IapManager::OnPurchaseFailEvent().Add(
      [&](const IapProduct* product, PurchaseFailReason reason) { failures.emplace_back(product, reason); });

  EXPECT_FALSE(manager->TryPurchase(PurchaseType::RemoveAds, nullptr));
  EXPECT_TRUE(failures.empty()) << "offline: only the connection error shows";

  // Once online, a request gets past the connection check and the later refusals can be reached.
  GoOnline();
  EXPECT_TRUE(IsOnline());
  EXPECT_FALSE(manager->TryPurchase(PurchaseType::ZennetPoints500Offer, nullptr));
  // An assertion rather than an expectation, because the next lines index into the list and must
  // not run when it is empty.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, nullptr);
  EXPECT_EQ(failures[0].second, PurchaseFailReason::ProductUnavailable);

  // The module has not started: it refuses the request.
  EXPECT_FALSE(manager->TryPurchase(PurchaseType::RemoveAds, nullptr, {"from_shop"}));
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[1].second, PurchaseFailReason::Unknown);
  // None of the three attempts got as far as the store.
  EXPECT_TRUE(Store().requests.empty());
  // The handler refers to the local list, so it is removed before that list goes away.
  IapManager::OnPurchaseFailEvent().Clear();
}

TEST_F(IapManagerTest, EachProductAddsItsOwnTagAfterTheCallersExceptTheMembership) {
  EXPECT_EQ(manager->DefaultTags().at(PurchaseType::RemoveAds), "remove_ads");
  // The NC product has an id of its own but is tagged with ostrels_choice, without any suffix.
  EXPECT_EQ(manager->DefaultTags().at(PurchaseType::OstrelsChoiceNC), "ostrels_choice");
  // Counted instead of read with at, which would throw for a missing key.
  EXPECT_EQ(manager->DefaultTags().count(PurchaseType::Weekly), 0u);
}

}  // namespace
}  // namespace tessarel::testing
