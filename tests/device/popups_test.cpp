/*
 * Classifies screens by size and shape, then runs pop-up controllers and views built from YAML
 * layouts. Each PopupTest case builds its layout under a fresh canvas, sends a request to the
 * controller or view, and advances time only through Frames, so every expectation is tied to a
 * number of frames or simulated seconds.
 */
#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/screens/message_boxes.h"
#include "device/screens/splash.h"
#include "engine/ui/label.h"

namespace tessarel::testing {
namespace {

TEST(SplashTest, TabletsAreLargeScreensThatAreNotLong) {
  using Device = SplashController::DeviceType;
  struct Case {
    int width, height;
    float dpi;
    Device expected;
  };
  // 1440x2880 at 160 dpi is 9 by 18 inches, yet it is a phone because its sides stand 2 to 1.
  // 540x960 at 96 dpi has a diagonal of about 11.5 inches at 1.78 to 1, so it is a tablet. A dpi
  // of 0 must still give an answer.
  for (const Case& c : {Case{1080, 2340, 400, Device::Phone}, Case{1600, 2560, 240, Device::Tablet},
                        Case{1440, 2880, 160, Device::Phone}, Case{540, 960, 96, Device::Tablet},
                        Case{1536, 2048, 0, Device::Tablet}}) {
    EXPECT_EQ(SplashController::Classify(c.width, c.height, c.dpi), c.expected) << c.width << "x" << c.height;
  }
}

class PopupTest : public DeviceTest {
 protected:
  // The layout must contain a T, since the search result is dereferenced unchecked. The search
  // takes in inactive nodes, which the pop-up that starts with active: false relies on.
  template <class T>
  T& Build(const std::string& yaml) {
    auto built = templates.Instantiate(scene, ParseYaml(yaml, "test.yaml"), ".");
    Node& node = scene.CreateRoot("Canvas").Adopt(std::move(built));
    return *node.GetInChildren<T>(true);
  }
};

TEST_F(PopupTest, TheLoadingBarClimbsAtMostAUnitAFrameAndDropsAtOnce) {
  auto& bar = Build<LoadingBarController>(R"(
size: [800, 100]
LoadingBarController: {view: .}
LoadingBarView: {ContentRoot: Root, FillImage: Root/Fill, FillProgress: Root/Percent}
children:
  - Root: {stretch: true}
    children:
      - Fill: {size: [100, 100]}
        Image: {fillMethod: Horizontal}
      - Percent: {size: [300, 80], text: ""}
        Label: {}
)");
  int completions = 0;
  bar.OnProgressComplete.Add(bar.LifeToken(), [&] { ++completions; });
  Frames(1);
  bar.SetProgress(0.6f);
  // With equal steps, needing a 12th frame to cover 0.6 means at least 0.05 but under 0.055 a
  // frame.
  Frames(11);
  EXPECT_LT(bar.viewedProgress(), 0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.viewedProgress(), 0.6f);
  bar.SetProgress(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.viewedProgress(), 0.5f);
  auto* percent = bar.View()->FillProgress.Get();
  EXPECT_EQ(percent->text(), "50 %");
  // The percentage is cut, not rounded: 99.9 reads "99 %", so the label cannot claim 100 before
  // completion fires.
  bar.SetProgress(0.999f);
  Frames(20);
  EXPECT_EQ(percent->text(), "99 %");
  EXPECT_EQ(completions, 0);
  bar.SetProgress(1.0f);
  Frames(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(PopupTest, APopupLocksTheBackgroundFromItsOpenToTheEndOfItsClose) {
  auto& box = Build<InternetConnectivityErrorMessageBoxController>(R"(
stretch: true
active: false
InternetConnectivityErrorMessageBoxController: {view: .}
InternetConnectivityErrorMessageBoxView: {ContentRoot: Root, backgroundBlocker: BgOverlay}
children:
  - BgOverlay: {use: kit/screens/overlay}
  - Root: {stretch: true}
)");
  Node* overlay = box.node().Find("BgOverlay");
  box.Open();
  EXPECT_TRUE(box.node().activeSelf());
  EXPECT_TRUE(overlay->activeSelf());
  Frames(3, 0.1);
  EXPECT_TRUE(box.View()->IsOpen());
  box.Close();
  // After 0.1 s the closing animation is still running, so the overlay must go on blocking the
  // background; by 0.3 s both nodes are off.
  Frames(1, 0.1);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(box.node().activeSelf());
  Frames(2, 0.1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(box.node().activeSelf());
}

TEST_F(PopupTest, ADelayedViewOpensItsDelayAfterTheLastRequest) {
  auto& view = Build<DelayedView>(R"(
size: [300, 100]
DelayedView: {ContentRoot: Root, duration: 0.1}
children:
  - Root: {size: [300, 100], scale: [0, 0, 1]}
)");
  Frames(1);
  view.Open(3.0f);
  Frames(20, 0.1);
  view.Open(3.0f);
  // The first request alone would have opened the view at 3.0 s. The second, made at 2.0 s,
  // restarts the wait, so at 4.5 s the view is still shut and it opens by 5.5 s.
  Frames(25, 0.1);
  EXPECT_FALSE(view.IsOpening() || view.IsOpen());
  Frames(10, 0.1);
  EXPECT_TRUE(view.IsOpening() || view.IsOpen());
}

TEST_F(PopupTest, AMessageBoxClosesItselfASecondAfterItOpens) {
  auto& box = Build<MessageBoxController>(R"(
stretch: true
MessageBoxController: {view: .}
PlaceHolderView: {ContentRoot: Root, messageText: Root/Text}
children:
  - Root: {stretch: true}
    children:
      - Text: {size: [600, 100], text: ""}
        Label: {}
)");
  box.SetText("Saved");
  box.SetSeverity(MessageBoxController::Severity::Error);
  EXPECT_EQ(box.View()->messageText->text(), "Saved");
  box.Open();
  Frames(6, 0.1);
  EXPECT_TRUE(box.View()->IsOpen());
  // 1.2 s after opening the box may be closing or already closed, so both states pass.
  Frames(6, 0.1);
  EXPECT_TRUE(box.View()->IsClosing() || !box.View()->IsOpen());
}

}  // namespace
}  // namespace tessarel::testing
