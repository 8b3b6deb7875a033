/*
 * Turns logical text into what a right-to-left label draws, through two entry points that share no
 * state. One swaps Arabic letters for their joined forms, working on the stretches between tokens
 * and keeping the logical order. The other parses markup into plain text and byte spans, reorders
 * each paragraph into characters that remember their logical index, and uses those indices to put
 * tags back around the moved characters. It does no joining itself, and joining depends on logical
 * neighbours, so text that needs both is shaped first.
 */
#include "engine/text/right_to_left.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/text/styled_text.h"

namespace tessarel {
namespace {

// A tag or placeholder longer than this is text that merely contains '<' or '{'.
constexpr std::size_t kLongestToken = 40;
constexpr FriBidiChar kJoinerFill = 0xFEFF;  // what ligature shaping leaves in place of the letter it absorbed

std::u32string Decode(std::string_view text) {
  // UTF-8 gives at most one character per byte, so the byte count is room enough before the final
  // trim.
  std::u32string out(text.size() + 1, U'\0');
  const FriBidiStrIndex length =
      fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()),
                                 reinterpret_cast<FriBidiChar*>(out.data()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// The lead byte holds the top bits and each later byte six more: U+0660 becomes D9 A0, from 0x660
// >> 6 = 0x19 and low bits 0x20.
void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Where the token (tag or placeholder) that starts at `at` ends, or `at` when none starts there.
std::size_t TokenEnd(std::string_view text, std::size_t at) {
  const char open = text[at];
  if (open != '<' && open != '{') return at;
  const char close = open == '<' ? '>' : '}';
  // For "{0}" at offset 5 the closer is found at 7 and the result is 8. What stands between the
  // brackets is not checked against the known tags.
  const std::size_t end = text.find(close, at + 1);
  if (end == std::string_view::npos || end - at > kLongestToken) return at;
  return end + 1;
}

// Joins the letters of one stretch of text with no tags in it.
std::string ShapeRun(std::string_view run, bool easternArabicDigits) {
  std::u32string chars = Decode(run);
  const auto length = static_cast<FriBidiStrIndex>(chars.size());
  auto* str = reinterpret_cast<FriBidiChar*>(chars.data());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());
  fribidi_get_bidi_types(str, length, types.data());
  fribidi_get_bracket_types(str, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  // An empty run, such as the one between two adjacent tags, skips fribidi and gives an empty
  // string.
  if (length > 0 &&
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0) {
    // The order matters: fribidi_join_arabic rewrites these raw types in place into forms chosen
    // from each letter's neighbours, and fribidi_shape reads the result.
    fribidi_get_joining_types(str, length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    // Mirroring is not among the flags because DisplayOrder does it; done in both places, a
    // bracket would turn back.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length, joining.data(),
                  str);
  }
  std::string out;
  for (char32_t c : chars) {
    // Lam and alef come out as one ligature and one filler, which would otherwise reach the label
    // as an extra character. A U+FEFF already in the input is dropped too.
    if (c == kJoinerFill) continue;
    // '7' becomes U+0667. The caller cuts tokens out first, so "<size=24>" and "{0}" keep their
    // digits.
    if (easternArabicDigits && c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
    Encode(c, out);
  }
  return out;
}

struct Placed {
  char32_t character;
  std::size_t logical;  // index into the paragraph text's characters
};

// One paragraph in display order: visual order by the bidirectional algorithm, then reversed.
std::vector<Placed> DisplayOrder(const std::u32string& chars, std::size_t offset) {
  std::vector<Placed> out;
  if (chars.empty()) return out;
  const auto length = static_cast<FriBidiStrIndex>(chars.size());
  std::u32string visual = chars;
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiStrIndex> map(chars.size());
  auto* str = reinterpret_cast<FriBidiChar*>(visual.data());
  fribidi_get_bidi_types(str, length, types.data());
  fribidi_get_bracket_types(str, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  // fribidi_reorder_line permutes the map it is given rather than filling it, so the map must
  // start as the identity.
  for (FriBidiStrIndex i = 0; i < length; ++i) map[static_cast<std::size_t>(i)] = i;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0) {
    // The label draws the characters it is given, so mirrored brackets are written here.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), length, nullptr, str);
    // Mirroring has to come before this call: the levels are indexed by logical position, and here
    // the characters and the map move out of that order together.
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), str,
                             map.data()) == 0) {
      // Left in logical order: still readable, only mixed-direction runs come out reversed.
      visual = chars;
      for (FriBidiStrIndex i = 0; i < length; ++i) map[static_cast<std::size_t>(i)] = i;
    }
  }
  // With capitals as Arabic letters, logical "ABC 12" is "12 CBA" in visual order and leaves here
  // as "ABC 21"; laid from the right edge leftward, it reads correctly.
  for (std::size_t i = chars.size(); i-- > 0;) {
    // The offset makes the index count from the start of the whole text, which is how WithTags
    // looks characters up.
    out.push_back({visual[i], offset + static_cast<std::size_t>(map[i])});
  }
  return out;
}

std::string OpenTag(const TextSpan& span) {
  switch (span.kind) {
    case TextSpanKind::Bold:
      return "<b>";
    case TextSpanKind::Italic:
      return "<i>";
    case TextSpanKind::Size: {
      char buffer[32];
      // %g drops trailing zeros, so 24.0 gives "<size=24>" and 12.5 gives "<size=12.5>".
      std::snprintf(buffer, sizeof buffer, "<size=%g>", static_cast<double>(span.size));
      return buffer;
    }
    case TextSpanKind::Colour: {
      char buffer[32];
      // Clamping keeps a channel to two hex digits; 0.5 becomes 127.5, rounds to 128 and prints as
      // 80.
      auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X%02X>", channel(span.colour.r), channel(span.colour.g),
                    channel(span.colour.b), channel(span.colour.a));
      return buffer;
    }
  }
  return {};
}

std::string CloseTag(const TextSpan& span) {
  switch (span.kind) {
    case TextSpanKind::Bold:
      return "</b>";
    case TextSpanKind::Italic:
      return "</i>";
    case TextSpanKind::Size:
      return "</size>";
    case TextSpanKind::Colour:
      return "</color>";
  }
  return {};
}

// Character index of each byte offset of `text` (one past the end included).
std::vector<std::size_t> CharacterIndexOfBytes(std::string_view text) {
  std::vector<std::size_t> index(text.size() + 1, 0);
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // A continuation byte gets the index of the character it belongs to: "aé" is the bytes 61 C3
    // A9 and gives 0, 1, 1, then 2 for the end. Stray ones before any lead byte get 0.
    index[i] = starts ? count++ : (count == 0 ? 0 : count - 1);
  }
  index[text.size()] = count;
  return index;
}

struct Insertion {
  std::size_t position;  // before this display character
  bool closing;
  std::size_t extent;  // characters styled: outer tags open first and close last
  std::string tag;
};

std::string WithTags(const std::vector<Placed>& placed, const StyledText& styled) {
  const auto charOfByte = CharacterIndexOfBytes(styled.text);
  // Broken UTF-8 decodes to more characters than its lead bytes count: room for every character placed.
  std::vector<std::size_t> displayOf(std::max(charOfByte.back(), placed.size()) + 1, 0);
  // Inverts the display order: from a logical index to the place where that character is shown.
  for (std::size_t i = 0; i < placed.size(); ++i) displayOf[placed[i].logical] = i;
  std::vector<Insertion> insertions;
  for (const TextSpan& span : styled.spans) {
    const std::size_t first = charOfByte[std::min(span.begin, styled.text.size())];
    const std::size_t last = charOfByte[std::min(span.end, styled.text.size())];
    if (last <= first) continue;
    // Reordering can scatter a span's characters, so its single tag pair runs from the lowest to
    // the highest display position among them.
    std::size_t low = placed.size(), high = 0;
    for (std::size_t c = first; c < last && c < displayOf.size(); ++c) {
      low = std::min(low, displayOf[c]);
      high = std::max(high, displayOf[c]);
    }
    if (low > high) continue;
    insertions.push_back({low, false, high - low, OpenTag(span)});
    // Tags go before a position, hence the + 1: a span shown at 2 to 4 opens before 2 and closes
    // before 5.
    insertions.push_back({high + 1, true, high - low, CloseTag(span)});
  }
  // In "<b>A<i>B</i></b>" both spans end before position 2; italic has extent 0 and bold 1, so
  // italic closes first.
  std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.closing != b.closing) return a.closing;  // close what ends here before opening what starts here
    return a.closing ? a.extent < b.extent : a.extent > b.extent;
  });
  std::string out;
  std::size_t next = 0;
  // Runs one step past the last character so that tags closing at the very end are written.
  for (std::size_t i = 0; i <= placed.size(); ++i) {
    while (next < insertions.size() && insertions[next].position == i) out += insertions[next++].tag;
    if (i < placed.size()) Encode(placed[i].character, out);
  }
  return out;
}

}  // namespace

std::string ShapeArabicLetters(std::string_view logical, bool easternArabicDigits) {
  std::string out;
  std::size_t runStart = 0;
  std::size_t at = 0;
  while (at < logical.size()) {
    const std::size_t end = TokenEnd(logical, at);
    // Stepping by bytes cannot split a character at a token, since '<' and '{' do not occur inside
    // a multi-byte UTF-8 sequence.
    if (end == at) {
      ++at;
      continue;
    }
    // Each stretch is shaped on its own, so letters do not join across a tag or placeholder.
    out += ShapeRun(logical.substr(runStart, at - runStart), easternArabicDigits);
    out.append(logical.substr(at, end - at));
    at = runStart = end;
  }
  out += ShapeRun(logical.substr(runStart), easternArabicDigits);
  return out;
}

std::string RightToLeftDisplayForm(std::string_view logical, bool markup) {
  // Without markup there are no spans, so '<' is an ordinary character to reorder and WithTags
  // adds nothing.
  StyledText styled = markup ? ParseMarkup(logical) : StyledText{std::string(logical), {}, {}};
  const std::u32string chars = Decode(styled.text);
  std::vector<Placed> placed;
  std::size_t start = 0;
  // The extra step at the end of the text closes the last paragraph, which has no newline after
  // it.
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i < chars.size() && chars[i] != U'\n') continue;
    const std::u32string paragraph = chars.substr(start, i - start);
    const auto shown = DisplayOrder(paragraph, start);
    placed.insert(placed.end(), shown.begin(), shown.end());
    // The newline stays outside the reversal, which keeps paragraphs in order, yet needs its own
    // entry so that spans crossing it find its position. In "ab\ncd" it has index 2 and the next
    // paragraph starts at 3.
    if (i < chars.size()) placed.push_back({U'\n', i});
    start = i + 1;
  }
  return WithTags(placed, styled);
}

}  // namespace tessarel
