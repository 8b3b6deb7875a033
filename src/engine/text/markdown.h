// Markdown (policy and help pages) read into styled paragraphs and laid out as one tall image.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/text/styled_text.h"
#include "engine/text/text_style.h"

namespace tessarel {

enum class MarkdownBlockKind { Heading, Paragraph, ListItem };

/// One paragraph of a page. Bold and italic are spans; links, code and inline HTML are kept as their text.
struct MarkdownBlock {
  MarkdownBlockKind kind = MarkdownBlockKind::Paragraph;
  /// Heading level (1 to 6), or list depth (1 for the outermost list); 0 for a paragraph.
  int level = 0;
  /// A list item's bullet ("•") or number ("3."); empty for the further paragraphs of an item.
  std::string marker;
  StyledText text;
};

/// Reads CommonMark. Never fails: anything it does not style is kept as text.
std::vector<MarkdownBlock> ParseMarkdown(std::string_view markdown);

/// Lays the blocks one under the other in an image `width` wide and as tall as they need, in the body style:
/// headings larger, list items indented behind their markers.
Image RenderMarkdown(const std::vector<MarkdownBlock>& blocks, const TextStyle& body, int width);

}  // namespace tessarel
