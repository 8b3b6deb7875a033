// How a label's text looks and where it goes: the inputs of text layout and of the text cache's key.
#pragma once

#include <cstddef>
#include <string>

#include <glm/vec4.hpp>

namespace tessarel {

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// The ink colour, paper and the rest of the palette live with the look; text defaults to ink.
inline constexpr glm::vec4 kInkColour{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1.0f};

struct TextStyle {
  /// The first font asked for. Glyphs it lacks come from Noto Sans (Arabic too) and, for emoji, Noto Color Emoji.
  std::string family = "Quicksand";
  bool bold = true;
  bool italic = false;
  /// Pixels (the em size, as fonts are sized).
  float size = 48.0f;
  /// When above 0 and below `size`, text that does not fit its box is shrunk, to no less than this.
  float minSize = 0.0f;
  /// Straight RGBA in 0..1; markup colours replace it where they apply.
  glm::vec4 colour = kInkColour;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  /// Breaks lines at the box width (between words; inside a word only when it cannot fit even at the least size).
  bool wrap = true;
  /// A factor on the font's own line height.
  float lineSpacing = 1.0f;
  /// The text comes already shaped and reversed for display: lay each line's characters from the right edge
  /// leftward in the order given. No bidirectional reordering or mirroring is done, with or without this flag.
  bool rightToLeft = false;
  /// Reads `<color>`, `<b>`, `<i>` and `<size>` tags (see ParseMarkup); off shows them as text.
  bool markup = true;

  bool operator==(const TextStyle&) const = default;
};

/// The box text is laid into, in pixels. A side of 0 is unbounded: the text takes the room it needs there.
struct TextBox {
  float width = 0.0f;
  float height = 0.0f;

  bool operator==(const TextBox&) const = default;
};

/// A hash of everything that changes how a text looks.
std::size_t HashTextStyle(const TextStyle& style, TextBox box);

}  // namespace tessarel
