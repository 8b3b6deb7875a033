/*
 * Covers two start-up and store features: the update check, which compares the app's version with
 * configured minimums and may hold the start-up behind a popup, and the rating prompts, which
 * report back through a dismissal callback. Configuration lines are set before Load, and the popup
 * tests then call BootRemote and Initialize and run frames until the popup exists. The "don't ask
 * again" flag is what links the rating tests: once it is set, requests are dismissed without a
 * prompt.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "device/device_module_fixture.h"
#include "device/rating/arbeth.h"
#include "device/rating/rate_manager.h"
#include "device/update/strixel.h"
#include "engine/storage/data_folder.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/button.h"
#include "sdk/call_log.h"
#include "sdk/local/local_links.h"

namespace tessarel::testing {
namespace {

TEST(StrixelTest, AnOlderAppIsForcedOrOfferedAnUpdate) {
  using D = Strixel::Decision;
  struct Case {
    const char *app, *forced, *offer;
    D expected;
  };
  // Only a strictly older app is affected: 2.3.0 against a forced 2.3.0 falls through to the offer
  // of 2.3.1. A missing part ranks below zero, so "2.3" is older than "2.3.0". Text that does not
  // read as a version, such as "3", "garbage" or an app version with a suffix, never triggers a
  // prompt by itself.
  for (const Case& c :
       {Case{"2.3.0", "2.4", "", D::Force}, Case{"2.3.0", "2.3.0", "2.3.1", D::Offer},
        Case{"2.3", "", "2.3.0", D::Offer}, Case{"2.3.0", "", "3", D::None}, Case{"2.3.0", "", "2.3.0", D::None},
        Case{"2.3.0-beta", "9.0", "9.0", D::None}, Case{"2.3.0", "garbage", "2.2", D::None}}) {
    StrixelConfig config;
    config.minimumForcedVersion = c.forced;
    config.minimumOfferVersion = c.offer;
    EXPECT_EQ(Strixel::Decide(c.app, config), c.expected) << c.app << " forced " << c.forced << " offer " << c.offer;
  }
}

using PromptTest = DeviceModuleTest;

TEST_F(PromptTest, AnOfferedUpdateHoldsTheStartUpUntilSkippedAndUpdateOnlyOpensTheStore) {
  SetConfigLine("StrixelConfig", "minimumOfferVersion", "\"2.5\"");
  Load();
  BootRemote();
  Strixel::Instance().Initialize();
  ASSERT_TRUE(RunUntil([this] { return Find<UpdateRequiredPopup>() != nullptr; }));
  auto* popup = Find<UpdateRequiredPopup>();
  EXPECT_FALSE(popup->updateButton->node().activeSelf());
  EXPECT_TRUE(popup->skipVersionButton->node().activeSelf());

  // Opening the store does not finish the step: the player may come back without having updated,
  // so the popup stays and Ready remains false.
  popup->updateSoftButton->clicked.Raise();
  Frames(3);
  EXPECT_FALSE(Strixel::Instance().Ready());
  EXPECT_EQ(sdk::local::LocalLinks::Instance().opened().back(),
            "https://store.tessarel.invalid/store/apps/details?id=com.tessarelpuzzle.game");

  // No frame runs between the click and the Ready check, so skipping must finish the step inside
  // the click handler; the popup itself may take a few frames to go.
  popup->skipVersionButton->clicked.Raise();
  EXPECT_TRUE(Strixel::Instance().Ready()) << "the chain goes on while the popup closes";
  Frames(3);
  EXPECT_EQ(Find<UpdateRequiredPopup>(), nullptr);
}

TEST_F(PromptTest, AForcedUpdateShowsOnlyUpdateAndNeverFinishes) {
  SetConfigLine("StrixelConfig", "minimumForcedVersion", "\"2.4.1\"");
  Load();
  BootRemote();
  Strixel::Instance().Initialize();
  ASSERT_TRUE(RunUntil([this] { return Find<UpdateRequiredPopup>() != nullptr; }));
  auto* popup = Find<UpdateRequiredPopup>();
  EXPECT_TRUE(popup->updateButton->node().activeSelf());
  EXPECT_FALSE(popup->skipVersionButton->node().activeSelf());
  EXPECT_FALSE(popup->updateSoftButton->node().activeSelf());
  // The skip button is hidden and the step stays unfinished, so the start-up cannot pass a forced
  // update; 50 frames stand for "never" here.
  Frames(50);
  EXPECT_FALSE(Strixel::Instance().Ready());
}

TEST_F(PromptTest, TheDebugPagesShowTheVersionsAndTheAnswerAndTheirButtonsAct) {
  SetConfigLine("StrixelConfig", "minimumOfferVersion", "\"2.5\"");
  Load();
  Arbeth::SetDontAskAgain(true);
  // Throwing on an unknown label makes a renamed row fail the test with its name. The returned
  // reference points into the page, so the page has to outlive it.
  const auto row = [](const DebugPage& page, const std::string& label) -> const DebugRow& {
    for (const DebugRow& r : page.rows())
      if (r.label == label) return r;
    throw std::runtime_error("no row " + label);
  };
  const DebugPage& update = StrixelDebugger::Instance().BuildPage();
  EXPECT_EQ(row(update, "minimumOfferVersion").get(), DebugValue(std::string("2.5")));
  row(update, "Open PlayStore").press();
  EXPECT_EQ(sdk::local::LocalLinks::Instance().opened().back(),
            "https://store.tessarel.invalid/store/apps/details?id=com.tessarelpuzzle.game");

  const DebugPage& rating = ArbethDebugger::Instance().BuildPage();
  EXPECT_EQ(row(rating, "DontAskAgain").get(), DebugValue(true));
  row(rating, "RequestJudgement").press();
  EXPECT_EQ(Find<RatingPromptBase>(), nullptr) << "a player who said never is dismissed at once";
}

TEST_F(PromptTest, APlayerWhoSaidNeverIsNotAskedOnEitherPath) {
  Load();
  Arbeth::SetDontAskAgain(true);
  int dismissed = 0;
  Arbeth::RequestBiasedJudgement([&] { ++dismissed; });
  Arbeth::RequestNonBiasedJudgement([&] { ++dismissed; });
  // No frame has run since the requests, so both callbacks must have been called before the
  // request functions returned.
  EXPECT_EQ(dismissed, 2);
  EXPECT_EQ(Find<RatingPromptBase>(), nullptr);
}

TEST_F(PromptTest, FewStarsCountAsNeverAndEnoughStarsGoOnToTheStore) {
  Load();
  struct Case {
    int star;
    bool review;
  };
  // The index counts from zero: 2 is the third star, which sends nobody to the store, and 3 is the
  // fourth, which does. The case without a review runs first, so the two review calls counted in
  // the second pass belong to that pass alone.
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    // The first pass leaves the flag set, and with it set the second request would be dismissed
    // without showing a prompt.
    Arbeth::SetDontAskAgain(false);
    bool dismissed = false, flagWhenDismissed = false;
    Arbeth::RequestBiasedJudgement([&] {
      dismissed = true;
      // Reading the flag inside the callback pins the order: in the three-star pass it is still
      // false here and true once the wait below has ended.
      flagWhenDismissed = Arbeth::DontAskAgain();
    });
    Frames(1);
    auto* prompt = Find<StarredRatingPrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->rateButton->interactable()) << "no star tapped yet";
    prompt->starButtons[c.star]->OnClick();
    EXPECT_TRUE(prompt->rateButton->interactable());
    EXPECT_TRUE(prompt->starButtons[c.star]->IsLit());
    EXPECT_FALSE(prompt->starButtons[4]->IsLit());
    prompt->rateButton->clicked.Raise();
    // The callback writes to locals of this iteration, so the loop must not go on until it has
    // run.
    ASSERT_TRUE(RunUntil([&] { return dismissed; }));
    EXPECT_EQ(Find<StarredRatingPrompt>(), nullptr);
    EXPECT_EQ(Arbeth::DontAskAgain(), !c.review) << "star " << c.star + 1;
    EXPECT_FALSE(flagWhenDismissed) << "the flag is stored after the dismissal";
    EXPECT_EQ(Calls("review").size(), c.review ? 2u : 0u) << "star " << c.star + 1;
  }
}

TEST_F(PromptTest, AFailedReviewRequestDismissesOnceWithoutALaunch) {
  // This makes the first step of the review flow fail. The single recorded call then proves that
  // no launch was tried, and the player is still released through one dismissal.
  Load("services:\n  review.RequestReviewFlow: {fail: \"no store\"}\n");
  int dismissed = 0;
  Arbeth::RequestNonBiasedJudgement([&] { ++dismissed; });
  Frames(10);
  EXPECT_EQ(dismissed, 1);
  const auto calls = Calls("review");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["call"], "RequestReviewFlow");
  EXPECT_EQ(LinesWith("ErrorRequestingFlow").size(), 1u);
}

TEST_F(PromptTest, TheMapNeverShowsThePromptAndRatingsAreKeyedByTheirNumber) {
  Load();
  bool called = false;
  // The false result goes with a callback that is never run, so a caller must carry on by itself
  // and not wait for it.
  EXPECT_FALSE(RateManager::OnLevelOpen(5, [&] { called = true; }));
  Frames(3);
  EXPECT_FALSE(called);
  preferences().SetInt("PlayerPrefKeyRate5", 1);
  EXPECT_TRUE(RateManager::IsRateGiven(5));
  EXPECT_FALSE(RateManager::IsRateGiven(4));
}

}  // namespace
}  // namespace tessarel::testing
