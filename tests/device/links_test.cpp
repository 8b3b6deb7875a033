#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/links/data_consent_manager.h"
#include "device/screens/settings_screen.h"
#include "engine/platform/system_language.h"
#include "engine/ui/widgets/button.h"
#include "sdk/local/local_links.h"

namespace tessarel::testing {
namespace {

class LinksTest : public DeviceTest {
 protected:
  LinksTest() {
    WritePackaged("en", "Share_Text = Come and play: {x}\n");
    WriteLanguageConfig();
    OverrideSystemLanguage("en");
    StartLocalization();
    links.Attach(&scene, data());
  }
  // The recorder outlives the fixture, so it must let go of the scene pointer before the scene is
  // destroyed.
  ~LinksTest() override { links.Attach(nullptr, {}); }

  sdk::local::LocalLinks& links = sdk::local::LocalLinks::Instance();
};

TEST_F(LinksTest, ShareSharesTheStoreLinkOfThisApp) {
  DataConsentManager::Share();
  ASSERT_EQ(links.shared().size(), 1u);
  // The {x} of the packaged text is replaced by the store address, which ends in the app's own id.
  EXPECT_EQ(links.shared()[0], "Come and play: https://store.tessarel.invalid/store/apps/details?id=com.test.app");
  EXPECT_NE(ReadTextFile(data() / "outward.txt").value_or("").find("share Come and play"), std::string::npos);
}

TEST_F(LinksTest, TheRatePageIsTheStorePage) {
  DataConsentManager::NavigateToRatePage();
  DataConsentManager::NavigateToStore();
  ASSERT_EQ(links.opened().size(), 2u);
  EXPECT_EQ(links.opened()[0], links.opened()[1]);
  EXPECT_EQ(links.opened()[0], "https://store.tessarel.invalid/store/apps/details?id=com.test.app");
}

TEST_F(LinksTest, TheShareSheetAnswersOnALaterFrameOrNotAtAllWhenSilent) {
  std::vector<sdk::Outward::ShareResult> answers;
  links.Share("hi", [&](sdk::Outward::ShareResult r) { answers.push_back(r); });
  EXPECT_TRUE(answers.empty());
  Frames(1);
  EXPECT_EQ(answers, std::vector<sdk::Outward::ShareResult>{sdk::Outward::ShareResult::Shared});
  links.silent = true;
  links.Share("hi", [&](sdk::Outward::ShareResult r) { answers.push_back(r); });
  // Three frames pass with no second answer, so the count stays at the one from before.
  Frames(3);
  EXPECT_EQ(answers.size(), 1u);
  links.silent = false;
  EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
}

TEST_F(LinksTest, TheFollowRewardIsGivenOnceAndItsBadgeGoes) {
  int granted = 0;
  SettingsController::Actions().grantReward = [&](const std::string& currency, int amount) {
    EXPECT_EQ(currency, "Coin");
    granted += amount;
  };
  Node& follow = scene.CreateRoot("Follow");
  // The node is switched on only once the button, the reward controller and its badge container
  // are in place.
  follow.SetActive(false);
  auto& face = follow.Add<ui::Button>();
  auto& button = follow.Add<SettingsRewardButtonController>();
  Node& badge = follow.AddChild("Badge");
  button._rewardContainer = &badge;
  follow.SetActive(true);
  button.Initialize(true, 50, "Coin");
  EXPECT_TRUE(badge.activeSelf());
  int clicks = 0;
  button.OnButtonClick.Add(button.LifeToken(), [&] { ++clicks; });
  face.clicked.Raise();
  face.clicked.Raise();
  // Both clicks reach the listener, but the reward is paid on the first alone: a second grant
  // would bring the sum to 100.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(granted, 50);
  EXPECT_FALSE(badge.activeSelf());
}

}  // namespace
}  // namespace tessarel::testing
