// The offer triggers: win-page countdowns kept across runs, the first interstitial's start, the after-splash rotation
// and the free item after a bonus win.
#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/after_splash_iap_offer_helper.h"
#include "commerce/conditional_iap_offer.h"
#include "commerce/win_level_offer_helper.h"
#include "device/device_fixture.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"

namespace tessarel::testing {
namespace {

// The remote settings and the interstitial event are static and outlive a test, so the fixture
// resets the settings before and after each one and clears the event at the end.
class OfferHelpersTest : public DeviceTest {
 protected:
  OfferHelpersTest() {
    // The inventory knows a single item, the one that the ownership test adds later.
    WriteConfig("PelloryConfig", "AutoInitialize: false\nitemDatabase:\n  - {id: it-noads, title: No ads}\n");
    Pellory::Instance().Initialize();
    Frames(2);
    ResetRemote();
  }
  ~OfferHelpersTest() override {
    ResetRemote();
    // A helper whose trigger never fired may still be registered here, and the next test counts
    // the handlers.
    AdsManager::OnInterstitialShownEvent.Clear();
  }
  static void ResetRemote() {
    Remote().firstInterstitialOfferVersion = 0;
    Remote().conditionalOfferEnabled = false;
    Remote().bonusWinOfferVersion = "0,0";
  }
  // Returns a reference to the shared settings, so an assignment through it changes what the
  // helpers read.
  static AdmostRemoteConfig& Remote() { return RemoteConfigManager::AdmostConfig(); }
  /// A new run: a helper made afresh, over the same preferences.
  std::unique_ptr<ConditionalIapOfferHelper> NewRun() { return std::make_unique<ConditionalIapOfferHelper>(); }
};

TEST_F(OfferHelpersTest, TheFirstInterstitialOfARunStartsTheChosenRemoveAdsOfferOnce) {
  // The helper must exist before the event is raised, since it is what listens.
  auto helper = NewRun();
  AdsManager::OnInterstitialShownEvent.Raise();
  EXPECT_FALSE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAdsNoDiscount)) << "version 0 starts nothing";
  EXPECT_EQ(helper->IntersCountInSession, 0);
  EXPECT_FALSE(helper->IsEnabled());

  // The version is read when the event comes, not when the helper is made: the same helper that
  // ignored the first event starts the offer on the next.
  Remote().firstInterstitialOfferVersion = 1;
  EXPECT_TRUE(helper->IsEnabled());
  AdsManager::OnInterstitialShownEvent.Raise();
  EXPECT_TRUE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAdsNoDiscount));
  EXPECT_EQ(ConditionalIapOfferHelper::Countdown(OfferType::RemoveAdsNoDiscount), 2);
  EXPECT_EQ(AdsManager::OnInterstitialShownEvent.Count(), 0u) << "the trigger fires once a run";

  // Two win pages: due on the second.
  EXPECT_EQ(helper->OnLevelComplete(), OfferType::None);
  // The countdown goes from 2 to 1, 0 and -1 over the three win pages. The offer is due from 0
  // downwards until it is stopped.
  EXPECT_EQ(helper->OnLevelComplete(), OfferType::RemoveAdsNoDiscount);
  // Postponed (the win page did not show it): it keeps counting below zero and is due again.
  EXPECT_EQ(helper->OnLevelComplete(), OfferType::RemoveAdsNoDiscount);
  EXPECT_EQ(ConditionalIapOfferHelper::Countdown(OfferType::RemoveAdsNoDiscount), -1);
  helper->SetOfferActive(OfferType::RemoveAdsNoDiscount, false, 0, "");
  EXPECT_FALSE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAdsNoDiscount));

  Remote().firstInterstitialOfferVersion = 2;
  // The earlier helper has used up its trigger, so another version needs a new run.
  helper = NewRun();
  AdsManager::OnInterstitialShownEvent.Raise();
  EXPECT_TRUE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAds));
  EXPECT_EQ(AdsManager::OnInterstitialShownEvent.Count(), 0u);

  // A version with no offer of its own selects None.
  Remote().firstInterstitialOfferVersion = 7;
  helper = NewRun();
  EXPECT_EQ(helper->FirstInterstitialRemoveAdsOfferVariant(), OfferType::None);
}

TEST_F(OfferHelpersTest, ARunningCountdownIsNeverLengthened) {
  auto helper = NewRun();
  helper->SetOfferActive(OfferType::Zennets500, true, 1, "test");
  // Asking for 2 while 1 is left changes nothing. Below, asking for 2 while 5 is left shortens the
  // wait. The smaller count wins whichever comes first.
  helper->SetOfferActive(OfferType::Zennets500, true, 2, "test");
  EXPECT_EQ(ConditionalIapOfferHelper::Countdown(OfferType::Zennets500), 1);
  helper->SetOfferActive(OfferType::OstrelsChoice, true, 5, "test");
  helper->SetOfferActive(OfferType::OstrelsChoice, true, 2, "test");
  EXPECT_EQ(ConditionalIapOfferHelper::Countdown(OfferType::OstrelsChoice), 2);

  // A new run finds the countdowns where the last one left them.
  helper = NewRun();
  EXPECT_TRUE(ConditionalIapOfferHelper::IsStarted(OfferType::Zennets500));
  EXPECT_EQ(ConditionalIapOfferHelper::Countdown(OfferType::OstrelsChoice), 2);
}

TEST_F(OfferHelpersTest, OffersDueTogetherComeInTheirFixedOrder) {
  auto helper = NewRun();
  // The offers are started in the reverse of the expected order, so the order of starting can't
  // explain the result.
  for (OfferType offer :
       {OfferType::RemoveAdsNoDiscount, OfferType::RemoveAds, OfferType::OstrelsChoice, OfferType::Zennets500})
    helper->SetOfferActive(offer, true, 1, "test");
  for (OfferType expected :
       {OfferType::Zennets500, OfferType::OstrelsChoice, OfferType::RemoveAds, OfferType::RemoveAdsNoDiscount}) {
    // All four fall due on the first win page, but a call returns one. The others stay due for the
    // following pages.
    const OfferType due = helper->OnLevelComplete();
    EXPECT_EQ(due, expected);
    helper->SetOfferActive(due, false, 0, "");  // what the win page does with a shown offer
  }
  EXPECT_EQ(helper->OnLevelComplete(), OfferType::None);
}

TEST_F(OfferHelpersTest, NoAdsOwnedRefusesARemoveAdsOfferAndStopsOneThatFallsDue) {
  auto helper = NewRun();
  // This offer has to start before the item is added, because afterwards it would be refused like
  // the next one.
  helper->SetOfferActive(OfferType::RemoveAds, true, 1, "test");
  Pellory::AddItem("it-noads", 1);
  helper->SetOfferActive(OfferType::RemoveAdsNoDiscount, true, 1, "test");
  EXPECT_FALSE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAdsNoDiscount));
  // The offer falls due on this page, but the owned item turns the answer into None and ends the
  // countdown as well.
  EXPECT_EQ(helper->OnLevelComplete(), OfferType::None);
  EXPECT_FALSE(ConditionalIapOfferHelper::IsStarted(OfferType::RemoveAds));
}

TEST_F(OfferHelpersTest, TheBonusWinOfferReadsASwitchAndARewardIndex) {
  struct Case {
    const char* value;
    bool enabled;
    RewardType reward;
    GuiState state;
  };
  // The value is a switch and a reward index. Empty parts are dropped, so ",1,,0," reads as 1 and
  // 0. A switch of 0 still leaves the reward readable. One part, three parts or a part that is no
  // number turns the offer off with state None. The reward is Zennet there too, so the state is
  // what tells a bad value from index 0.
  for (const Case& c :
       {Case{"1,4", true, RewardType::Hint, GuiState::FreeHintWithRv},
        Case{"1,-2", true, RewardType::Zennet, GuiState::FreeZennetWithRv},
        Case{"1,2", true, RewardType::Skip, GuiState::FreeSkipWithRv},
        Case{"0,2", false, RewardType::Skip, GuiState::FreeSkipWithRv},
        Case{",1,,0,", true, RewardType::Zennet, GuiState::FreeZennetWithRv},
        Case{"1", false, RewardType::Zennet, GuiState::None}, Case{"1,2,3", false, RewardType::Zennet, GuiState::None},
        Case{"1,x", false, RewardType::Zennet, GuiState::None}}) {
    SCOPED_TRACE(c.value);
    Remote().bonusWinOfferVersion = c.value;
    // The helper takes its fields from the setting as it is constructed, so the value must be
    // assigned first.
    const WinLevelOfferHelper helper;
    EXPECT_EQ(helper.IsEnabled, c.enabled);
    EXPECT_EQ(helper.ActiveReward, c.reward);
    EXPECT_EQ(helper.RequiredGuiState, c.state);
  }
}

TEST_F(OfferHelpersTest, TheAfterSplashRotationIsOffAndSkipsWhatIsOwned) {
  AfterSplashIapOfferHelper helper;
  EXPECT_FALSE(helper.IsEnabled);
  EXPECT_EQ(helper.ActiveOffer, OfferType::None);

  // Should it ever be switched on, the rotation walks on from where it stopped.
  ASSERT_TRUE(helper.CheckCounter());
  EXPECT_EQ(helper.ActiveOffer, OfferType::RemoveAdsNoDiscount);
  ASSERT_TRUE(helper.CheckCounter());
  EXPECT_EQ(helper.ActiveOffer, OfferType::OstrelsChoiceNoDiscount);
  // The stored index is that of the next offer: after entries 0 and 1 were given out it is 2, and
  // a later run goes on from there.
  EXPECT_EQ(preferences->GetInt(AfterSplashIapOfferHelper::AfterSplashOfferIndexKey, 0), 2);
}

}  // namespace
}  // namespace tessarel::testing
