// The gift box popups from their shipped templates over a started profile: what each variant grants and when, the
// double variant's second offer, and the three boxes' picks, one video at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ads/ads_manager.h"
#include "app/levels/level_manager.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "device/screens/message_boxes.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "fixtures_folder.h"
#include "meta/gifts/gift_box_panel_controller.h"
#include "meta/map/map_gifts_config.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

std::string ShippedConfig(const std::string& config) {
  // The path leads from the fixtures folder to the shipped content. A file that cannot be opened
  // gives an empty text and no error.
  std::ifstream file(std::filesystem::path(tessarel::testing::FixturesFolder()) / "../../content/config" /
                     (config + ".yaml"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// Videos that wait until the test says how they went.
struct PendingVideos {
  struct Request {
    std::function<void()> onSuccess, onFail;
    RwType from;
  };
  // Requests are never removed, so an index is the order of asking: after a failed video at 0 the
  // second try is at 1.
  std::vector<Request> requests;
  // Member initializers run before the constructor's body, so this keeps the hook that was there
  // before the body replaces it.
  GiftRewardedVideo saved = GiftRewardedVideoRequest();

  PendingVideos() {
    // The hook holds this object's address, so it has to be put back before the object goes; the
    // destructor does that.
    GiftRewardedVideoRequest() = [this](std::function<void()> ok, std::function<void()> fail, RwType from) {
      requests.push_back({std::move(ok), std::move(fail), from});
    };
  }
  ~PendingVideos() { GiftRewardedVideoRequest() = saved; }
  // A video that was never asked for makes at() throw, which fails the test.
  void Watch(std::size_t i = 0) { requests.at(i).onSuccess(); }
  void Fail(std::size_t i = 0) { requests.at(i).onFail(); }
};

class GiftsTest : public DeviceTest {
 protected:
  void Start(int mapGiftboxVersion, bool multiple = false) {
    sdk::Settings::Reset();
    std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
    WriteConfig("PelloryConfig", ShippedConfig("PelloryConfig"));
    WriteConfig("MapGiftsConfig", ShippedConfig("MapGiftsConfig"));
    // This config is written by hand to choose the variant, while the two above are the shipped
    // ones. All three are written before the profile and the level manager start.
    WriteConfig("AdmostRemoteConfig", "mapGiftboxVersion: " + std::to_string(mapGiftboxVersion) +
                                          "\nisMultipleGiftBoxEnabled: " + (multiple ? "true" : "false") + "\n");
    InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
    Pellory::Instance().Initialize();
    Profile().Initialize();
    // The profile gets ready some frames after Initialize; the bound of 100 keeps one that never
    // does from hanging the test.
    for (int i = 0; i < 100 && !Profile().IsReady(); ++i) Frames(1);
    LevelManager::Instance()->Initialize(nullptr);
    Frames(2);
    scene.CreateRoot("UI").SetTag("UIRoot");
  }

  template <class T>
  T& Screen(const std::string& name) {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, name));
    auto* controller = node.Get<T>();
    static_cast<Controller<>*>(controller)->Open();
    Frames(3);
    return *controller;
  }

  ProfileManager& Profile() { return *ProfileManager::Instance(); }
  int Coins() { return Profile().Get<std::int32_t>("Coin"); }
  int Hints() { return Profile().Get<std::int32_t>("Hint"); }
  int Skips() { return Profile().Get<std::int32_t>("Skip"); }
  // A claim is kept in the preferences under a key for its level; a level never claimed reads as
  // 0.
  bool Claimed(int level) { return preferences->GetInt(MapGiftsConfig::GiftClaimKey(level), 0) == 1; }
  // An element counts as shown when it is set and its whole chain of parents is active, so one
  // inside a hidden panel is not.
  static bool Shown(const Ref<Node>& node) { return node && node->IsActiveInHierarchy(); }
  template <class T>
  static bool Shown(const Ref<T>& component) {
    return component && component->node().IsActiveInHierarchy();
  }

  // Part of the fixture, so the hook is in place before a popup opens and each test begins with an
  // empty list of requests.
  PendingVideos videos;
};

TEST_F(GiftsTest, TheFreeBoxGrantsAtOnceAndOpensHalfASecondLater) {
  Start(0);
  auto& popup = Screen<GiftBoxPanelController>("screens/GiftBoxPanelController");
  const GiftBoxPanelView& view = *popup.View();
  const int coins = Coins();
  popup.Initialize(true, 7, Gift{25, 0});
  // No frame has run since Initialize: the gift is granted and marked as claimed inside that call,
  // ahead of the box's animation.
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_TRUE(Claimed(7));
  EXPECT_EQ(view.GiftAmountText->text(), "+25");
  EXPECT_TRUE(Shown(view.FreeGiftUi));
  EXPECT_FALSE(Shown(view.RwGiftUi));
  EXPECT_EQ(view.GiftBoxAnimation->GetBool("Open"), false);
  Frames(6);
  EXPECT_EQ(view.GiftBoxAnimation->GetBool("Open"), true);
  EXPECT_TRUE(videos.requests.empty());
  view.ContinueButton->clicked.Raise();
  Frames(5);
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(GiftsTest, TheDoubleVariantOffersTheSameGiftOnceMoreForAVideo) {
  Start(2);
  auto& popup = Screen<GiftBoxPanelController>("screens/GiftBoxPanelController");
  const GiftBoxPanelView& view = *popup.View();
  const int coins = Coins();
  popup.Initialize(true, 7, Gift{25, 0});
  Frames(6);
  // In this variant the first press of Continue leads to the second offer; the next one, after the
  // video, closes the popup.
  view.ContinueButton->clicked.Raise();
  Frames(2);
  ASSERT_TRUE(view.IsOpen()) << "the second offer, not the way out";
  EXPECT_TRUE(Shown(view.RwGiftUi));
  EXPECT_TRUE(Shown(view.SecondRewardText));
  EXPECT_FALSE(Shown(view.FreeGiftUi));
  view.RwClaimButton->clicked.Raise();
  ASSERT_EQ(videos.requests.size(), 1u);
  EXPECT_EQ(videos.requests[0].from, RwType::OpenGift);
  videos.Watch();
  // The free 25 and the same 25 again for the video make 50.
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_TRUE(Shown(view.FreeGiftUi));
  view.ContinueButton->clicked.Raise();
  Frames(5);
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(GiftsTest, ALaterVisitIsOneBoxForAVideoAndAFailedVideoChangesNothing) {
  Start(2);
  auto& popup = Screen<GiftBoxPanelController>("screens/GiftBoxPanelController");
  const GiftBoxPanelView& view = *popup.View();
  const int hints = Hints();
  popup.Initialize(false, 17, Gift{2, 1});
  // Variant 2 holds for a first visit only; with false as the first argument the popup turns
  // itself into the single box for a video.
  EXPECT_EQ(popup.giftBoxVersion, GiftBoxVersion::DEFAULT_GIFT_BOX_WITH_RW);
  EXPECT_TRUE(Shown(view.RwGiftUi));
  EXPECT_FALSE(Shown(view.SecondRewardText));
  EXPECT_EQ(Hints(), hints);
  view.RwClaimButton->clicked.Raise();
  videos.Fail();
  EXPECT_EQ(Hints(), hints);
  EXPECT_FALSE(Claimed(17));
  EXPECT_TRUE(Shown(view.RwGiftUi)) << "the offer stays for another try";
  view.RwClaimButton->clicked.Raise();
  // Index 1 is the second try; the failed request still stands at 0.
  videos.Watch(1);
  EXPECT_EQ(Hints(), hints + 2);
  EXPECT_TRUE(Claimed(17));
  view.ContinueButton->clicked.Raise();
  Frames(5);
  EXPECT_FALSE(view.IsOpen()) << "no second offer on a later visit";
}

TEST_F(GiftsTest, NoThanksLeavesTheGiftOnTheMap) {
  Start(3);
  auto& popup = Screen<GiftBoxPanelController>("screens/GiftBoxPanelController");
  const GiftBoxPanelView& view = *popup.View();
  const int coins = Coins();
  popup.Initialize(true, 7, Gift{25, 0});
  EXPECT_TRUE(Shown(view.RwGiftUi));
  // The button to leave is held back at first so that the offer is seen, and comes within the 40
  // frames below.
  EXPECT_FALSE(view.NoThanksView->IsOpen()) << "the way out waits";
  Frames(40);
  EXPECT_TRUE(view.NoThanksView->IsOpen());
  view.NoThanksButton->clicked.Raise();
  Frames(5);
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(Coins(), coins);
  // Leaving writes no claim, and that is what keeps the gift on the map.
  EXPECT_FALSE(Claimed(7));
}

class ThreeBoxesTest : public GiftsTest {
 protected:
  MultiGiftBoxPanelController& Open() {
    Start(0, true);
    auto& popup = Screen<MultiGiftBoxPanelController>("screens/MultiGiftBoxPanelController");
    popup.Initialize(27);
    return popup;
  }
  void SettleIntro(MultiGiftBoxPanelController& popup) {
    // Taps on the boxes count once the intro is over. The loop gives it at most 200 frames, and
    // the check after it fails if that was not enough.
    for (int i = 0; i < 200 && !popup.View()->IsInitAnimCompleted(); ++i) Frames(1);
    ASSERT_TRUE(popup.View()->IsInitAnimCompleted());
  }
  int Held(RewardType reward) {
    // Zennet is the coin reward, and anything but Zennet and Hint is counted as skips.
    return reward == RewardType::Zennet ? Coins() : reward == RewardType::Hint ? Hints() : Skips();
  }
};

TEST_F(ThreeBoxesTest, EachBoxHoldsOneOfTheThreeRewards) {
  auto& popup = Open();
  std::set<RewardType> rewards;
  for (int box = 0; box < 3; ++box) rewards.insert(popup.RewardOf(box));
  // A set drops duplicates, so three entries mean that no reward appears twice.
  EXPECT_EQ(rewards.size(), 3u);
}

TEST_F(ThreeBoxesTest, ATapDuringTheIntroIsIgnoredButTheClaimButtonAsksAtOnce) {
  auto& popup = Open();
  const MultiGiftBoxPanelView& view = *popup.View();
  view._giftButtons[1]->clicked.Raise();
  EXPECT_TRUE(videos.requests.empty());
  view._claimButton->clicked.Raise();
  ASSERT_EQ(videos.requests.size(), 1u);
  EXPECT_EQ(videos.requests[0].from, RwType::MultiOpenGift);
  EXPECT_FALSE(Shown(view._claimButton));
  // The claim button leaves the choice of box to the popup, so the test reads back which one it
  // took and what that box holds.
  const int chosen = popup._selectedIndex;
  const RewardType reward = popup.RewardOf(chosen);
  const int before = Held(reward);
  videos.Watch();
  // The amount comes from the config, so the test asks for growth and not for a number.
  EXPECT_GT(Held(reward), before);
  EXPECT_TRUE(Claimed(27));
  // Two picks are allowed in all, and the video that was watched has used one.
  EXPECT_EQ(popup._remainingSelectionCount, 1);
  EXPECT_NE(view._giftAnims[static_cast<std::size_t>(chosen)]->_animator->CurrentState(), "Opening")
      << "it opens only when the boxes have stopped";
  SettleIntro(popup);
  Frames(1);
  EXPECT_EQ(view._giftAnims[static_cast<std::size_t>(chosen)]->_animator->CurrentState(), "Opening");
}

TEST_F(ThreeBoxesTest, APickWaitingForItsVideoIgnoresFurtherPicks) {
  auto& popup = Open();
  SettleIntro(popup);
  const MultiGiftBoxPanelView& view = *popup.View();
  view._giftButtons[0]->clicked.Raise();
  view._giftButtons[2]->clicked.Raise();
  ASSERT_EQ(videos.requests.size(), 1u) << "one video at a time";
  EXPECT_EQ(popup._selectedIndex, 0);
  const RewardType first = popup.RewardOf(0), other = popup.RewardOf(2);
  // Both purses are read before the video ends, so that a reward paid for the ignored box would
  // show.
  const int firstBefore = Held(first), otherBefore = Held(other);
  videos.Watch();
  EXPECT_GT(Held(first), firstBefore);
  EXPECT_EQ(Held(other), otherBefore);
  EXPECT_TRUE(popup._isSelected[0]);
  EXPECT_FALSE(popup._isSelected[2]);
}

TEST_F(ThreeBoxesTest, TwoPicksThenOnlyTheWayOnAndAFailedVideoBringsTheButtonsBack) {
  auto& popup = Open();
  SettleIntro(popup);
  const MultiGiftBoxPanelView& view = *popup.View();
  view._giftButtons[0]->clicked.Raise();
  videos.Watch(0);
  Frames(30);
  EXPECT_TRUE(Shown(view._claimButton));
  EXPECT_TRUE(Shown(view._chooseAnotherText));

  view._giftButtons[1]->clicked.Raise();
  EXPECT_FALSE(Shown(view._claimButton));
  videos.Fail(1);
  EXPECT_TRUE(Shown(view._claimButton)) << "a failed video gives the pick back";
  EXPECT_TRUE(Shown(view._noThanksButtonView));
  // A pick is used up by a watched video, not by asking for one, so the same box can be tried
  // again below.
  EXPECT_EQ(popup._remainingSelectionCount, 1);

  view._giftButtons[1]->clicked.Raise();
  // The third request: 0 was watched and 1 failed.
  videos.Watch(2);
  Frames(30);
  EXPECT_EQ(popup._remainingSelectionCount, 0);
  EXPECT_TRUE(Shown(view._nextButton));
  EXPECT_FALSE(Shown(view._claimButton));
  view._giftButtons[2]->clicked.Raise();
  // The count stays at the three requests already made, as no picks are left for the last box.
  EXPECT_EQ(videos.requests.size(), 3u) << "no third pick";
  view._nextButton->clicked.Raise();
  Frames(3);
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace tessarel::testing
