#include "engine/text/right_to_left.h"

#include <gtest/gtest.h>

#include "engine/text/styled_text.h"

namespace tessarel {
namespace {

TEST(RightToLeftTest, ArabicLettersJoinAndDigitsTurnEasternOutsideTagsAndPlaceholders) {
  // "سلام" = seen, lam, alef, meem: seen initial, then lam and alef as their joined ligature, meem isolated.
  EXPECT_EQ(ShapeArabicLetters("سلام", false), "\uFEB3\uFEFC\uFEE1");
  // "بيت": beh initial, yeh medial, teh final.
  EXPECT_EQ(ShapeArabicLetters("بيت", false), "\uFE91\uFEF4\uFE96");
  EXPECT_EQ(ShapeArabicLetters("<size=40>12</size> {x} {0}", true), "<size=40>١٢</size> {x} {0}");
  EXPECT_EQ(ShapeArabicLetters("Level 3", false), "Level 3");
}

TEST(RightToLeftTest, DisplayFormReadsCorrectlyFromTheRightEdge) {
  // Pure right-to-left text comes out in its logical order: the label lays the first character at the right edge.
  EXPECT_EQ(RightToLeftDisplayForm("\uFEB3\uFEFC\uFEE1"), "\uFEB3\uFEFC\uFEE1");
  // A number inside keeps its digits in reading order once laid out from the right: reversed here.
  EXPECT_EQ(RightToLeftDisplayForm("ب 12"), "ب 21");
  // Paragraphs keep their order; brackets are mirrored for display.
  EXPECT_EQ(RightToLeftDisplayForm("ا\nب (ج)"), "ا\nب )ج(");
}

TEST(RightToLeftTest, MarkupStaysValidAroundTheCharactersItStyled) {
  const std::string shown = RightToLeftDisplayForm("ا <color=#F2545B>بج</color> د");
  const StyledText styled = ParseMarkup(shown);
  EXPECT_EQ(styled.text, "ا بج د");
  ASSERT_EQ(styled.spans.size(), 1u);
  EXPECT_EQ(styled.text.substr(styled.spans[0].begin, styled.spans[0].end - styled.spans[0].begin), "بج");
}

TEST(RightToLeftTest, BrokenUtf8BeforeMarkupStaysInsideTheText) {
  // Stray continuation bytes decode to more characters than lead bytes count: the display form still has its one
  // bold range, inside the text (the sanitized tests catch a write past the end of the table that maps them).
  const std::string shown = RightToLeftDisplayForm("N\xAA\xAA\xAA\xAA\xAA <b>ab</b>");
  const StyledText styled = ParseMarkup(shown);
  ASSERT_EQ(styled.spans.size(), 1u);
  EXPECT_LT(styled.spans[0].begin, styled.spans[0].end);
  EXPECT_LE(styled.spans[0].end, styled.text.size());
}

}  // namespace
}  // namespace tessarel
