// A modal node (the full-screen ad) has all input while it is active: touches only inside it, no keys, Back or text,
// and motion readings that hold still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fixture.h"

namespace tessarel {
namespace {

class Clicks : public Component, public PointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override { ++count; }
  int count = 0;
};

class ModalInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Node& game = Canvas();
    gameButton = &Box(game, "GameButton", {0, 0}, {400, 400}).Add<Clicks>();
    Node& overlay = Canvas();
    modal = &Box(overlay, "Ad", {0, 0}, kLogicalScreenSize);
    closeButton = &Box(*modal, "Close", {400, 800}, {150, 150}).Add<Clicks>();
    input.onFingerTap.Add(this, &ModalInputTest::Heard);
    input.onFingerDown.Add(this, &ModalInputTest::Heard);
    input.onBack.Add(this, &ModalInputTest::HeardBack);
    input.onKey.Add(this, &ModalInputTest::HeardKey);
    input.onText.Add(this, &ModalInputTest::HeardText);
    input.SetModal(modal);
    Frame();
  }
  void Heard(const Finger&) { heard.push_back("finger"); }
  void HeardBack() { heard.push_back("back"); }
  void HeardKey(Key) { heard.push_back("key"); }
  void HeardText(const std::string&) { heard.push_back("text"); }

  const glm::vec2 centre = kLogicalScreenSize / 2.0f;
  Clicks* gameButton = nullptr;
  Clicks* closeButton = nullptr;
  Node* modal = nullptr;
  std::vector<std::string> heard;
};

TEST_F(ModalInputTest, TouchesReachOnlyTheModalNodeAndNothingScreenWideHearsThem) {
  Tap(centre);
  EXPECT_EQ(gameButton->count, 0);
  Tap(centre + glm::vec2(400, 800));
  EXPECT_EQ(closeButton->count, 1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ModalInputTest, KeysBackTextAndShakesReachNoOne) {
  input.Feed(KeyEvent{Key::Back});
  input.Feed(KeyEvent{Key::Shake});
  input.Feed(TextEvent{"a"});
  Frame();
  input.motion().Shake();
  input.motion().TurnLeft();
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_FALSE(input.motion().IsShaking());
    EXPECT_EQ(input.motion().orientation(), DeviceOrientation::Portrait);
  }
  EXPECT_TRUE(heard.empty());
  // The phone itself did turn; the game sees it once the ad is gone, and no shake at all.
  const DeviceOrientation turned = OrientationFromAcceleration(input.motion().liveAcceleration());
  EXPECT_NE(turned, DeviceOrientation::Portrait);
  modal->SetActive(false);
  Frame();
  EXPECT_EQ(input.motion().orientation(), turned);
  EXPECT_FALSE(input.motion().IsShaking());
}

TEST_F(ModalInputTest, InputComesBackWhenTheModalNodeGoesOrIsCleared) {
  modal->SetActive(false);
  Frame();
  Tap(centre);
  EXPECT_EQ(gameButton->count, 1);
  modal->SetActive(true);
  Frame();
  Tap(centre);
  EXPECT_EQ(gameButton->count, 1);
  // Cleared while still shown, the card is a plain cover again: it still takes the touch, but the screen hears it.
  input.SetModal(nullptr);
  input.Feed(KeyEvent{Key::Back});
  Tap(centre);
  EXPECT_EQ(gameButton->count, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"finger", "finger", "key", "back", "finger", "finger"}));
}

TEST_F(ModalInputTest, APressUnderWayWhenTheModalNodeComesUpEndsWithoutAClick) {
  input.SetModal(nullptr);
  Frame();
  Down(0, centre);
  Frame();
  input.SetModal(modal);
  Frame();
  Up(0, centre);
  Frame();
  EXPECT_EQ(gameButton->count, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"finger"}));
}

TEST(DeviceMotionHold, AJoltUnderWayIsLeftOutOfTheHeldReading) {
  DeviceMotion motion;
  motion.Shake();
  motion.Update(0.0);
  motion.Update(0.15);
  ASSERT_TRUE(motion.IsShaking());
  motion.Hold(true);
  EXPECT_FALSE(motion.IsShaking());
  EXPECT_TRUE(motion.IsHeld());
  EXPECT_TRUE(glm::length(motion.liveAcceleration()) >= DeviceMotion::kShakeThreshold);
  motion.Hold(false);
  EXPECT_TRUE(motion.IsShaking());
}

}  // namespace
}  // namespace tessarel
