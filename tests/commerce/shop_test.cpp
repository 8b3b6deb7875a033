// The shop and the hint and skip shop, from their shipped templates, over a started profile and a store the test
// answers by hand.
#include "commerce/hint_skip_shop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/hand_driven_store.h"
#include "commerce/iap_manager.h"
#include "commerce/purchasing/merkan.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "device/screens/message_boxes.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

// Sets up and tears down shop screens over a live profile. Its helpers drive both ends: OpenScreen
// mounts a controller, Deliver plays the store's answer, and the static readers turn view
// references into plain values for the checks.
class ShopTest : public DeviceTest {
 protected:
  ShopTest() {
    sdk::Settings::Reset();
    std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
    // The config files are written before Pellory and ProfileManager initialize, so both start
    // with the shipped values in place.
    WriteConfig("PelloryConfig", ShippedConfig("PelloryConfig"));
    WriteConfig("MerkanConfig", ShippedConfig("MerkanConfig"));
    InternetConnectionManager::SetPlatformReachability(
        [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    Pellory::Instance().Initialize();
    ProfileManager::Instance()->Initialize();
    // Readiness comes over several frames, so the loop runs them one at a time and gives up after
    // 100 rather than hanging the run.
    for (int i = 0; i < 100 && !ProfileManager::Instance()->IsReady(); ++i) Frames(1);
    Merkan::RegisterService(Store());
    // Clears whatever registration left in the store, so that a test's look at requests sees only
    // what its own taps caused.
    Store().requests.clear();
    Store().restores = 0;
    IapManager::Instance()->Initialize(nullptr);
    canvas = &scene.CreateRoot("Canvas");
    canvas->SetTag("UIRoot");
  }
  // Reachability and Origin are static and outlive the fixture; without this, one test's values
  // would reach the next.
  ~ShopTest() override {
    InternetConnectionManager::SetPlatformReachability({});
    PremiumController::Origin = SubsOrigin::VipButton;
  }

  /// A shipped screen, mounted and opened as the state machine would, and run to its first frame.
  template <class T>
  T& OpenScreen(const std::string& name) {
    // The instance is switched off, then on again just before Open, so activation and opening
    // follow each other in a fixed order. The result of Get is dereferenced unchecked: the
    // template's root node must carry a T.
    Node& node = canvas->Adopt(templates.Instantiate(scene, "screens/" + name));
    node.SetActive(false);
    T& controller = *node.Get<T>();
    node.SetActive(true);
    controller.Open();
    return controller;
  }

  // Raises the store's purchased event directly, with no request before it, so a test can complete
  // a purchase that no tap started. The three frames give listeners time to update the view.
  void Deliver(std::string_view id) {
    PurchaseInfo info;
    info.purchasedProduct = Store().GetProduct(std::string(id));
    Store().purchased.Raise(info, true, false);
    Frames(3);
  }

  // A missing button reads as not shown, so a false result alone does not prove that the button
  // exists.
  static bool Shown(const Ref<ui::Button>& button) { return button && button->node().activeSelf(); }
  static bool Selling(const Ref<ui::Button>& button) { return button && button->interactable(); }
  static std::string Text(const Ref<ui::Label>& label) { return label ? label->text() : "<none>"; }
  // The mark is found by its path below the button. A missing button or a missing child both give
  // false.
  static bool OwnedMark(const Ref<ui::Button>& button) {
    const Node* owned = button ? button->node().Find("Face/Owned") : nullptr;
    return owned && owned->activeSelf();
  }

  Node* canvas = nullptr;
};

TEST_F(ShopTest, OwnedProductsHaveNoButtonWhileOneBoughtHereKeepsADisabledOne) {
  // Must come before OpenScreen: the case under test is a product already owned when the shop
  // first starts, which hides its button instead of disabling it.
  Pellory::AddItem("it-noads", 1);
  auto& shop = OpenScreen<ShopController>("ShopController");
  Frames(1);
  ASSERT_TRUE(shop.isInitialized);
  const ShopView& view = *shop.View();
  EXPECT_FALSE(Shown(view.removeAdsButton)) << "owned at the first start";
  EXPECT_TRUE(Shown(view.vipButton));
  ASSERT_TRUE(view.rewardedButton);
  // The hidden button keeps its own position, so equal y values show that the row below moved up
  // into its place.
  EXPECT_EQ(view.rewardedButton->node().anchoredPosition().y, view.removeAdsButton->node().anchoredPosition().y)
      << "the row below takes the owned product's place";

  Deliver(IapItems::WeeklyIdentifier);
  EXPECT_TRUE(Shown(view.vipButton)) << "bought with the shop open";
  EXPECT_FALSE(Selling(view.vipButton));
  EXPECT_TRUE(OwnedMark(view.vipButton));

  // A later tap only refreshes: nothing is asked of the store, and the membership opens nothing.
  view.removeAdsButton->clicked.Raise();
  // Raise fires the click event itself, so the handler runs although the button is not
  // interactable; the log line checked below proves that it did.
  view.vipButton->clicked.Raise();
  EXPECT_TRUE(Store().requests.empty());
  EXPECT_EQ(LinesWith("Remove Ads button click").size(), 1u);
  EXPECT_EQ(LinesWith("VIP button click").size(), 1u);
}

TEST_F(ShopTest, PricesAndPacksFollowWhatIsOwned) {
  auto& shop = OpenScreen<ShopController>("ShopController");
  Frames(1);
  const ShopView& view = *shop.View();
  EXPECT_EQ(Text(view.ZennetPointsPriceText), "$3.99") << "the remote price until the store answered";
  EXPECT_EQ(Text(view.ProdigyPowerPriceText), "$4.99 / Week");
  EXPECT_EQ(Text(view.RewardedGiftText), "+50");
  // With nothing owned, the NC variant is on offer. Delivering its product further down moves the
  // model on to OstrelsChoice.
  EXPECT_EQ(shop.Model().ActiveOstrelsChoiceItem, PurchaseType::OstrelsChoiceNC);
  EXPECT_EQ(Text(view.OstrelsChoicePriceText), "$5.99");
  EXPECT_EQ(PremiumController::Origin, SubsOrigin::VipButton);

  view.ostrelsChoiceButton->clicked.Raise();
  view.ultimoPackButton->clicked.Raise();
  view.zennetPointsButton->clicked.Raise();
  view.removeAdsButton->clicked.Raise();
  // The module has not started, so nothing reaches the store; the requests still name their products in the log.
  EXPECT_EQ(LinesWith("Zennets Choice button click").size(), 1u);
  EXPECT_EQ(LinesWith("Zadiro Pack button click").size(), 1u);

  // The label reads $5.99 before and after this purchase, so only the model's active item shows
  // that the offer changed.
  Deliver(IapItems::OstrelsChoiceNonConsumableIdentifier);
  EXPECT_EQ(shop.Model().ActiveOstrelsChoiceItem, PurchaseType::OstrelsChoice);
  EXPECT_EQ(Text(view.OstrelsChoicePriceText), "$5.99") << "the first pack's own price";
  Deliver(IapItems::UltimoPackNonConsumableIdentifier);
  EXPECT_EQ(shop.Model().ActiveUltimoPackItem, PurchaseType::UltimoPack);
  EXPECT_EQ(Text(view.UltimoPackPriceText), "$7.99");
  EXPECT_TRUE(Shown(view.removeAdsButton)) << "the packs bring no-ads: the button stays, disabled";
  // Unlike a product owned before the shop opened, one gained while it is open keeps its place and
  // only stops selling.
  EXPECT_FALSE(Selling(view.removeAdsButton));
}

TEST_F(ShopTest, TheVideoRewardFailsQuietlyWithoutAnAd) {
  auto& shop = OpenScreen<ShopController>("ShopController");
  Frames(1);
  // Read before the tap, so the later comparison does not depend on the starting balance of the
  // profile.
  const int coins = ProfileManager::Instance()->Get<std::int32_t>("Coin");
  shop.View()->rewardedButton->clicked.Raise();
  Frames(2);
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("Coin"), coins);
  EXPECT_TRUE(shop.node().activeSelf()) << "the shop stays";
}

class HintSkipShopTest : public ShopTest {
 protected:
  // Initialize follows opening and picks hint or skip. The single frame run here counts towards
  // the waits that the tests measure.
  HintSkipShopController& Open(bool isHint) {
    auto& shop = OpenScreen<HintSkipShopController>("HintSkipShopController");
    shop.Initialize(isHint, [this](bool watched) { heard.push_back(watched); });
    Frames(1);
    return shop;
  }
  // A view still in its opening animation counts as shown, so the result does not depend on how
  // long that animation takes.
  static bool NoThanksShown(const HintSkipShopController& shop) {
    return shop.noThanksButtonView->IsOpening() || shop.noThanksButtonView->IsOpen();
  }
  // Keeps each answer in order, so a second call of the callback would fail the comparison with a
  // single false.
  std::vector<bool> heard;
};

TEST_F(HintSkipShopTest, TheFreeOfferComesFirstAndNoThanksAfterThreeSecondsAnswersFalse) {
  auto& shop = Open(true);
  // In this layout the panel rests at 248, the reward is at full scale and the close button is
  // scaled to zero.
  EXPECT_FLOAT_EQ(shop.shopPanel->localPosition().y, 248);
  EXPECT_FLOAT_EQ(shop.rewardContainer->localScale().x, 1);
  EXPECT_FLOAT_EQ(shop.exitButton->node().localScale().x, 0);
  EXPECT_TRUE(shop.View()->GetFreeHintText->node().activeSelf());
  EXPECT_FALSE(shop.View()->GetFreeSkipText->node().activeSelf());
  EXPECT_FALSE(Shown(shop.View()->removeAdsButton)) << "this layout does not sell it";

  // Counting the frame in Open, the button must still be absent after 26 frames and present after
  // 36, which puts the three-second mark between the two.
  Frames(25);
  EXPECT_FALSE(NoThanksShown(shop));
  Frames(10);
  EXPECT_TRUE(NoThanksShown(shop));

  shop.noThanksButton->clicked.Raise();
  EXPECT_EQ(heard, std::vector<bool>{false});
  Frames(5);
  EXPECT_FALSE(shop.View()->IsOpen());
}

TEST_F(HintSkipShopTest, ShopFirstPutsTheOfferBehindTheCloseButtonWhichBringsItBackInASecond) {
  // Set before Open, because the checks right after it already expect the shop-first layout.
  RemoteConfigManager::AdmostConfig().shopBeforeRewardedAd = true;
  auto& shop = Open(false);
  EXPECT_FLOAT_EQ(shop.shopPanel->localPosition().y, 0);
  EXPECT_FLOAT_EQ(shop.rewardContainer->localScale().x, 0);
  EXPECT_FLOAT_EQ(shop.exitButton->node().localScale().x, 1);
  EXPECT_TRUE(shop.View()->GetFreeSkipText->node().activeSelf());
  // Longer than the 36 frames that suffice in the offer-first test, so the countdown cannot have
  // been running behind the shop.
  Frames(40);
  EXPECT_FALSE(NoThanksShown(shop)) << "no way out before the offer is back";

  shop.exitButton->clicked.Raise();
  // Five frames in, the panel must be strictly between its two rest positions, which proves that
  // it slides; after eleven it must have arrived at 248.
  Frames(5);
  EXPECT_GT(shop.shopPanel->localPosition().y, 0);
  EXPECT_LT(shop.shopPanel->localPosition().y, 248);
  Frames(6);
  EXPECT_FLOAT_EQ(shop.shopPanel->localPosition().y, 248);
  EXPECT_FLOAT_EQ(shop.rewardContainer->localScale().x, 1);
  EXPECT_FLOAT_EQ(shop.exitButton->node().localScale().x, 0);
  // Makes 26 frames since the close click, and the next step makes 36: the same window as in the
  // offer-first test, now counted from the click.
  Frames(15);
  EXPECT_FALSE(NoThanksShown(shop));
  Frames(10);
  EXPECT_TRUE(NoThanksShown(shop));
  EXPECT_TRUE(heard.empty());
  // The config is reached through a static call and does not belong to the fixture, so the flag is
  // put back by hand. The checks above are EXPECTs, so a failed one still gets here.
  RemoteConfigManager::AdmostConfig().shopBeforeRewardedAd = false;
}

}  // namespace
}  // namespace tessarel::testing
