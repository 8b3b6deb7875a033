// Text with styled ranges: what label markup and markdown are turned into before layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace tessarel {

enum class TextSpanKind { Colour, Bold, Italic, Size };

/// One styled range of a StyledText, in byte offsets [begin, end) of its `text`.
struct TextSpan {
  TextSpanKind kind = TextSpanKind::Bold;
  std::size_t begin = 0;
  std::size_t end = 0;
  glm::vec4 colour{1.0f};  // Colour spans: straight (not premultiplied) RGBA in 0..1
  float size = 0.0f;       // Size spans: pixels at the label's full size

  bool operator==(const TextSpan&) const = default;
};

/// Displayed text plus its styled ranges. Spans that start later win where spans of one kind overlap.
struct StyledText {
  std::string text;
  std::vector<TextSpan> spans;
  /// source[i] is the byte offset in the original (marked-up) text of text byte i; one entry past the end.
  /// Empty means the text is the original.
  std::vector<std::size_t> source;

  /// The offset in the original text of byte `offset` of `text`.
  std::size_t SourceOffset(std::size_t offset) const {
    if (source.empty()) return offset;
    return source[std::min(offset, source.size() - 1)];
  }
};

/// Reads label markup: `<color=#RRGGBB>` (or #RRGGBBAA), `<b>`, `<i>` and `<size=N>` (pixels), each closed by its
/// `</...>` tag; a tag left open runs to the end. Anything else, including a malformed or unmatched tag, is kept
/// as the text it is. "{0}"-style placeholders are ordinary text.
StyledText ParseMarkup(std::string_view markup);

}  // namespace tessarel
