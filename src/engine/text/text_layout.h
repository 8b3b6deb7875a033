// Lays out one label's text with Pango and rasterises it into an Image.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/text/styled_text.h"
#include "engine/text/text_style.h"

namespace tessarel {

/// The room text takes, in pixels.
struct TextExtent {
  float width = 0.0f;
  float height = 0.0f;
};

/// A text laid into a box: shrunk if it must be, measured, and ready to rasterise.
///
/// Text that does not fit at the style's size is shrunk (when the style allows) to the largest whole-pixel size
/// that fits, down to `minSize`. Text that does not fit even then is laid at the least size, with long words
/// broken, and reports Overflows(). Layout never reorders characters (see TextStyle::rightToLeft).
class TextLayout {
 public:
  /// Reads markup when `style.markup` is set.
  TextLayout(std::string_view text, const TextStyle& style, TextBox box = {});
  TextLayout(const StyledText& text, const TextStyle& style, TextBox box = {});
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  /// The size the text was laid at: the style's size, or less when it was shrunk to fit.
  float SizeUsed() const;
  /// True when the text is larger than its box even at the least size allowed.
  bool Overflows() const;
  /// True when the text as drawn does not stay whole in its box: its ink is wider or taller than a bounded side (and
  /// is cut off there), or a word had to be broken across lines for want of room. A line that is taller than its box
  /// only by the font's own spacing above and below the letters does not spill.
  bool Spills() const;
  /// Characters that no font has a glyph for, drawn as empty boxes; 0 when every character can be shown.
  int MissingGlyphs() const;
  /// The laid text's own width and height (not the box's).
  TextExtent Extent() const;
  /// Where each line starts, as byte offsets into the text given (markup included): the first is 0, and each
  /// other is just past the last byte of the line before, so the lines cover the whole text.
  const std::vector<std::size_t>& LineStarts() const;
  /// The size of the image Rasterise() makes: the box where it is bounded, the text's extent where it is not.
  int ImageWidth() const;
  int ImageHeight() const;

  /// Draws the text, aligned in its box, on a transparent image.
  Image Rasterise() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The width and height `text` would take at the style's full size when wrapped at `boxWidth` (0: unbounded).
TextExtent MeasureText(std::string_view text, const TextStyle& style, float boxWidth = 0.0f);

}  // namespace tessarel
