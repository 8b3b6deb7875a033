#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include <fribidi.h>
#include <pango/pangocairo.h>

#include "engine/text/cairo_image.h"
#include "engine/text/gobject_ptr.h"

namespace tessarel {
namespace {

// Larger than any texture the game makes; keeps a runaway box from allocating gigabytes.
constexpr int kLargestImage = 8192;
// Fonts after the style's own. Emoji are left out on purpose: named here, Noto Color Emoji would also take
// digits, '#' and the like (they have emoji forms); found by fontconfig's fallback it takes only real emoji.
constexpr const char* kFallbackFamilies = ",Noto Sans,Noto Sans Arabic";

// Directional overrides: every character after one is laid in that direction, whatever its kind, so the text's
// order is kept exactly as given. Both are three bytes in UTF-8.
constexpr std::string_view kLeftToRightOverride = "\u202D";
constexpr std::string_view kRightToLeftOverride = "\u202E";

GObjectPtr<PangoContext> MakeContext(PangoDirection direction) {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted, greyscale: text is scaled on screen and shrunk in small steps, so metrics must scale smoothly.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_base_dir(context.get(), direction);
  return context;
}

// Pango font maps are per thread, so are these.
PangoContext* ThreadContext(bool rightToLeft) {
  thread_local GObjectPtr<PangoContext> leftToRight = MakeContext(PANGO_DIRECTION_LTR);
  thread_local GObjectPtr<PangoContext> rightToLeftContext = MakeContext(PANGO_DIRECTION_RTL);
  return rightToLeft ? rightToLeftContext.get() : leftToRight.get();
}

bool StartsParagraph(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  const char before = text[at - 1];
  return before == '\n' || (before == '\r' && text[at] != '\n');
}

// The text handed to Pango: an override at the start of every paragraph, spans and the source map moved with it.
struct PreparedText {
  std::string text;
  std::vector<TextSpan> spans;
  std::vector<std::size_t> source;
};

constexpr std::string_view kReplacementCharacter = "\uFFFD";

// Bytes from `at` that form one valid, non-null character; 0 when the byte there is not one.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const gunichar character = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
  if (character == 0 || character >= 0x80000000u) return 0;
  return static_cast<std::size_t>(g_utf8_next_char(text.data() + at) - (text.data() + at));
}

PreparedText Prepare(const StyledText& styled, bool rightToLeft) {
  const std::string_view text = styled.text;
  const std::string_view mark = rightToLeft ? kRightToLeftOverride : kLeftToRightOverride;
  PreparedText prepared;
  auto append = [&](std::string_view piece, std::size_t from) {
    prepared.text.append(piece);
    prepared.source.insert(prepared.source.end(), piece.size(), styled.SourceOffset(from));
  };
  std::vector<std::size_t> moved(text.size() + 1);
  std::size_t at = 0;
  while (at < text.size()) {
    if (StartsParagraph(text, at)) append(mark, at);
    const std::size_t length = CharacterLength(text, at);
    // Pango wants valid UTF-8; a bad byte shows as the replacement character and offsets stay true.
    const std::size_t step = length == 0 ? 1 : length;
    for (std::size_t byte = 0; byte < step; ++byte) moved[at + byte] = prepared.text.size();
    if (length == 0) {
      append(kReplacementCharacter, at);
    } else {
      prepared.text.append(text.substr(at, length));
      for (std::size_t byte = 0; byte < length; ++byte) prepared.source.push_back(styled.SourceOffset(at + byte));
    }
    at += step;
  }
  moved[text.size()] = prepared.text.size();
  prepared.source.push_back(styled.SourceOffset(text.size()));
  for (TextSpan span : styled.spans) {
    span.begin = moved[std::min(span.begin, text.size())];
    span.end = moved[std::min(span.end, text.size())];
    prepared.spans.push_back(span);
  }
  return prepared;
}

// Right-to-left runs get mirrored glyphs from the shaper ("(" drawn as ")"). Text that arrives already in display
// form must not change, so mirrored characters are swapped first and the shaper swaps them back.
void PreMirror(std::string& text) {
  // Prepare() left only valid characters.
  for (char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    FriBidiChar mirrored = 0;
    if (!fribidi_get_mirror_char(character, &mirrored)) continue;
    char encoded[6];
    const int length = g_unichar_to_utf8(mirrored, encoded);
    if (length == g_unichar_to_utf8(character, nullptr)) std::copy(encoded, encoded + length, at);
  }
}

guint16 Channel(float value) { return static_cast<guint16>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f)); }

void AddAttribute(PangoAttrList* list, PangoAttribute* attribute, const TextSpan& span) {
  attribute->start_index = static_cast<guint>(span.begin);
  attribute->end_index = static_cast<guint>(span.end);
  pango_attr_list_insert(list, attribute);
}

void AddSpan(PangoAttrList* list, const TextSpan& span, float scale) {
  switch (span.kind) {
    case TextSpanKind::Colour:
      AddAttribute(list,
                   pango_attr_foreground_new(Channel(span.colour.r), Channel(span.colour.g), Channel(span.colour.b)),
                   span);
      if (span.colour.a < 1.0f) AddAttribute(list, pango_attr_foreground_alpha_new(Channel(span.colour.a)), span);
      break;
    case TextSpanKind::Bold:
      AddAttribute(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD), span);
      break;
    case TextSpanKind::Italic:
      AddAttribute(list, pango_attr_style_new(PANGO_STYLE_ITALIC), span);
      break;
    case TextSpanKind::Size:
      AddAttribute(list, pango_attr_size_new_absolute(static_cast<int>(span.size * scale * PANGO_SCALE)), span);
      break;
  }
}

PangoFontDescription* FontFor(const TextStyle& style, float size) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, (style.family + kFallbackFamilies).c_str());
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(font, static_cast<double>(size) * PANGO_SCALE);
  return font;
}

PangoAlignment PangoAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return PANGO_ALIGN_LEFT;
    case TextAlign::Centre:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
      break;
  }
  return PANGO_ALIGN_RIGHT;
}

// Where a run of `length` starts in `room`: 0, half the slack, or all of it.
float AlignedStart(float room, float length, int where) {
  return where == 0 ? 0.0f : (room - length) * 0.5f * static_cast<float>(where);
}

int HorizontalPlace(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 1 : 2; }
int VerticalPlace(TextVerticalAlign align) {
  return align == TextVerticalAlign::Top ? 0 : align == TextVerticalAlign::Middle ? 1 : 2;
}

int ImageSide(float box, float text) {
  const float side = box > 0.0f ? box : text;
  return std::clamp(static_cast<int>(std::ceil(side - 0.01f)), 0, kLargestImage);
}

float FromPango(int units) { return static_cast<float>(units) / PANGO_SCALE; }

// Glyphs may reach past their line's edges (a final Arabic letter's tail, a slanted letter). Where the room on the
// other side allows, this shift brings such ink back inside the image instead of cutting it off.
float KeepInside(float inkStart, float inkLength, int room) {
  const float pastEnd = inkStart + inkLength - static_cast<float>(room);
  if (pastEnd > 0.0f && inkStart > 0.0f) return -std::min(pastEnd, inkStart);
  if (inkStart < 0.0f && pastEnd < 0.0f) return std::min(-inkStart, -pastEnd);
  return 0.0f;
}

// Sizes Pango can lay out, whatever a template or remote value said.
TextStyle Sane(TextStyle style) {
  constexpr float kLargestSize = 2000.0f;
  style.size = std::isfinite(style.size) ? std::clamp(style.size, 1.0f, kLargestSize) : 1.0f;
  style.minSize = std::isfinite(style.minSize) ? std::clamp(style.minSize, 0.0f, style.size) : 0.0f;
  if (!std::isfinite(style.lineSpacing) || style.lineSpacing <= 0.0f) style.lineSpacing = 1.0f;
  return style;
}

}  // namespace

struct TextLayout::Impl {
  PreparedText prepared;
  TextStyle style;
  TextBox box;
  GObjectPtr<PangoLayout> layout;
  float sizeUsed = 0.0f;
  bool overflows = false;
  bool brokeWords = false;
  PangoRectangle logical{};
  std::vector<std::size_t> lineStarts;

  Impl(const StyledText& text, const TextStyle& textStyle, TextBox textBox)
      : prepared(Prepare(text, textStyle.rightToLeft)), style(Sane(textStyle)), box(textBox) {
    if (style.rightToLeft) PreMirror(prepared.text);
    layout.reset(pango_layout_new(ThreadContext(style.rightToLeft)));
    pango_layout_set_text(layout.get(), prepared.text.data(), static_cast<int>(prepared.text.size()));
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_alignment(layout.get(), PangoAlign(style.align));
    pango_layout_set_line_spacing(layout.get(), style.lineSpacing);
    if (Wraps()) pango_layout_set_width(layout.get(), static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    Fit();
    ReadLines();
  }

  bool Wraps() const { return style.wrap && box.width > 0.0f; }

  void LayAt(float size) {
    sizeUsed = size;
    PangoFontDescription* font = FontFor(style, size);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    PangoAttrList* attributes = pango_attr_list_new();
    for (const TextSpan& span : prepared.spans) AddSpan(attributes, span, size / style.size);
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    pango_layout_get_extents(layout.get(), nullptr, &logical);
  }

  bool FitsBox() const {
    // A hair of slack: extents are in 1/1024 pixel and a text exactly as wide as its box fits.
    constexpr float kSlack = 0.01f;
    const bool fitsWidth = box.width <= 0.0f || FromPango(logical.width) <= box.width + kSlack;
    const bool fitsHeight = box.height <= 0.0f || FromPango(logical.height) <= box.height + kSlack;
    return fitsWidth && fitsHeight;
  }

  bool Shrinks() const { return style.minSize > 0.0f && style.minSize < style.size; }

  void Fit() {
    LayAt(style.size);
    if (FitsBox()) return;
    if (Shrinks()) ShrinkToFit();
    overflows = !FitsBox();
    if (overflows && Wraps()) {
      // Nothing smaller is allowed: break inside words rather than let one run past the edge.
      brokeWords = FromPango(logical.width) > box.width + 0.01f;
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
      pango_layout_get_extents(layout.get(), nullptr, &logical);
      overflows = !FitsBox();
    }
  }

  // Candidates run from the full size down in whole pixels, ending at the least size; the largest that fits wins.
  // Each size laid out is a font that Pango loads first, which costs more than the layout itself. An unwrapped line
  // grows in proportion to its size, so its search starts at the size that the full size's overflow points to and
  // tries the neighbour next, three layouts in all where halving the range took five to seven; a wrapped text's is
  // halved from the start. The size found is not laid out again when it was the last one tried.
  void ShrinkToFit() {
    const int steps = static_cast<int>(std::ceil(style.size - style.minSize));
    auto candidate = [&](int step) { return std::max(style.size - static_cast<float>(step), style.minSize); };
    int laid = 0;  // the step laid out last; 0 is the full size
    auto fits = [&](int step) {
      LayAt(candidate(step));
      laid = step;
      return FitsBox();
    };
    // Steps below `low` do not fit; `high` is the least step known to fit (steps + 1 while none is).
    int low = 1;
    int high = steps + 1;
    auto probe = [&](int step) {
      if (fits(step)) {
        high = step;
      } else {
        low = step + 1;
      }
    };
    if (!Wraps()) {
      // A line's width follows its size closely; a wrapped text's height goes by whole lines, which a guess misses.
      const int guess = std::clamp(GuessStep(steps), 1, steps);
      probe(guess);
      if (high == guess && guess - 1 >= low) {
        probe(guess - 1);
      } else if (low == guess + 1 && guess + 1 < high) {
        probe(guess + 1);
      }
    }
    while (low < high) probe((low + high) / 2);
    const int chosen = std::min(high, steps);
    if (laid != chosen) LayAt(candidate(chosen));
  }

  // The step at which an unwrapped text laid out at full size would about fit its box.
  int GuessStep(int steps) const {
    double share = 1.0;
    if (box.width > 0.0f && FromPango(logical.width) > box.width) share = box.width / FromPango(logical.width);
    if (box.height > 0.0f && FromPango(logical.height) > box.height)
      share = std::min(share, static_cast<double>(box.height / FromPango(logical.height)));
    const double step = std::ceil(style.size - style.size * share);
    return std::isfinite(step) ? static_cast<int>(std::min(step, static_cast<double>(steps))) : steps;
  }

  void ReadLines() {
    lineStarts.clear();
    for (GSList* line = pango_layout_get_lines_readonly(layout.get()); line != nullptr; line = line->next) {
      // A line starts just after the last byte of the line before, so markup between lines goes with the next one.
      const auto start = static_cast<std::size_t>(static_cast<PangoLayoutLine*>(line->data)->start_index);
      lineStarts.push_back(start == 0 ? 0 : prepared.source[start - 1] + 1);
    }
  }

  TextExtent Extent() const { return {FromPango(logical.width), FromPango(logical.height)}; }
  int ImageWidth() const { return ImageSide(box.width, Extent().width); }
  int ImageHeight() const { return ImageSide(box.height, Extent().height); }

  Image Rasterise() const {
    const int width = ImageWidth();
    const int height = ImageHeight();
    if (width == 0 || height == 0) return Image{};
    ImageCanvas canvas(width, height);
    const TextExtent extent = Extent();
    // A wrapped layout is already aligned across the box's width by Pango; an unwrapped one is placed whole.
    const float x = Wraps() ? 0.0f
                            : AlignedStart(static_cast<float>(width), extent.width, HorizontalPlace(style.align)) -
                                  FromPango(logical.x);
    const float y = AlignedStart(static_cast<float>(height), extent.height, VerticalPlace(style.verticalAlign)) -
                    FromPango(logical.y);
    PangoRectangle ink{};
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    cairo_set_source_rgba(canvas.cairo(), style.colour.r, style.colour.g, style.colour.b, style.colour.a);
    cairo_move_to(canvas.cairo(), x + KeepInside(x + FromPango(ink.x), FromPango(ink.width), width),
                  y + KeepInside(y + FromPango(ink.y), FromPango(ink.height), height));
    pango_cairo_show_layout(canvas.cairo(), layout.get());
    return canvas.Finish();
  }
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style, TextBox box)
    : TextLayout(style.markup ? ParseMarkup(text) : StyledText{.text = std::string(text)}, style, box) {}

TextLayout::TextLayout(const StyledText& text, const TextStyle& style, TextBox box)
    : impl_(std::make_unique<Impl>(text, style, box)) {}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

float TextLayout::SizeUsed() const { return impl_->sizeUsed; }
bool TextLayout::Overflows() const { return impl_->overflows; }
bool TextLayout::Spills() const {
  if (impl_->brokeWords) return true;
  if (!impl_->overflows) return false;
  // Rasterise() moves ink that fits back inside the image, so only ink larger than the box is cut off.
  constexpr float kSlack = 1.0f;
  PangoRectangle ink{};
  pango_layout_get_extents(impl_->layout.get(), &ink, nullptr);
  const TextBox& box = impl_->box;
  return (box.width > 0.0f && FromPango(ink.width) > box.width + kSlack) ||
         (box.height > 0.0f && FromPango(ink.height) > box.height + kSlack);
}
int TextLayout::MissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(impl_->layout.get()); }
TextExtent TextLayout::Extent() const { return impl_->Extent(); }
const std::vector<std::size_t>& TextLayout::LineStarts() const { return impl_->lineStarts; }
int TextLayout::ImageWidth() const { return impl_->ImageWidth(); }
int TextLayout::ImageHeight() const { return impl_->ImageHeight(); }
Image TextLayout::Rasterise() const { return impl_->Rasterise(); }

TextExtent MeasureText(std::string_view text, const TextStyle& style, float boxWidth) {
  TextStyle fullSize = style;
  fullSize.minSize = 0.0f;
  return TextLayout(text, fullSize, TextBox{.width = boxWidth}).Extent();
}

}  // namespace tessarel
