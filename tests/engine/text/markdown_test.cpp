/*
 * Checks ParseMarkdown by comparing the blocks it returns, and RenderMarkdown by measuring the
 * picture it makes of them. Block text is compared after the Markdown signs are gone, and styled
 * stretches are found through spans that hold offsets into that cleaned text. The layout test
 * renders the same page the parsing test reads, so a parsing change can move its result too. It
 * compares sizes and ink edges, not exact pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/text/markdown.h"
#include "image_probe.h"

namespace tessarel {
namespace {

constexpr const char* kPage = R"(# Your data

We keep **your progress** on this *device* only. Read [the full page](https://tessarel.invalid/privacy).
Second line &amp; more.

- Scores
- Settings
  - Sound

3. Third
4. Fourth

## Contact
)";

// Cuts out the text of the first span of this kind. With no such span the result is empty, so a
// lost style fails the comparison with the expected words.
std::string Spanned(const MarkdownBlock& block, TextSpanKind kind) {
  for (const TextSpan& span : block.text.spans) {
    if (span.kind == kind) return block.text.text.substr(span.begin, span.end - span.begin);
  }
  return {};
}

TEST(Markdown, ReadsBlocksInOrder) {
  const auto blocks = ParseMarkdown(kPage);
  struct Want {
    MarkdownBlockKind kind;
    int level;
    const char* marker;
    const char* text;
  };
  // Level is the heading's depth or the list item's nesting, and 0 for a paragraph. The line break
  // inside the paragraph becomes a space, and numbered items keep the number written in the
  // source, here starting at 3.
  const std::vector<Want> want = {
      {MarkdownBlockKind::Heading, 1, "", "Your data"},
      {MarkdownBlockKind::Paragraph, 0, "",
       "We keep your progress on this device only. Read the full page. Second line & more."},
      {MarkdownBlockKind::ListItem, 1, "\u2022", "Scores"},
      {MarkdownBlockKind::ListItem, 1, "\u2022", "Settings"},
      {MarkdownBlockKind::ListItem, 2, "\u2022", "Sound"},
      {MarkdownBlockKind::ListItem, 1, "3.", "Third"},
      {MarkdownBlockKind::ListItem, 1, "4.", "Fourth"},
      {MarkdownBlockKind::Heading, 2, "", "Contact"},
  };
  // Stops the test on a wrong count, since the loop below indexes blocks up to want's size.
  ASSERT_EQ(blocks.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blocks[i].kind, want[i].kind);
    EXPECT_EQ(blocks[i].level, want[i].level);
    EXPECT_EQ(blocks[i].marker, want[i].marker);
    EXPECT_EQ(blocks[i].text.text, want[i].text);
  }
  EXPECT_EQ(Spanned(blocks[1], TextSpanKind::Bold), "your progress");
  EXPECT_EQ(Spanned(blocks[1], TextSpanKind::Italic), "device");
}

TEST(Markdown, KeepsWhatItDoesNotStyleAsText) {
  // The C++ escapes leave one backslash before a real newline: a hard break, kept as a newline,
  // unlike the plain break in kPage. The character references are hexadecimal 41, which is A, and
  // decimal 66, which is B.
  const auto blocks = ParseMarkdown("Use `code`, <span>html</span>, &#x41;&#66; and <b>tags</b>\\\nnext");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].text.text, "Use code, <span>html</span>, AB and <b>tags</b>\nnext");
  EXPECT_TRUE(blocks[0].text.spans.empty());
  EXPECT_TRUE(ParseMarkdown("").empty());
}

TEST(Markdown, ReadsATextWithNoTerminatingZeroWithinItsSize) {
  // A page in a buffer of its own exact size, as read from a file: the sanitized tests catch any read past its end.
  const std::string page = "These terms cover your use of this build.\n";
  const auto buffer = std::make_unique<char[]>(page.size());
  std::copy(page.begin(), page.end(), buffer.get());
  const auto blocks = ParseMarkdown(std::string_view(buffer.get(), page.size()));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].text.text, "These terms cover your use of this build.");
}

TEST(Markdown, LaysOutOneTallImage) {
  TextStyle body;
  body.size = 40.0f;
  const auto blocks = ParseMarkdown(kPage);
  const Image page = RenderMarkdown(blocks, body, 700);
  ASSERT_EQ(page.width, 700);
  // Eight blocks of at least one 40 px line each.
  EXPECT_GT(page.height, 8 * 45);
  // The right edge is exclusive, so ink in the last column gives exactly 700. The bottom check
  // keeps the image from ending in 20 or more rows without ink.
  const auto ink = testing::InkBounds(page);
  EXPECT_LT(ink.left, 10);
  EXPECT_LE(ink.right, 700);
  EXPECT_GT(ink.bottom, page.height - 20);
  // A narrower page wraps the long paragraph into more lines.
  EXPECT_GT(RenderMarkdown(blocks, body, 400).height, page.height);
}

}  // namespace
}  // namespace tessarel
