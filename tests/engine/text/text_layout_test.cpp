/*
 * Lays out labels and checks them by the bounds of the pixels drawn and by what the layout
 * reports: size used, extent, line starts, overflow and spill. Most tests start from Style, change
 * the fields they are about, build a TextLayout and read it or the Image from Rasterise. Where
 * parts of one label must be told apart, markup gives each its own colour and ColourBounds finds
 * it in the image. Limits on ink are loose by some pixels because glyphs do not fill the line they
 * stand in. A box height of zero sets no limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/text_layout.h"
#include "image_probe.h"

namespace tessarel {
namespace {

using testing::ColourBounds;
using testing::InkBounds;
using testing::PixelBounds;

// These two values must stay equal to the #F2545B and #0E8A82 written in the markup of the tests,
// since ColourBounds looks for them in the image.
constexpr std::uint32_t kCoral = 0xF2545B;
constexpr std::uint32_t kTeal = 0x0E8A82;
// Arabic letters in their presentation forms, as text arrives after shaping at load.
constexpr const char* kShapedArabic = "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E";

// Sets nothing but the size. Every other field keeps its default, so a test that needs shrinking,
// an alignment or no wrapping has to say so itself.
TextStyle Style(float size = 48.0f) {
  TextStyle style;
  style.size = size;
  return style;
}

struct AlignCase {
  TextAlign align;
  TextVerticalAlign vertical;
};

class LabelAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LabelAlignTest, InkSitsWhereTheAlignmentSays) {
  const AlignCase& c = GetParam();
  // Both ways of laying out are tried, since the alignment has to hold whether or not lines may
  // wrap.
  for (const bool wrap : {true, false}) {
    TextStyle style = Style();
    style.align = c.align;
    style.verticalAlign = c.vertical;
    style.wrap = wrap;
    const Image image = TextLayout("Tessarel", style, TextBox{600, 300}).Rasterise();
    ASSERT_EQ(image.width, 600);
    ASSERT_EQ(image.height, 300);
    const PixelBounds ink = InkBounds(image);
    // The two width limits give the edge checks their meaning. With ink between 150 and 300 px
    // wide in a box of 600, a left edge under 10 puts the right edge under 310, so no label can
    // pass as both left and right aligned.
    ASSERT_GT(ink.Width(), 150);
    EXPECT_LT(ink.Width(), 300);
    SCOPED_TRACE(wrap ? "wrapping" : "not wrapping");
    if (c.align == TextAlign::Left) {
      EXPECT_LT(ink.left, 10);
    }
    if (c.align == TextAlign::Centre) {
      EXPECT_NEAR(ink.CentreX(), 300, 8);
    }
    if (c.align == TextAlign::Right) {
      EXPECT_GT(ink.right, 590);
    }
    // The line's own room above and below the ink (ascent, descent) keeps the ink a little off the edges.
    if (c.vertical == TextVerticalAlign::Top) {
      EXPECT_LT(ink.top, 25);
    }
    if (c.vertical == TextVerticalAlign::Middle) {
      EXPECT_NEAR(ink.CentreY(), 150, 12);
    }
    if (c.vertical == TextVerticalAlign::Bottom) {
      // No letter of "Tessarel" goes below the baseline, so the line's whole descent lies empty
      // under the ink. That is why the ink may end up to 35 px above the bottom of the 300 px box.
      EXPECT_GT(ink.bottom, 265);
    }
  }
}

// Each horizontal and each vertical alignment occurs at least once, but not all nine pairings are
// tried.
INSTANTIATE_TEST_SUITE_P(Corners, LabelAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, TextVerticalAlign::Top},
                                           AlignCase{TextAlign::Centre, TextVerticalAlign::Middle},
                                           AlignCase{TextAlign::Right, TextVerticalAlign::Bottom},
                                           AlignCase{TextAlign::Right, TextVerticalAlign::Top}));

TEST(TextLayout, UnboundedLabelIsAsLargeAsItsText) {
  const TextLayout layout("Hello", Style(60.0f));
  const Image image = layout.Rasterise();
  // The extent is fractional and an image has whole pixels, so the size is rounded up; rounding
  // down could cut off the last column or row.
  EXPECT_EQ(image.width, static_cast<int>(std::ceil(layout.Extent().width)));
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(layout.Extent().height)));
  const PixelBounds ink = InkBounds(image);
  EXPECT_GT(ink.Width(), image.width * 3 / 4);
  // Capitals and ascenders of a 60 px font stand about 40 px tall.
  EXPECT_GT(ink.Height(), 35);
  EXPECT_LT(ink.Height(), 60);
}

TEST(TextLayout, WrapsBetweenWordsAndReportsWhereLinesStart) {
  const std::string text = "one two three four five six";
  const TextLayout layout(text, Style(), TextBox{.width = 260});
  const auto& starts = layout.LineStarts();
  ASSERT_GT(starts.size(), 1u);
  EXPECT_EQ(starts.front(), 0u);
  for (const std::size_t start : starts) {
    // A line starts at the first byte of its word, and the space before it belongs to the line
    // above. Were "two" to open a line, its start would be 4 and text[3] the space. The test for 0
    // has to come first, as start is unsigned and start - 1 would wrap round.
    EXPECT_TRUE(start == 0 || text[start - 1] == ' ') << start;
  }
  EXPECT_LE(InkBounds(layout.Rasterise()).right, 260);
  EXPECT_LE(layout.Extent().width, 260.0f);
}

TEST(TextLayout, LineStartsCountMarkupBytes) {
  const std::string text = "<b>alpha</b> <color=#F2545B>beta</color>\n<i>gamma</i> delta";
  const TextLayout layout(text, Style());
  // Starts are offsets into the text with its tags, and a line that opens with a tag starts at the
  // tag. Here the second line starts at byte 41, while in the visible text "gamma" is at 11.
  EXPECT_EQ(layout.LineStarts(), (std::vector<std::size_t>{0, text.find("<i>")}));
  const TextLayout wrapped(text, Style(), TextBox{.width = 200});
  EXPECT_EQ(wrapped.LineStarts(),
            (std::vector<std::size_t>{0, text.find("<color"), text.find("<i>"), text.find("delta")}));
  TextStyle plain = Style();
  plain.markup = false;
  // The newline at the end opens an empty third line, whose start, 6, is the length of the text. A
  // start may therefore be one past the last byte, so check it before indexing with it.
  EXPECT_EQ(TextLayout("ab\ncd\n", plain).LineStarts(), (std::vector<std::size_t>{0, 3, 6}));
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
  TextStyle style = Style(80.0f);
  style.minSize = 40.0f;
  const TextBox box{500, 200};
  const std::string text = "A question that is too long for its box at first";
  const TextLayout layout(text, style, box);
  EXPECT_LT(layout.SizeUsed(), 80.0f);
  EXPECT_GE(layout.SizeUsed(), 40.0f);
  EXPECT_FALSE(layout.Overflows());
  EXPECT_LE(layout.Extent().height, box.height);
  EXPECT_LE(layout.Extent().width, box.width);
  // One pixel more would not have fitted.
  TextStyle larger = style;
  larger.size = layout.SizeUsed() + 1.0f;
  // With the least size still at 40 the layout would shrink back to a size that fits and report no
  // overflow.
  larger.minSize = 0.0f;
  EXPECT_TRUE(TextLayout(text, larger, box).Overflows());
  // Text that fits keeps its size.
  EXPECT_EQ(TextLayout("Short", style, box).SizeUsed(), 80.0f);
}

// The size a shrinking label takes is the largest whole step down from its size that fits its box, however the
// search for it runs: each candidate is laid out here at that one size, wrapped to the box's width.
TEST(TextLayout, ShrinkingPicksTheLargestStepThatFits) {
  struct Case {
    const char* text;
    float size, minSize;
    TextBox box;
    bool wrap;
  };
  const Case cases[] = {
      {"A question that is too long for its box at first", 80, 40, {500, 200}, true},
      {"Find every clue first!", 84, 52, {920, 180}, true},
      {"Become a Diamond member", 76, 48, {600, 180}, true},
      {"Short", 90, 20, {120, 60}, true},
      {"Far too many words to ever fit in a box as small as this one is", 60, 40, {300, 100}, true},
      {"A line that may not wrap at all", 60, 20, {400, 0}, false},
      {"Not quite!", 80.5f, 48.25f, {217, 79}, true},
      {"Tall\nand\nnarrow\nlines", 70, 10, {400, 150}, true},
  };
  for (const Case& c : cases) {
    TextStyle style = Style(c.size);
    style.minSize = c.minSize;
    style.wrap = c.wrap;
    float expected = c.minSize;
    // A plain walk down in steps of 1 px, which gives the answer the layout must match. The last
    // step is raised to the least size: from 80.5 with a least size of 48.25 it tries 80.5, 79.5
    // and so on to 48.5, then 48.25 in place of 47.5.
    for (float size = c.size;; size -= 1.0f) {
      TextStyle fixed = style;
      fixed.size = std::max(size, c.minSize);
      // Equal size and least size pin the layout, so it cannot shrink on its own while a candidate
      // is measured.
      fixed.minSize = fixed.size;
      // The box has no height here, so the lines are wrapped to the width alone and the height
      // they need is compared afterwards.
      const TextLayout alone(c.text, fixed, TextBox{.width = c.box.width});
      // Extent alone is not enough: a word too wide for the box is broken to fit, which keeps the
      // extent within the width but makes Spills true. The 0.01 allows for rounding in the float
      // sums.
      const bool fits = !alone.Spills() && alone.Extent().width <= c.box.width + 0.01f &&
                        (c.box.height <= 0.0f || alone.Extent().height <= c.box.height + 0.01f);
      if (fits || size <= c.minSize) {
        expected = fits ? fixed.size : c.minSize;
        break;
      }
    }
    EXPECT_EQ(TextLayout(c.text, style, c.box).SizeUsed(), expected) << c.text;
  }
}

TEST(TextLayout, ShrinksWhenOneLineIsTooWideWithoutWrapping) {
  TextStyle style = Style(60.0f);
  style.minSize = 20.0f;
  style.wrap = false;
  // The height of 0 sets no limit, so the width of the single line is the one thing that can make
  // this label shrink.
  const TextLayout layout("A line that may not wrap at all", style, TextBox{400, 0});
  EXPECT_LT(layout.SizeUsed(), 60.0f);
  EXPECT_EQ(layout.LineStarts().size(), 1u);
  EXPECT_LE(layout.Extent().width, 400.0f);
}

TEST(TextLayout, ReportsOverflowAtTheLeastSize) {
  TextStyle style = Style(60.0f);
  style.minSize = 40.0f;
  const TextLayout layout("Far too many words to ever fit in a box as small as this one is", style, TextBox{300, 100});
  EXPECT_TRUE(layout.Overflows());
  EXPECT_EQ(layout.SizeUsed(), 40.0f);
  // Text that overflows does not enlarge the image: it keeps the size of the box.
  const Image image = layout.Rasterise();
  EXPECT_EQ(image.width, 300);
  EXPECT_EQ(image.height, 100);
}

TEST(TextLayout, BreaksAWordThatCannotFitRatherThanSpill) {
  const TextLayout layout("Unbreakablelongwordhere", Style(60.0f), TextBox{.width = 250});
  // A broken word does not count as overflow, as the pieces fit the width and the height has no
  // limit. Spills is what reports it.
  EXPECT_FALSE(layout.Overflows());
  EXPECT_GT(layout.LineStarts().size(), 1u);
  EXPECT_LE(InkBounds(layout.Rasterise()).right, 250);
}

TEST(TextLayout, SpillsWhenInkIsCutOffOrAWordIsBroken) {
  // The two flags are independent, and the cases cover all four combinations. Overflow is about
  // the room the lines take, spill about ink cut off or a word broken: a 60 px "8" needs more than
  // 52 px for its line, but loses ink only when the box is down to 30.
  struct Case {
    const char* text;
    TextBox box;
    bool overflows;
    bool spills;
  };
  // A digit in a box just its own size: the line's spacing above and below overflows, the ink stays inside.
  for (const Case& c :
       {Case{"8", TextBox{60, 52}, true, false}, Case{"8", TextBox{60, 30}, true, true},
        Case{"Unbreakablelongwordhere", TextBox{250, 300}, false, true},
        Case{"Two words", TextBox{600, 300}, false, false}, Case{"Fits well", TextBox{600, 100}, false, false}}) {
    const TextLayout layout(c.text, Style(60.0f), c.box);
    EXPECT_EQ(layout.Overflows(), c.overflows) << c.text << " in " << c.box.width << " x " << c.box.height;
    EXPECT_EQ(layout.Spills(), c.spills) << c.text << " in " << c.box.width << " x " << c.box.height;
  }
}

TEST(TextLayout, CountsCharactersNoFontCanDraw) {
  EXPECT_EQ(TextLayout("Plain words", Style(60.0f)).MissingGlyphs(), 0);
  EXPECT_EQ(TextLayout(kShapedArabic, Style(60.0f)).MissingGlyphs(), 0);
  // Private-use characters have no glyph in any font the game ships.
  EXPECT_EQ(TextLayout("a\uE000b\uE001", Style(60.0f)).MissingGlyphs(), 2);
}

TEST(TextLayout, MarkupColoursTheirOwnWords) {
  const Image image =
      TextLayout("ink <color=#F2545B>coral</color> ink <color=#0E8A82>teal</color>", Style(60.0f)).Rasterise();
  const PixelBounds coral = ColourBounds(image, kCoral);
  const PixelBounds teal = ColourBounds(image, kTeal);
  const PixelBounds ink = ColourBounds(image, 0x2D2A4A);
  ASSERT_FALSE(coral.Empty());
  ASSERT_FALSE(teal.Empty());
  ASSERT_FALSE(ink.Empty());
  // The ink colour covers both untagged words, so its bounds run from the first to the last of
  // them. Its left edge alone tells where the label begins.
  EXPECT_GT(coral.left, ink.left + 60);  // "ink " comes first
  EXPECT_LT(coral.right, teal.left);
  EXPECT_GT(coral.Width(), 100);
}

TEST(TextLayout, SizeTagScalesWithShrinking) {
  const Image full = TextLayout("<size=96><color=#F2545B>H</color></size>H", Style(48.0f)).Rasterise();
  const PixelBounds big = ColourBounds(full, kCoral);
  const PixelBounds all = InkBounds(full);
  // The 96 px letter takes up the full height of the ink, so the 48 px one beside it must lie
  // within its top and bottom, give or take 2 px.
  EXPECT_NEAR(big.Height(), all.Height(), 2);
  EXPECT_GT(big.Height(), 60);
  TextStyle shrinking = Style(48.0f);
  shrinking.minSize = 24.0f;
  // A height of 70 is too little for the line of the 96 px letter, though 48 px text by itself
  // would need less. The label has to shrink because of the tagged size.
  const TextLayout halved("<size=96><color=#F2545B>H</color></size>H", shrinking, TextBox{.height = 70});
  EXPECT_LT(halved.SizeUsed(), 48.0f);
  EXPECT_LE(ColourBounds(halved.Rasterise(), kCoral).Height(), 70);
}

TEST(TextLayout, BrokenMarkupAndBadBytesStillDraw) {
  // The last string is given its length, 8, because without it the constructor would stop at the
  // zero byte and keep just "nul".
  for (const std::string& text :
       std::vector<std::string>{"<color=#zz>x</color>", "</size>", "<b", "a\xff\xfe b", std::string("nul\0byte", 8)}) {
    const TextLayout layout(text, Style(), TextBox{.width = 400});
    EXPECT_FALSE(InkBounds(layout.Rasterise()).Empty()) << text;
    for (const std::size_t start : layout.LineStarts()) EXPECT_LE(start, text.size());
  }
}

TEST(TextLayout, NonsenseSizesStillLayOut) {
  // NaN is the case that slips through simple range checks, since every ordered comparison with it
  // is false. For the same reason the check on SizeUsed below fails if NaN comes out.
  for (const float size : {0.0f, -5.0f, std::nanf(""), 1e9f}) {
    TextStyle style = Style(size);
    style.minSize = size;
    style.lineSpacing = size;
    const TextLayout layout("x", style, TextBox{200, 100});
    EXPECT_GE(layout.SizeUsed(), 1.0f) << size;
    EXPECT_EQ(layout.Rasterise().width, 200) << size;
  }
}

TEST(TextLayout, EmptyTextGivesAnEmptyOrClearImage) {
  // Without a box the image takes its size from the text, so no text gives no image. With a box
  // the size is fixed, and the image is there but fully transparent.
  EXPECT_TRUE(TextLayout("", Style()).Rasterise().Empty());
  const Image boxed = TextLayout("", Style(), TextBox{100, 50}).Rasterise();
  EXPECT_EQ(boxed.width, 100);
  EXPECT_TRUE(InkBounds(boxed).Empty());
}

TEST(TextLayout, ArabicAndEmojiDraw) {
  const Image arabic = TextLayout(kShapedArabic, Style(60.0f)).Rasterise();
  EXPECT_GT(InkBounds(arabic).Width(), 80);
  const Image emoji = TextLayout("\U0001F955", Style(60.0f)).Rasterise();
  // The carrot is drawn in its own colours, not in the text's ink.
  EXPECT_FALSE(testing::BoundsWhere(emoji, [](const std::array<int, 4>& p) {
                 // This accepts a nearly opaque orange: strong red, middling green, little blue.
                 // The default ink, 0x2D2A4A, has a red of 45 and cannot pass, so a glyph filled
                 // with the text's colour would fail the test.
                 return p[3] > 200 && p[0] > 200 && p[1] > 60 && p[1] < 180 && p[2] < 90;
               }).Empty());
}

struct OrderCase {
  const char* first;
  const char* second;
  bool rightToLeft;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.first << "|" << c.second << (c.rightToLeft ? " right to left" : " left to right");
}

class CharacterOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Text arrives in display order, so neither flag may reorder it: without the flag the first character is
// leftmost, with it rightmost, whatever script the characters are in.
TEST_P(CharacterOrderTest, KeepsTheOrderGiven) {
  const OrderCase& c = GetParam();
  TextStyle style = Style(60.0f);
  style.rightToLeft = c.rightToLeft;
  // The label is aligned to the side its first character should be on, so the checks can test the
  // edge it starts from as well as the order.
  style.align = c.rightToLeft ? TextAlign::Right : TextAlign::Left;
  const std::string text = std::string("<color=#F2545B>") + c.first + "</color><color=#0E8A82>" + c.second + "</color>";
  const Image image = TextLayout(text, style, TextBox{.width = 500}).Rasterise();
  const PixelBounds first = ColourBounds(image, kCoral);
  const PixelBounds second = ColourBounds(image, kTeal);
  ASSERT_FALSE(first.Empty());
  ASSERT_FALSE(second.Empty());
  if (c.rightToLeft) {
    EXPECT_GT(first.CentreX(), second.CentreX());
    EXPECT_GT(first.right, 450);  // laid from the right edge
  } else {
    EXPECT_LT(first.CentreX(), second.CentreX());
    EXPECT_LT(first.left, 50);
  }
}

// Latin letters, shaped Arabic letters and Arabic-Indic digits are each tried with both flags. The
// usual bidirectional rules would turn some of them round, for instance the digits, which run left
// to right even in right-to-left text.
INSTANTIATE_TEST_SUITE_P(Scripts, CharacterOrderTest,
                         ::testing::Values(OrderCase{"ab", "cd", false}, OrderCase{"ab", "cd", true},
                                           OrderCase{"\uFEE3\uFEAE", "\uFEA3\uFE8E", false},
                                           OrderCase{"\uFEE3\uFEAE", "\uFEA3\uFE8E", true},
                                           OrderCase{"\u0661\u0662", "\u0663\u0664", false},
                                           OrderCase{"\u0661\u0662", "\u0663\u0664", true}));

TEST(TextLayout, RightToLeftLinesStartAtTheRightAndWrapInOrder) {
  TextStyle style = Style(60.0f);
  style.rightToLeft = true;
  style.align = TextAlign::Right;
  const std::string text = std::string(kShapedArabic) + " " + kShapedArabic + " " + kShapedArabic;
  const TextLayout layout(text, style, TextBox{.width = 200});
  ASSERT_GT(layout.LineStarts().size(), 1u);
  // The offset counts UTF-8 bytes: five letters of three bytes each make 15, and the space brings
  // the second line's start to 16.
  EXPECT_EQ(layout.LineStarts()[1], std::string(kShapedArabic).size() + 1);
  const PixelBounds ink = InkBounds(layout.Rasterise());
  EXPECT_GT(ink.right, 180);
}

// Adds up alpha, the fourth byte of each pixel, so the result is an amount of coverage and not a
// number of pixels: a solid pixel adds 255, a half-covered one about 128. A full 400 x 120 image
// comes to 12,240,000, well within an int.
int CoveredPixels(const Image& image) {
  int sum = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i];
  return sum;
}

// A final seen's tail reaches past the end of its line; at the box's edge it must not be cut off.
TEST(TextLayout, InkReachingPastTheLineStaysInsideTheBox) {
  std::vector<int> coverage;
  for (const TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
    TextStyle style = Style(80.0f);
    style.rightToLeft = true;
    style.align = align;
    coverage.push_back(CoveredPixels(TextLayout("\uFEB2\uFEE0\uFECB", style, TextBox{400, 120}).Rasterise()));
  }
  // The entries follow the order of the loop: left, centre, right. The centred label has room on
  // both sides and serves as the reference; a tail cut off at an edge would lower the sum by more
  // than the half per cent allowed.
  EXPECT_NEAR(coverage[2], coverage[1], coverage[1] / 200.0);
  EXPECT_NEAR(coverage[0], coverage[1], coverage[1] / 200.0);
}

TEST(TextLayout, RightToLeftDoesNotMirrorBrackets) {
  TextStyle rightToLeft = Style(60.0f);
  rightToLeft.rightToLeft = true;
  for (const char* bracket : {"(", "[", "<", "\u00AB"}) {
    TextStyle plain = Style(60.0f);
    // Markup is off for both styles because "<" could otherwise be taken for the start of a tag.
    // With a single character there is no order to change, so any difference in pixels would come
    // from the flag altering the glyph.
    plain.markup = rightToLeft.markup = false;
    const Image given = TextLayout(bracket, plain).Rasterise();
    const Image flagged = TextLayout(bracket, rightToLeft).Rasterise();
    ASSERT_EQ(given.width, flagged.width) << bracket;
    EXPECT_EQ(given.pixels, flagged.pixels) << bracket;
  }
}

TEST(TextLayout, MeasuresPreferredSizeForAWidth) {
  const std::string text = "Measure me across a narrow and then a wide box";
  const TextExtent narrow = MeasureText(text, Style(), 300.0f);
  const TextExtent wide = MeasureText(text, Style(), 3000.0f);
  EXPECT_LE(narrow.width, 300.0f);
  EXPECT_GT(narrow.height, wide.height * 2);
  // A width of 0 means no limit, which gives the same width as 3000 because the text fits on one
  // line there.
  EXPECT_EQ(MeasureText(text, Style(), 0.0f).width, wide.width);
  TextStyle spaced = Style();
  spaced.lineSpacing = 2.0f;
  EXPECT_GT(MeasureText(text, spaced, 300.0f).height, narrow.height * 1.5f);
}

}  // namespace
}  // namespace tessarel
