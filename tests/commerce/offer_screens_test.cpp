// The timed offer popup and the premium screen, built from their shipped templates over a started profile and a
// purchase back end the test drives by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commerce/async_process_popup_controller.h"
#include "commerce/conditional_iap_offer.h"
#include "commerce/hand_driven_store.h"
#include "commerce/iap_manager.h"
#include "commerce/premium_controller.h"
#include "commerce/purchasing/merkan.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

// Opens the timed offer popup and the premium screen from their templates and follows them through
// countdown, purchase and closing. The fixture brings up inventory, profile and purchase modules
// over the hand-driven store, and each test then opens a screen through Screen or Offer. Clicks
// end as requests recorded by that store, and the test answers by raising its events, with Deliver
// for a successful purchase. Time passes through Frames alone, ten frames to a second, so the
// frame counts in the tests are timings.
class OfferScreensTest : public DeviceTest {
 protected:
  OfferScreensTest() {
    sdk::Settings::Reset();
    std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
    // The shipped catalogue and item list are used because the tests look up real product
    // identifiers and check the item a purchase gives.
    WriteConfig("PelloryConfig", ShippedConfig("PelloryConfig"));
    WriteConfig("MerkanConfig", ShippedConfig("MerkanConfig"));
    // The reachability answer is installed before the connection manager is injected, so the
    // manager starts out online.
    InternetConnectionManager::SetPlatformReachability(
        [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    InternetConnectionManager::Inject();
    Pellory::Instance().Initialize();
    ProfileManager::Instance()->Initialize();
    // The profile needs frames to become ready. The loop is bounded, so a profile that does not
    // start makes the checks fail instead of hanging the run.
    for (int i = 0; i < 100 && !ProfileManager::Instance()->IsReady(); ++i) Frames(1);
    // The store is registered before IapManager and Merkan are initialised, so both start on the
    // hand-driven back end.
    Merkan::RegisterService(Store());
    IapManager::Instance()->Initialize(nullptr);
    Merkan::Instance().Initialize();
    Frames(30);
    // The store lives as long as the process, so requests recorded by an earlier test are dropped;
    // the tests count from zero.
    Store().requests.clear();
    PremiumController::ResetDesignChoice();
  }
  // The purchase event is static and would otherwise keep handlers that belong to this test's
  // screens.
  ~OfferScreensTest() override {
    InternetConnectionManager::SetPlatformReachability({});
    IapManager::OnPurchaseEvent().Clear();
  }

  // Builds the named template under a fresh Canvas and opens it. T must be the controller on the
  // template's root node, since the pointer from Get is used unchecked.
  template <class T>
  T& Screen(const std::string& name) {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, name));
    auto* controller = node.Get<T>();
    controller->Open();
    return *controller;
  }

  // The popup is opened first and told its offer afterwards. The callback is the one the tests
  // expect once, when the popup closes.
  ConditionalIapOfferController& Offer(OfferType offer, std::function<void()> callback = {}) {
    auto& screen = Screen<ConditionalIapOfferController>("screens/ConditionalIapOfferController");
    screen.Initialize(offer, std::move(callback));
    return screen;
  }

  // Reports the product as bought by the player and not as a renewal, then runs two frames for the
  // screens to react. The id must be in the catalogue, or the purchase would carry a null product.
  void Deliver(std::string_view id) {
    PurchaseInfo info;
    info.purchasedProduct = Store().GetProduct(std::string(id));
    Store().purchased.Raise(info, true, false);
    Frames(2);
  }

  // A node counts as shown when its parents are active too, so a visible child of a closed popup
  // reads as hidden.
  static bool Shown(const Node* node) { return node && node->IsActiveInHierarchy(); }
};

TEST_F(OfferScreensTest, EachOfferShowsItsOwnCardAndTheBadgeOnlyWhenDiscounted) {
  struct Case {
    OfferType offer;
    PurchaseType full;
    PurchaseType sold;
    bool discounted;
  };
  // In the NoDiscount cases the sold product is the full-price one, so there is no second price to
  // strike out and no badge to show.
  for (const Case& c :
       {Case{OfferType::Zennets500, PurchaseType::ZennetPoints500, PurchaseType::ZennetPoints500Offer, true},
        Case{OfferType::OstrelsChoice, PurchaseType::OstrelsChoice, PurchaseType::OstrelsChoiceOffer, true},
        Case{OfferType::RemoveAds, PurchaseType::RemoveAds, PurchaseType::RemoveAdsOffer, true},
        Case{OfferType::RemoveAdsNoDiscount, PurchaseType::RemoveAds, PurchaseType::RemoveAds, false},
        Case{OfferType::Zennets500NoDiscount, PurchaseType::ZennetPoints500, PurchaseType::ZennetPoints500, false},
        Case{OfferType::OstrelsChoiceNoDiscount, PurchaseType::OstrelsChoice, PurchaseType::OstrelsChoice, false}}) {
    SCOPED_TRACE(EnumName(c.offer));
    auto& screen = Offer(c.offer);
    Frames(12);  // the popup opens a second after it was asked to
    const ConditionalIapOfferView& view = *screen.View();
    ASSERT_TRUE(view.iapOffer);
    EXPECT_EQ(view.iapOffer->defaultPurchaseType, c.full);
    EXPECT_EQ(view.iapOffer->discountPurchaseType, c.sold);
    EXPECT_EQ(Shown(view.discountPanel.Get()), c.discounted);
    // The percentage is filled in for all six offers; whether the player sees it depends on the
    // panel checked above.
    EXPECT_EQ(view.discountText->text(), "50%");
    EXPECT_EQ(view.iapOffer->discountPriceText->text(), IapManager::Instance()->GetPriceInfo(c.sold));
    EXPECT_EQ(Shown(&view.iapOffer->fullPriceText->node()), c.discounted);
    screen.node().Destroy();
    Frames(1);
  }

  // The value 9 lies outside the offers tested above and must leave the view without a card and
  // log one line.
  auto& unknown = Offer(static_cast<OfferType>(9));
  Frames(12);
  EXPECT_FALSE(unknown.View()->iapOffer);
  EXPECT_EQ(LinesWith("9 is not supported").size(), 1u);
}

TEST_F(OfferScreensTest, TheCountdownRunsFromThirtyAndClosesThePopupOnceASecondAfterZero) {
  int callbacks = 0;
  auto& screen = Offer(OfferType::RemoveAds, [&] { ++callbacks; });
  const ConditionalIapOfferView& view = *screen.View();
  Frames(5);
  EXPECT_FALSE(Shown(view.ContentRoot.Get())) << "the popup waits a second before it opens";
  Frames(7);
  ASSERT_TRUE(Shown(view.ContentRoot.Get()));
  EXPECT_EQ(view.timerText->text(), "30s");
  // 22 frames have run since the request: 2.2 s, of which one was the opening delay, so 1.2 s of
  // the countdown are gone and 29 is shown.
  Frames(10);
  EXPECT_EQ(view.timerText->text(), "29s");
  Frames(290);  // 30 s after the opening
  EXPECT_EQ(view.timerText->text(), "0s");
  EXPECT_EQ(callbacks, 0);
  // The extra 1.1 s carry the popup past the second it stays open at zero.
  Frames(11);
  EXPECT_FALSE(Shown(view.ContentRoot.Get()));
  EXPECT_EQ(callbacks, 1);
  Frames(100);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(OfferScreensTest, TheCloseButtonShowsAfterFiveSecondsAndEndsTheCountdown) {
  int callbacks = 0;
  auto& screen = Offer(OfferType::RemoveAdsNoDiscount, [&] { ++callbacks; });
  Frames(12);
  IapOfferController& card = *screen.View()->iapOffer;
  EXPECT_FALSE(Shown(&card.closeButton->node()));
  // 57 frames are 5.7 s after the request, 4.7 s after the opening, so the button is still hidden.
  // Ten more frames bring it to 5.7 s.
  Frames(45);
  EXPECT_FALSE(Shown(&card.closeButton->node()));
  Frames(10);
  ASSERT_TRUE(Shown(&card.closeButton->node()));
  card.closeButton->clicked.Raise();
  EXPECT_EQ(callbacks, 1);
  // 40 s outlast the whole countdown and its closing second, so a timer left running would show up
  // as a second callback.
  Frames(400);
  EXPECT_EQ(callbacks, 1) << "the stopped countdown does not close the popup again";
}

TEST_F(OfferScreensTest, BuyingAsksForTheOfferedProductAndOnlyItsDeliveryClosesThePopup) {
  int callbacks = 0;
  auto& screen = Offer(OfferType::RemoveAds, [&] { ++callbacks; });
  Frames(12);
  const ConditionalIapOfferView& view = *screen.View();
  view.iapOffer->buyButton->clicked.Raise();
  ASSERT_EQ(Store().requests.size(), 1u);
  // The discounted product is requested, not the full-price one that the card also knows.
  EXPECT_EQ(Store().requests[0].first, IapItems::RemoveAdsOfferIdentifier);
  EXPECT_EQ(Store().requests[0].second, std::vector<std::string>{"remove_ads_offer"});
  EXPECT_TRUE(Shown(&view.asyncPopupController->loadingIap->node())) << "the overlay shows while the store works";

  // A failure closes the overlay and leaves the offer up.
  Store().failed.Raise(Store().GetProduct(std::string(IapItems::RemoveAdsOfferIdentifier)),
                       PurchaseFailReason::UserCancelled, true);
  Frames(1);
  EXPECT_FALSE(Shown(&view.asyncPopupController->loadingIap->node()));
  EXPECT_TRUE(Shown(view.ContentRoot.Get()));

  // The full-price product is closely related to the offered one, yet the popup waits for the
  // exact product it sells.
  Deliver(IapItems::RemoveAdsIdentifier);
  EXPECT_TRUE(Shown(view.ContentRoot.Get())) << "another product leaves the offer up";
  EXPECT_EQ(callbacks, 0);
  Deliver(IapItems::RemoveAdsOfferIdentifier);
  EXPECT_FALSE(Shown(view.ContentRoot.Get()));
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(Pellory::HasItem("it-noads"));
}

TEST_F(OfferScreensTest, AnOfferWithoutAStoreProductFailsAtOnceAndEndsTheOverlay) {
  auto& screen = Offer(OfferType::Zennets500);
  Frames(12);
  screen.View()->iapOffer->buyButton->clicked.Raise();
  EXPECT_TRUE(Store().requests.empty());
  // The overlay does not vanish in the same frame as the failure; the test gives it 1.1 s.
  Frames(11);
  EXPECT_FALSE(Shown(&screen.View()->asyncPopupController->loadingIap->node()));
  EXPECT_TRUE(Shown(screen.View()->ContentRoot.Get()));
}

TEST_F(OfferScreensTest, PremiumDesignsTakeTurnsAndTagTheMembershipWithOriginAndDesign) {
  auto& first = Screen<PremiumController>("screens/PremiumController");
  Frames(2);
  // Either design may come first, so the test takes the index it finds and expects the other one
  // next: 1 - 0 is 1 and 1 - 1 is 0.
  const int firstIndex = PremiumController::ActiveContentPageIndex();
  ASSERT_TRUE(firstIndex == 0 || firstIndex == 1);
  ASSERT_TRUE(first.ActiveContentPage());
  first.node().Destroy();
  Frames(1);

  // The origin is static and is set before the screen opens; it becomes the "subs_from_hint" tag
  // below. It is put back to VipButton after the click so that later tests do not inherit it.
  PremiumController::Origin = SubsOrigin::HintButton;
  auto& second = Screen<PremiumController>("screens/PremiumController");
  Frames(2);
  EXPECT_EQ(PremiumController::ActiveContentPageIndex(), 1 - firstIndex);
  const PremiumContentController& page = *second.ActiveContentPage();
  EXPECT_EQ(page.PriceText->text(), IapManager::Instance()->GetFormattedFreeWeeklyPriceText(3));
  EXPECT_NE(page.DisclaimerText->text().find("automatically renews"), std::string::npos);

  page.SubscribeButton->clicked.Raise();
  ASSERT_EQ(Store().requests.size(), 1u);
  EXPECT_EQ(Store().requests[0].first, IapItems::WeeklyIdentifier);
  const std::string design = PremiumController::Design() == PremiumDesign::Yellow ? "premium_yellow" : "premium_purple";
  EXPECT_EQ(Store().requests[0].second, (std::vector<std::string>{"subs_from_shop", "subs_from_hint", design}));
  PremiumController::Origin = SubsOrigin::VipButton;

  page.RestoreButton->clicked.Raise();
  Frames(2);
  EXPECT_EQ(Store().restores, 1);

  Deliver(IapItems::RemoveAdsIdentifier);
  EXPECT_TRUE(Shown(second.View()->ContentRoot.Get()));
  Deliver(IapItems::WeeklyIdentifier);
  EXPECT_FALSE(Shown(second.View()->ContentRoot.Get())) << "the bought membership closes the screen";
  EXPECT_TRUE(IapManager::IsSubscriptionActive());
}

}  // namespace
}  // namespace tessarel::testing
