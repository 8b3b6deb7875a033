/*
 * Checks how ParseMarkup splits a tagged string into the text to show and the spans that style it.
 * A table of cases covers which tags are taken and which stay visible, comparing the text and the
 * kinds of the spans. Two further tests look at what the table leaves out: the values carried by
 * colour and size spans, and the way from an offset in the shown text back to the markup.
 */
#include <gtest/gtest.h>

#include "engine/text/styled_text.h"

namespace tessarel {
namespace {

struct MarkupCase {
  const char* markup;
  const char* shown;
  std::vector<TextSpanKind> kinds;  // of the spans, in order of their start
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkupCase. Failures then name the markup.
void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.markup; }

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, ShowsTextAndStylesRanges) {
  const MarkupCase& c = GetParam();
  const StyledText styled = ParseMarkup(c.markup);
  EXPECT_EQ(styled.text, c.shown);
  std::vector<TextSpanKind> kinds;
  for (const TextSpan& span : styled.spans) {
    kinds.push_back(span.kind);
    // A span must cover at least one byte, which is why the empty bold pair in the table expects
    // no span at all.
    EXPECT_LT(span.begin, span.end);
    EXPECT_LE(span.end, styled.text.size());
  }
  EXPECT_EQ(kinds, c.kinds);
}

// In "<<b>>" the first "<" starts no known tag and stays, "<b>" opens bold, and the last ">" is
// bold text, giving "<>". A tag left open still yields its span, and crossed closing tags each end
// their own kind.
INSTANTIATE_TEST_SUITE_P(
    Tags, MarkupTest,
    ::testing::Values(MarkupCase{"<color=#F2545B>red</color> rest", "red rest", {TextSpanKind::Colour}},
                      MarkupCase{"<COLOR=\"#0E8A82CC\">x</Color>", "x", {TextSpanKind::Colour}},
                      MarkupCase{"<b>bold <i>both</i></b>", "bold both", {TextSpanKind::Bold, TextSpanKind::Italic}},
                      MarkupCase{"<size=80>big</size>", "big", {TextSpanKind::Size}},
                      MarkupCase{"<b>left open", "left open", {TextSpanKind::Bold}},
                      MarkupCase{"<b><i>crossed</b></i>", "crossed", {TextSpanKind::Bold, TextSpanKind::Italic}},
                      MarkupCase{"Score {0} of {x}", "Score {0} of {x}", {}},
                      // Whatever is not a whole, known tag is shown as it stands.
                      MarkupCase{"</b>stray close", "</b>stray close", {}},
                      MarkupCase{"<color=#12>short</color>", "<color=#12>short</color>", {}},
                      MarkupCase{"<color=#GGGGGG>hex</color>", "<color=#GGGGGG>hex</color>", {}},
                      MarkupCase{"<size=abc>x</size>", "<size=abc>x</size>", {}},
                      MarkupCase{"<size=-4>x", "<size=-4>x", {}},
                      MarkupCase{"<color>x</color>", "<color>x</color>", {}},
                      MarkupCase{"<unknown>x</unknown>", "<unknown>x</unknown>", {}},
                      MarkupCase{"a < b > c", "a < b > c", {}}, MarkupCase{"<b", "<b", {}},
                      MarkupCase{"<<b>>", "<>", {TextSpanKind::Bold}},
                      MarkupCase{"<b>\n</b>", "\n", {TextSpanKind::Bold}}, MarkupCase{"<b></b>empty", "empty", {}}));

TEST(Markup, ReadsColourAndSizeValues) {
  // Six digits leave alpha at 1, while eight put it last: 80 in hexadecimal is 128, so alpha is
  // 128/255, about 0.502. The shown text is "ohs", so the size span begins at 2.
  const StyledText styled = ParseMarkup("<color=#FF8000>o</color><color=#00000080>h</color><size=72.5>s</size>");
  ASSERT_EQ(styled.spans.size(), 3u);
  EXPECT_FLOAT_EQ(styled.spans[0].colour.r, 1.0f);
  EXPECT_NEAR(styled.spans[0].colour.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(styled.spans[0].colour.a, 1.0f);
  EXPECT_NEAR(styled.spans[1].colour.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(styled.spans[2].size, 72.5f);
  EXPECT_EQ(styled.spans[2].begin, 2u);
}

TEST(Markup, MapsShownOffsetsBackToTheMarkup) {
  const std::string markup = "<b>one</b> <color=#112233>two</color>";
  const StyledText styled = ParseMarkup(markup);
  ASSERT_EQ(styled.text, "one two");
  // Offset 0 maps past the opening tag to 3, and offset 4 maps to 26, after the colour tag. The
  // end of the text maps to the end of the markup, 37, behind the closing tag.
  EXPECT_EQ(styled.SourceOffset(0), markup.find("one"));
  EXPECT_EQ(styled.SourceOffset(4), markup.find("two"));
  EXPECT_EQ(styled.SourceOffset(styled.text.size()), markup.size());
}

}  // namespace
}  // namespace tessarel
