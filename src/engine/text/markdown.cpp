/*
 * Turns Markdown into a list of blocks through md4c's callbacks, then lays such a list out as one
 * image. While reading, one block is open at a time, and each block entry or exit flushes it, so
 * that later text lands in a fresh one. While drawing, each block is rasterised at a running
 * height and painted only at the end, when the page's height is known. The two halves share
 * nothing but the blocks, and positions inside a block's text are byte offsets.
 */
#include "engine/text/markdown.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <glib.h>
#include <md4c.h>

#include "engine/text/text_layout.h"

namespace tessarel {
namespace {

// One level of list nesting. `next` is the number the coming item gets and matters only when
// `ordered` is set.
struct ListState {
  bool ordered = false;
  unsigned next = 1;
};

// Collects blocks from md4c's callbacks; text always goes into the block open at the time.
class MarkdownReader {
 public:
  // Hands its blocks over by move, so a reader serves for one call.
  std::vector<MarkdownBlock> Read(std::string_view markdown) {
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_COMMONMARK;
    // Captureless lambdas convert to the plain function pointers md4c takes, and the reader
    // travels as the user pointer. Returning 0 lets the parse go on; any other value would stop
    // it.
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return static_cast<MarkdownReader*>(self)->EnterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) {
      return static_cast<MarkdownReader*>(self)->LeaveBlock(type);
    };
    parser.enter_span = [](MD_SPANTYPE type, void*, void* self) {
      return static_cast<MarkdownReader*>(self)->EnterSpan(type);
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* self) {
      return static_cast<MarkdownReader*>(self)->LeaveSpan(type);
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
      return static_cast<MarkdownReader*>(self)->Text(type, std::string_view(text, size));
    };
    md_parse(markdown.data(), static_cast<MD_SIZE>(markdown.size()), &parser, this);
    // Leaving the document block has already flushed; this call keeps the open text if the parse
    // ends before that.
    Flush();
    return std::move(blocks_);
  }

 private:
  int EnterBlock(MD_BLOCKTYPE type, void* detail) {
    // In a tight list the item's text comes without a paragraph block. Flushing here ends "a" as
    // its own block before a list nested under it adds a level.
    Flush();
    switch (type) {
      case MD_BLOCK_H:
        Open(MarkdownBlockKind::Heading, static_cast<int>(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level));
        break;
      case MD_BLOCK_UL:
        lists_.push_back({});
        break;
      case MD_BLOCK_OL:
        lists_.push_back({.ordered = true, .next = static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start});
        break;
      case MD_BLOCK_LI:
        // The marker waits until the item's first text opens a block. The number is used up here,
        // so an empty second item still leaves the next one as "3.".
        pendingMarker_ = NextMarker();
        break;
      default:
        break;
    }
    return 0;
  }

  int LeaveBlock(MD_BLOCKTYPE type) {
    Flush();
    if ((type == MD_BLOCK_UL || type == MD_BLOCK_OL) && !lists_.empty()) lists_.pop_back();
    // An item without text leaves its marker untaken; clearing it keeps it off a later block.
    if (type == MD_BLOCK_LI) pendingMarker_.clear();
    return 0;
  }

  int EnterSpan(MD_SPANTYPE type) {
    // Current() opens a block when the span comes before any text, so `begin` belongs to the block
    // that the text will go into.
    if (const auto kind = SpanKind(type)) openSpans_.push_back({.kind = *kind, .begin = Current().text.text.size()});
    return 0;
  }

  int LeaveSpan(MD_SPANTYPE type) {
    const auto kind = SpanKind(type);
    if (!kind) return 0;
    const auto open =
        std::find_if(openSpans_.rbegin(), openSpans_.rend(), [&](const TextSpan& s) { return s.kind == *kind; });
    // The search runs backwards, so the innermost span of the kind closes first. A reverse
    // iterator's base() lies one past its element, hence the std::next before erasing.
    if (open != openSpans_.rend()) {
      CloseSpan(*open);
      openSpans_.erase(std::next(open).base());
    }
    return 0;
  }

  int Text(MD_TEXTTYPE type, std::string_view text) {
    std::string& target = Current().text.text;
    switch (type) {
      case MD_TEXT_SOFTBR:
        // A line break in the source is only a space on the page; the layout wraps the lines
        // itself.
        target.push_back(' ');
        break;
      case MD_TEXT_BR:
        target.push_back('\n');
        break;
      case MD_TEXT_NULLCHAR:
        target.append("\uFFFD");
        break;
      case MD_TEXT_ENTITY:
        target.append(DecodeEntity(text));
        break;
      default:
        target.append(text);
        break;
    }
    return 0;
  }

  static std::optional<TextSpanKind> SpanKind(MD_SPANTYPE type) {
    if (type == MD_SPAN_STRONG) return TextSpanKind::Bold;
    if (type == MD_SPAN_EM) return TextSpanKind::Italic;
    return std::nullopt;
  }

  // An entity it can't decode comes back unchanged and is shown as written.
  static std::string DecodeEntity(std::string_view entity) {
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\u00A0"}};
    for (const auto& [name, value] : kNamed) {
      if (entity == name) return std::string(value);
    }
    if (entity.size() > 3 && entity[1] == '#') {
      const bool hex = entity[2] == 'x' || entity[2] == 'X';
      // Cuts the prefix and the final ";": "&#65;" has size 5 and gives 2 digits from offset 2,
      // "&#x41;" has size 6 and gives 2 from offset 3.
      const std::string digits(entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)));
      const auto code = static_cast<gunichar>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10));
      if (code != 0 && g_unichar_validate(code)) {
        char encoded[6];
        return std::string(encoded, static_cast<std::size_t>(g_unichar_to_utf8(code, encoded)));
      }
    }
    return std::string(entity);
  }

  std::string NextMarker() {
    if (lists_.empty()) return "\u2022";
    ListState& list = lists_.back();
    // A list starting at 3 yields "3." and then "4.", as the number moves on after use.
    return list.ordered ? std::to_string(list.next++) + "." : "\u2022";
  }

  void Open(MarkdownBlockKind kind, int level) { current_ = MarkdownBlock{.kind = kind, .level = level}; }

  // Text outside a heading opens a paragraph, or a list item's paragraph inside a list.
  MarkdownBlock& Current() {
    if (!current_) {
      if (lists_.empty()) {
        Open(MarkdownBlockKind::Paragraph, 0);
      } else {
        Open(MarkdownBlockKind::ListItem, static_cast<int>(lists_.size()));
        // Taking the marker leaves it empty, so a second paragraph of the same item is indented
        // but has no bullet.
        current_->marker = std::exchange(pendingMarker_, {});
      }
    }
    return *current_;
  }

  void CloseSpan(TextSpan span) {
    // `end` is exclusive. Spans that cover no text are dropped, as are those with no block open.
    span.end = current_ ? current_->text.text.size() : 0;
    if (current_ && span.end > span.begin) current_->text.spans.push_back(span);
  }

  void Flush() {
    // Open spans must close before the block is moved away, because their offsets refer to its
    // text.
    for (const TextSpan& span : openSpans_) CloseSpan(span);
    openSpans_.clear();
    if (current_ && !current_->text.text.empty()) {
      auto& spans = current_->text.spans;
      // Spans are stored as they close, inner before outer: for "**a *b* c**" italic 2 to 3 comes
      // before bold 0 to 5. Sorting puts bold first; with equal starts the inner one stays ahead.
      std::stable_sort(spans.begin(), spans.end(),
                       [](const TextSpan& a, const TextSpan& b) { return a.begin < b.begin; });
      blocks_.push_back(std::move(*current_));
    }
    current_.reset();
  }

  std::vector<MarkdownBlock> blocks_;
  std::optional<MarkdownBlock> current_;
  std::vector<ListState> lists_;
  std::vector<TextSpan> openSpans_;
  std::string pendingMarker_;
};

float HeadingScale(int level) {
  static constexpr float kScales[] = {1.6f, 1.35f, 1.15f};
  // Levels 4 to 6 keep the body size and stand out only by being bold.
  return level >= 1 && level <= 3 ? kScales[level - 1] : 1.0f;
}

// A rasterised piece of the page and where it goes.
struct Placed {
  Image image;
  int x = 0;
  int y = 0;
};

// Premultiplied "over"; pieces do not overlap, but markers and text may touch at their edges.
void DrawOver(Image& page, const Placed& piece) {
  for (int row = 0; row < piece.image.height; ++row) {
    const int y = piece.y + row;
    // Parts of a piece that reach past the page are clipped, here by row and below by column.
    if (y < 0 || y >= page.height) continue;
    const std::uint8_t* source = piece.image.Row(row);
    for (int column = 0; column < piece.image.width; ++column, source += 4) {
      const int x = piece.x + column;
      if (x < 0 || x >= page.width || source[3] == 0) continue;
      std::uint8_t* target = page.Row(y) + static_cast<std::size_t>(x) * 4;
      const int keep = 255 - source[3];
      for (int channel = 0; channel < 4; ++channel) {
        // Adding 127 rounds the division to nearest. Source 128 with alpha 128 over 255 gives 128
        // + (255 * 127 + 127) / 255 = 255, so the sum fits a byte while source channels don't
        // exceed their alpha.
        target[channel] = static_cast<std::uint8_t>(source[channel] + (target[channel] * keep + 127) / 255);
      }
    }
  }
}

// Add the blocks in reading order, then call Finish. `y_` is the top of the next block and already
// includes the gap after the last one.
class PageLayout {
 public:
  PageLayout(const TextStyle& body, int width) : body_(body), width_(width) {}

  void Add(const MarkdownBlock& block) {
    TextStyle style = StyleFor(block);
    // A heading gets a second gap above it, unless it opens the page.
    if (block.kind == MarkdownBlockKind::Heading && y_ > 0) y_ += Gap();
    const int indent = block.kind == MarkdownBlockKind::ListItem ? block.level * MarkerColumn() : 0;
    if (!block.marker.empty()) AddMarker(block.marker, style, indent);
    // Deep nesting can indent past the page width; the text box then stays at least 1 wide.
    const TextLayout text(block.text, style, TextBox{.width = static_cast<float>(std::max(width_ - indent, 1))});
    pieces_.push_back({text.Rasterise(), indent, y_});
    y_ += text.ImageHeight() + Gap();
  }

  Image Finish() {
    Image page;
    page.width = width_;
    // Takes off the gap after the last block. Without blocks the result would be negative, so it
    // becomes 0.
    page.height = std::max(y_ - Gap(), 0);
    page.pixels.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
    for (const Placed& piece : pieces_) DrawOver(page, piece);
    return page;
  }

 private:
  TextStyle StyleFor(const MarkdownBlock& block) const {
    TextStyle style = body_;
    // The spans are already parsed, so tags in the text must not be read a second time.
    style.markup = false;
    style.minSize = 0.0f;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVerticalAlign::Top;
    style.wrap = true;
    if (block.kind == MarkdownBlockKind::Heading) {
      style.size *= HeadingScale(block.level);
      style.bold = true;
    }
    return style;
  }

  // The style is a copy, so right alignment doesn't reach the item's text. With a body size of 20
  // the column is 28 and the marker box 28 - 7 = 21, which leaves 7 pixels before the text.
  void AddMarker(const std::string& marker, TextStyle style, int indent) {
    style.align = TextAlign::Right;
    const int column = MarkerColumn();
    const int width = column - column / 4;  // whole pixels
    const TextLayout layout(StyledText{.text = marker}, style, TextBox{.width = static_cast<float>(width)});
    pieces_.push_back({layout.Rasterise(), indent - column, y_});
  }

  // Rounded to whole pixels once, so that Add and AddMarker agree on where the columns lie.
  int MarkerColumn() const { return static_cast<int>(std::lround(body_.size * 1.4f)); }
  int Gap() const { return static_cast<int>(std::lround(body_.size * 0.5f)); }

  TextStyle body_;
  int width_;
  int y_ = 0;
  std::vector<Placed> pieces_;
};

}  // namespace

std::vector<MarkdownBlock> ParseMarkdown(std::string_view markdown) {
  // The markdown library scans some lines up to a terminating zero rather than to the size it is given: a copy ends in
  // one, so that a view into a larger text or a buffer without one is never read past its end.
  const std::string terminated(markdown);
  return MarkdownReader().Read(terminated);
}

Image RenderMarkdown(const std::vector<MarkdownBlock>& blocks, const TextStyle& body, int width) {
  // A zero or negative width becomes 1, and the upper bound limits the page buffer.
  PageLayout page(body, std::clamp(width, 1, 8192));
  for (const MarkdownBlock& block : blocks) page.Add(block);
  return page.Finish();
}

}  // namespace tessarel
