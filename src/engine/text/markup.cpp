/*
 * Splits text with inline tags into the displayed text and the spans that style it. The reader
 * goes from left to right and keeps a list of open spans, which closing tags or the end of the
 * text turn into finished ones. Whatever doesn't parse as a tag is shown as it stands, so reading
 * has no error result. Beside each displayed byte it records the markup offset that byte came
 * from.
 */
#include <charconv>
#include <optional>

#include "engine/text/styled_text.h"

namespace tessarel {
namespace {

// A tag longer than this is surely text that merely contains '<'.
constexpr std::size_t kLongestTag = 40;

// `colour` and `size` count only for an opening tag of their own kind.
struct Tag {
  TextSpanKind kind;
  bool closing = false;
  glm::vec4 colour{1.0f};
  float size = 0.0f;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Unquote(std::string_view value) {
  // The size check keeps a lone quote from counting as both ends. Unmatched quotes stay and make
  // the value fail to parse.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

std::optional<glm::vec4> ParseHexColour(std::string_view value) {
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  glm::vec4 colour{1.0f};
  // Seven characters give three channels and leave alpha at 1, nine give four. "#FF8000" becomes
  // 1, 128/255 and 0.
  for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
    const auto high = HexDigit(value[channel * 2 + 1]);
    const auto low = HexDigit(value[channel * 2 + 2]);
    if (!high || !low) return std::nullopt;
    colour[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return colour;
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must fill the whole value, so "12px" is refused. Writing !(size > 0) also turns
  // away NaN, and the upper limit turns away infinity.
  if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f) || size > 1000.0f) {
    return std::nullopt;
  }
  return size;
}

std::optional<Tag> ParseValuedTag(std::string_view name, std::string_view value) {
  value = Unquote(value);
  if (EqualsIgnoringCase(name, "color")) {
    if (const auto colour = ParseHexColour(value)) return Tag{.kind = TextSpanKind::Colour, .colour = *colour};
  } else if (EqualsIgnoringCase(name, "size")) {
    if (const auto size = ParseSize(value)) return Tag{.kind = TextSpanKind::Size, .size = *size};
  }
  return std::nullopt;
}

std::optional<TextSpanKind> KindNamed(std::string_view name) {
  if (EqualsIgnoringCase(name, "b")) return TextSpanKind::Bold;
  if (EqualsIgnoringCase(name, "i")) return TextSpanKind::Italic;
  if (EqualsIgnoringCase(name, "color")) return TextSpanKind::Colour;
  if (EqualsIgnoringCase(name, "size")) return TextSpanKind::Size;
  return std::nullopt;
}

// `inner` is what stands between '<' and '>'.
std::optional<Tag> ParseTag(std::string_view inner) {
  if (!inner.empty() && inner.front() == '/') {
    const auto kind = KindNamed(inner.substr(1));
    if (!kind) return std::nullopt;
    return Tag{.kind = *kind, .closing = true};
  }
  // Closing tags were handled above, so a value is looked for only in opening ones.
  if (const auto equals = inner.find('='); equals != std::string_view::npos) {
    return ParseValuedTag(inner.substr(0, equals), inner.substr(equals + 1));
  }
  const auto kind = KindNamed(inner);
  // Colour and size need a value, so their bare names are not tags. An unknown name is an empty
  // optional, which differs from both kinds and returns here too.
  if (kind != TextSpanKind::Bold && kind != TextSpanKind::Italic) return std::nullopt;
  return Tag{.kind = *kind};
}

// Builds the displayed text and spans while the tags are read.
class MarkupReader {
 public:
  // Keeps only a view: the markup must outlive the reader.
  explicit MarkupReader(std::string_view markup) : markup_(markup) {}

  StyledText Read() {
    std::size_t at = 0;
    while (at < markup_.size()) at = markup_[at] == '<' ? ReadTagOrText(at) : ReadText(at);
    // Tags left open style everything up to the end of the text.
    for (const auto& open : open_) Close(open);
    // One entry more than the text has bytes, so the position after the last byte also maps into
    // the markup. "Hi" inside a pair of b tags gives 3, 4 and 9.
    result_.source.push_back(markup_.size());
    std::stable_sort(result_.spans.begin(), result_.spans.end(),
                     [](const TextSpan& a, const TextSpan& b) { return a.begin < b.begin; });
    return std::move(result_);
  }

 private:
  std::size_t ReadText(std::size_t at) {
    const std::size_t end = std::min(markup_.find('<', at), markup_.size());
    Append(at, end);
    return end;
  }

  std::size_t ReadTagOrText(std::size_t at) {
    // Stopping at another "<" lets "a < b" stand before a real tag: the first bracket becomes text
    // and the next is tried afresh.
    const std::size_t end = markup_.find_first_of("<>\n", at + 1);
    if (end != std::string_view::npos && markup_[end] == '>' && end - at <= kLongestTag) {
      if (const auto tag = ParseTag(markup_.substr(at + 1, end - at - 1)); tag && Apply(*tag)) return end + 1;
    }
    // Only the "<" is emitted; what follows is read again as ordinary text.
    Append(at, at + 1);
    return at + 1;
  }

  // False when a closing tag has nothing open to close: it is then shown as text.
  bool Apply(const Tag& tag) {
    if (!tag.closing) {
      open_.push_back(TextSpan{.kind = tag.kind, .begin = result_.text.size(), .colour = tag.colour, .size = tag.size});
      return true;
    }
    // Matching by kind rather than by nesting lets tags cross: closing bold leaves an italic
    // opened inside it running.
    const auto match =
        std::find_if(open_.rbegin(), open_.rend(), [&](const TextSpan& s) { return s.kind == tag.kind; });
    if (match == open_.rend()) return false;
    Close(*match);
    open_.erase(std::next(match).base());
    return true;
  }

  void Close(TextSpan span) {
    span.end = result_.text.size();
    // A pair with nothing between its tags leaves no span.
    if (span.end > span.begin) result_.spans.push_back(span);
  }

  void Append(std::size_t begin, std::size_t end) {
    result_.text.append(markup_.substr(begin, end - begin));
    // Text and source offsets must grow together, one entry per byte rather than per character.
    for (std::size_t i = begin; i < end; ++i) result_.source.push_back(i);
  }

  std::string_view markup_;
  StyledText result_;
  std::vector<TextSpan> open_;
};

}  // namespace

StyledText ParseMarkup(std::string_view markup) { return MarkupReader(markup).Read(); }

}  // namespace tessarel
