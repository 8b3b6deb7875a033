/*
 * Tests how text is laid out, drawn, cached and aligned. Each test puts a label on a fixture
 * canvas and then either asks it for its layout directly, or runs frames and inspects what came
 * out. Whole-screen checks go through InkOf, which reduces a shot to the bounds of its light
 * pixels, so they need light text on a dark screen. Cache checks compare pixel pointers and the
 * counters of render.texts().
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/text/text_cache.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

class LabelTest : public UiTest {
 protected:
  ui::Label& Text(Node& node, std::string text, float size) {
    auto& label = node.Add<ui::Label>();
    label.SetText(std::move(text));
    label.SetSize(size);
    label.SetColor(Color::White());
    return label;
  }
};

// Where a screen picture has light (text) pixels: bounds in scene units.
struct Ink {
  // Starts inside out, so the first light pixel sets both bounds; with no light pixel max stays
  // below min and Any() is false.
  glm::vec2 min{1e9f}, max{-1e9f};
  bool Any() const { return max.x >= min.x; }
};

Ink InkOf(const Image& screen) {
  Ink ink;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (screen.Row(y)[std::ptrdiff_t{x} * 4] > 128) {
        // Rows run from the top down while scene y runs up, so y is flipped; the half takes the
        // pixel's centre. On a screen 1920 high, row 0 becomes y 1919.5.
        const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(screen.height - y) - 0.5f);
        ink.min = glm::min(ink.min, at);
        ink.max = glm::max(ink.max, at);
      }
  return ink;
}

TEST_F(LabelTest, ALongTextShrinksToFitItsBox) {
  Node& node = Box(*canvas, "Question", {0, 0}, {400, 100});
  auto& label = Text(node, "Who ate the last slice of chocolate cake?", 80);
  // With wrapping off, a smaller size is the only way to fit, and the least size of 20 permits it.
  label.SetWrap(false);
  label.SetMinSize(20);
  const auto& layout = label.Layout();
  EXPECT_LT(layout.sizeUsed, 80.0f);
  EXPECT_GE(layout.sizeUsed, 20.0f);
  EXPECT_FALSE(layout.overflows);

  const Ink ink = InkOf(Shot());
  ASSERT_TRUE(ink.Any());
  // The 400 x 100 box is centred on (540, 960), so it spans x 340..740 and y 910..1010; one unit
  // is spared for soft edges.
  EXPECT_GE(ink.min.x, 340 - 1);
  EXPECT_LE(ink.max.x, 740 + 1);
  EXPECT_GE(ink.min.y, 910 - 1);
  EXPECT_LE(ink.max.y, 1010 + 1);
  EXPECT_GT(ink.max.x - ink.min.x, 300);  // it was shrunk to fit, not cut
}

TEST_F(LabelTest, WithoutALeastSizeItOverflowsAndSaysSo) {
  Node& node = Box(*canvas, "Question", {0, 0}, {400, 100});
  auto& label = Text(node, "Who ate the last slice of chocolate cake?", 80);
  label.SetWrap(false);
  EXPECT_TRUE(label.Layout().overflows);
  EXPECT_FLOAT_EQ(label.Layout().sizeUsed, 80.0f);
}

TEST_F(LabelTest, WrappingGivesLineStartsAndATallerPreferredHeight) {
  Node& node = Box(*canvas, "Hint", {0, 0}, {900, 400});
  auto& label = Text(node, "Tap the sun", 60);
  const float oneLine = label.PreferredHeight();
  EXPECT_EQ(label.LineStarts(), (std::vector<std::size_t>{0}));
  label.SetText("Tap the sun, then tap the moon, then tap the little star beside them");
  // 1.8 rather than 2 leaves room for line spacing that is not an exact multiple of one line's
  // height.
  EXPECT_GT(label.PreferredHeight(), oneLine * 1.8f);
  const auto& starts = label.LineStarts();
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[0], 0u);
  EXPECT_GT(starts[1], 0u);
}

TEST_F(LabelTest, TextIsDrawnOnceAndFadingDrawsNothingAgain) {
  Node& node = Box(*canvas, "Title", {0, 0}, {600, 120});
  auto& label = Text(node, "Brilliant!", 64);
  Frame();
  const auto* first = label.pixels().get();
  ASSERT_NE(first, nullptr);
  label.SetColor(Color::White().WithAlpha(0.3f));
  Frame();
  Frame();
  // Same pointer and still one entry: the new alpha is not part of what the cached pixels hold.
  EXPECT_EQ(label.pixels().get(), first);
  EXPECT_EQ(render.texts().Count(), 1u);
  label.SetText("Splendid!");
  Frame();
  EXPECT_NE(label.pixels().get(), first);
  // The first text's pixels are still counted beside the new ones.
  EXPECT_EQ(render.texts().Count(), 2u);
}

TEST_F(LabelTest, AColourPreparedWhileHiddenIsDrawnOnceAndShownWithNothingDrawn) {
  Node& node = Box(*canvas, "Number", {0, 0}, {200, 120});
  auto& label = Text(node, "12", 64);
  label.PrepareColor(Color{1, 0, 0, 1});
  EXPECT_EQ(render.texts().Drawn(), 0u) << "nothing before it is drawn: its scale is not known";
  node.SetLocalScale(glm::vec3(1.2f));
  Frame();
  ASSERT_EQ(render.texts().Drawn(), 1u);

  node.SetActive(false);
  label.PrepareColor(Color{1, 0, 0, 1});
  EXPECT_EQ(render.texts().Drawn(), 2u);
  // Shown again in that colour, a little smaller: the prepared pixels are the ones shown.
  label.SetColor(Color{1, 0, 0, 1});
  // The red pixels were prepared at scale 1.2; showing them at 1.0 must re-use them, so the count
  // stays at 2: one white, one red.
  node.SetLocalScale(glm::vec3(1.0f));
  node.SetActive(true);
  Frame();
  EXPECT_EQ(render.texts().Drawn(), 2u);
  ASSERT_NE(label.pixels(), nullptr);
  const Image& image = label.pixels()->image;
  bool red = false;
  for (int y = 0; y < image.height && !red; ++y)
    for (int x = 0; x < image.width && !red; ++x) {
      // Four bytes a pixel, alpha last. Asking for high alpha skips the soft edges of the digits,
      // and one solid red pixel is enough.
      const auto* pixel = image.Row(y) + std::ptrdiff_t{x} * 4;
      red = pixel[3] > 200 && pixel[0] > 200 && pixel[1] < 40;
    }
  EXPECT_TRUE(red) << "in the colour it was prepared in";
}

TEST_F(LabelTest, AlignmentPlacesTextInItsBox) {
  Node& left = Box(*canvas, "Left", {0, 300}, {800, 100});
  Text(left, "Ned", 60).SetAlign(TextAlign::Left);
  Ink ink = InkOf(Shot());
  // The box spans x 140..940 about the middle at 540, so a short word must lie wholly in one half,
  // within 20 of its edge.
  EXPECT_LT(ink.min.x, 140 + 20);
  EXPECT_LT(ink.max.x, 540);

  left.Get<ui::Label>()->SetAlign(TextAlign::Right);
  ink = InkOf(Shot());
  EXPECT_GT(ink.max.x, 940 - 20);
  EXPECT_GT(ink.min.x, 540);
}

}  // namespace
}  // namespace tessarel::testing
