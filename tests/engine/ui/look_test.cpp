#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/render/image_file.h"
#include "engine/text/image_probe.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

// A small screen in the game's look: paper, a header, a question, a panel on the stage with a picture standing on
// it, and the footer's main button (sun, with its lip) beside a plain one.
constexpr const char* kSampleScreen = R"(
stretch: true
color: "#FFF8EC"
children:
  - Title: {anchor: top, at: [0, -100], size: [600, 120], text: "Level 1", Label: {size: 56}}
  - Question:
      anchor: top
      at: [0, -310]
      size: [960, 200]
      text: "Which of these is <color=#F2545B>not</color> a vegetable?"
      Label: {size: 64, minSize: 40}
  - Stage:
      anchor: top
      at: [0, -985]
      size: [1000, 1100]
      RoundedBox: {radius: 48}
      Mask: {}
      color: "#CDEBFA"
      children:
        - Grass: {anchor: bottom-stretch, at: [0, 200], size: [0, 400], color: "#8FD083"}
        - Carrot: {at: [-220, -120], size: 360, picture: "emoji:carrot", shadow: true}
        - Rocket: {at: [230, -80], size: 420, picture: "emoji:rocket", shadow: {width: 0.8}}
        - Card:
            anchor: top
            at: [0, -120]
            size: [560, 120]
            RoundedBox: {radius: 36, lip: 10}
            color: "#FFFFFF"
            children:
              - Caption: {stretch: true, text: "Pick one", Label: {size: 48}}
  - Hint:
      anchor: bottom
      at: [-230, 265]
      size: [400, 150]
      RoundedBox: {radius: 40, lip: 14}
      color: "#FFC93C"
      children:
        - Text: {stretch: true, at: [0, 7], text: "Hint", Label: {size: 60}}
  - Skip:
      anchor: bottom
      at: [230, 265]
      size: [400, 150]
      RoundedBox: {radius: 40, lip: 14}
      color: "#FFFFFF"
      children:
        - Text: {stretch: true, at: [0, 7], text: "Skip", Label: {size: 60}}
  - Banner: {anchor: bottom-stretch, at: [0, 80], size: [0, 160], color: "#ECE6DA"}
)";

// Where a colour shows inside a part of a screen picture (scene units).
PixelBounds ColourBoundsIn(const Image& shot, std::uint32_t rgb, glm::vec2 min, glm::vec2 max) {
  Image part;
  part.width = int(max.x - min.x);
  part.height = int(max.y - min.y);
  for (int y = 0; y < part.height; ++y) {
    const std::uint8_t* row = shot.Row(shot.height - int(max.y) + y) + static_cast<std::ptrdiff_t>(min.x) * 4;
    part.pixels.insert(part.pixels.end(), row, row + std::ptrdiff_t{part.width} * 4);
  }
  return ColourBounds(part, rgb, 24);
}

TEST_F(UiTest, ASampleScreenShowsTheLookAndCanBeSaved) {
  Node& screen = Build(kSampleScreen);
  screen.Stretch();
  const Image shot = Shot();

  const Rgba paper{0xFF, 0xF8, 0xEC, 255}, sun{0xFF, 0xC9, 0x3C, 255}, sky{0xCD, 0xEB, 0xFA, 255};
  EXPECT_TRUE(Near(PixelAt(shot, {20, 1900}), paper));
  EXPECT_TRUE(Near(PixelAt(shot, {540, 1200}), sky));
  EXPECT_TRUE(Near(PixelAt(shot, {170, 300}), sun));
  // The lip under the sun button is the same hue, darker.
  const Rgba lip = PixelAt(shot, {170, 196});
  const auto darker = [](int channel) { return static_cast<int>(std::lround(channel * 0.78)); };
  EXPECT_TRUE(Near(lip, {darker(0xFF), darker(0xC9), darker(0x3C), 255}));
  // The stage's rounded corners show paper, above and below, where its mask cuts the grass.
  EXPECT_TRUE(Near(PixelAt(shot, {43, 1482}), paper));
  EXPECT_TRUE(Near(PixelAt(shot, {43, 388}), paper));
  EXPECT_TRUE(Near(PixelAt(shot, {60, 420}), {0x8F, 0xD0, 0x83, 255}));
  // Text is ink, and the marked word coral.
  EXPECT_FALSE(ColourBoundsIn(shot, 0x2D2A4A, {100, 1500}, {980, 1900}).Empty());
  EXPECT_FALSE(ColourBoundsIn(shot, 0xF2545B, {100, 1500}, {980, 1900}).Empty());

  const char* out = std::getenv("TESSAREL_UI_LOOK");
  const std::string path = out ? out : ::testing::TempDir() + "ui-look.png";
  std::string error;
  EXPECT_TRUE(WritePng(shot, path, error)) << error;
}

}  // namespace
}  // namespace tessarel::testing
