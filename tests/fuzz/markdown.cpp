// Markdown pages (the privacy policy and help texts, which may come from outside): any text gives blocks, never a
// crash, with heading levels and list depths in their ranges.
#include "engine/text/markdown.h"
#include "fuzz_common.h"

using namespace tessarel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const MarkdownBlock& block : ParseMarkdown(fuzz::Text(data, size))) {
    if (block.kind == MarkdownBlockKind::Heading) fuzz::Require(block.level >= 1 && block.level <= 6, "heading levels");
    if (block.kind == MarkdownBlockKind::ListItem) fuzz::Require(block.level >= 1, "list depths");
    for (const TextSpan& span : block.text.spans)
      fuzz::Require(span.begin <= span.end && span.end <= block.text.text.size(), "spans lie inside the text");
  }
  return 0;
}
