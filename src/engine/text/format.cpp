/*
 * Renders numbers, booleans and strings as text from composite strings with numbered placeholders.
 * FormatComposite copies plain text, reads each placeholder, passes its argument to FormatValue
 * and pads what comes back. A number is first turned into a Decimal, a sign with bare digits and a
 * point position, so rounding and layout work on characters and add no floating-point error.
 * FormatNumber then picks the layout from the specifier: a standard letter with an optional
 * precision, or else a digit pattern. Nothing is shared between calls, and malformed input ends in
 * a FormatError.
 */
#include "engine/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tessarel {
namespace {

// A number as decimal digits: value = 0.digits x 10^scale, digits without trailing zeros ("" for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  // Where the decimal point falls, counted from the front of the digits: 123.45 is "12345" with
  // scale 3, and 0.05 is "5" with scale -1.
  int scale = 0;
};

// Dropping zeros at the end leaves 0.digits unchanged, so the scale stays as it is. Zero is the
// exception: its scale is reset, so that it has one form whatever it was rounded from.
void TrimTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Parses the scientific text of std::to_chars ("-d.ddde+XX").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const auto e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // std::from_chars does not accept a leading plus sign.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // The text has one digit before its point and Decimal has none, hence the one more: "1.25e+02"
  // becomes "125" with scale 3.
  d.scale = exponent + 1;
  // Scientific text starts with a zero digit only when the whole value is zero, so erasing leading
  // zeros never calls for a change of scale.
  const auto first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
  } else {
    d.digits.erase(0, first);
  }
  TrimTrailingZeros(d);
  return d;
}

// The fewest digits that read back as the same F. The type matters: 0.1f gives "1" as a float, but
// a long tail of digits once widened to double.
template <class F>
Decimal ShortestDigits(F value) {
  std::array<char, 64> buf{};
  const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific).ptr;
  return FromScientific(std::string_view(buf.data(), end - buf.data()));
}

// Every digit of the binary value; a double has at most 767 significant decimal digits.
Decimal ExactDigits(double value) {
  // Room for the sign, the point, 771 digits and the exponent.
  std::array<char, 800> buf{};
  const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 770).ptr;
  return FromScientific(std::string_view(buf.data(), end - buf.data()));
}

Decimal IntegerDigits(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  // Taken before the zeros are trimmed, since it counts all the integer's digits: 1200 becomes
  // "12" with scale 4.
  d.scale = static_cast<int>(d.digits.size());
  TrimTrailingZeros(d);
  return d;
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundTo(Decimal& d, int count) {
  if (count < 0) {
    // Everything shown lies left of the first digit: the value rounds to zero.
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // Digits that are not there count as zeros (DigitAt), so a short number needs no filling up.
  if (static_cast<int>(d.digits.size()) <= count) return;
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    // Carries through the nines at the end. When all kept digits were nines, a new leading 1 moves
    // the point: 9.99 kept to two digits goes from "99" to "10" and from scale 1 to 2.
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      // With a count of 0 the carried 1 must still stay: 0.6 without decimals becomes "1" with
      // scale 1.
      d.digits.resize(std::max(count, 1));
      ++d.scale;
    }
  }
  TrimTrailingZeros(d);
}

// Positions before the first digit or past the last read as zero, which lets callers walk over the
// zeros around the point without special cases.
char DigitAt(const Decimal& d, int position) {
  return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[position] : '0';
}

std::string Exponent(int exponent, char letter, int minDigits) {
  std::string text(1, letter);
  text.push_back(exponent < 0 ? '-' : '+');
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return text + digits;
}

// Plain notation while the point lies within maxDigits and at most three zeros follow it,
// otherwise an exponent: 0.00012 stays as it is (scale -3), while 0.000012 (scale -4) becomes
// 1.2E-05.
std::string General(const Decimal& d, int maxDigits, char expLetter) {
  std::string text = d.negative ? "-" : "";
  int point = d.scale;
  const bool scientific = !d.digits.empty() && (point > maxDigits || point < -3);
  if (scientific) point = 1;
  int next = 0;
  if (point > 0) {
    for (; next < point; ++next) text.push_back(DigitAt(d, next));
  } else {
    text.push_back('0');
  }
  if (next < static_cast<int>(d.digits.size()) || point < 0) {
    text.push_back('.');
    for (int zeros = point; zeros < 0; ++zeros) text.push_back('0');
    text.append(d.digits, next, std::string::npos);
  }
  if (scientific) text += Exponent(d.scale - 1, expLetter, 2);
  return text;
}

std::string Grouped(std::string integer) {
  // Goes from the right, so an insertion does not shift the places still to come. Stopping above 0
  // keeps "123456" from getting a comma in front.
  for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<std::size_t>(i), 1, ',');
  return integer;
}

// Integer part and `decimals` fraction digits of an already rounded number.
std::pair<std::string, std::string> FixedParts(const Decimal& d, int decimals) {
  std::string integer;
  for (int i = 0; i < d.scale; ++i) integer.push_back(DigitAt(d, i));
  std::string fraction;
  for (int i = 0; i < decimals; ++i) fraction.push_back(DigitAt(d, d.scale + i));
  return {integer, fraction};
}

std::string Fixed(Decimal d, int decimals, bool grouping) {
  // Rounding must come before the split, because a carry can lengthen the integer part. The count
  // is the digits left of the point plus the decimals, and is negative for a value far below the
  // last decimal shown.
  RoundTo(d, d.scale + decimals);
  auto [integer, fraction] = FixedParts(d, decimals);
  if (integer.empty()) integer = "0";
  if (grouping) integer = Grouped(integer);
  std::string text = d.negative ? "-" : "";
  text += integer;
  if (decimals > 0) text += "." + fraction;
  return text;
}

std::string Scientific(Decimal d, int decimals, char letter) {
  RoundTo(d, decimals + 1);
  std::string text = d.negative ? "-" : "";
  text.push_back(DigitAt(d, 0));
  if (decimals > 0) {
    text.push_back('.');
    for (int i = 1; i <= decimals; ++i) text.push_back(DigitAt(d, i));
  }
  // Zero has scale 0, which would otherwise show as an exponent of -1.
  return text + Exponent(d.digits.empty() ? 0 : d.scale - 1, letter, 3);
}

// A digit pattern such as "0000", "#,##0.00" or "0.##".
std::string Pattern(Decimal d, std::string_view pattern) {
  if (pattern.find_first_not_of("0#,.") != std::string_view::npos ||
      std::count(pattern.begin(), pattern.end(), '.') > 1) {
    throw FormatError("Format specifier was invalid: " + std::string(pattern));
  }
  const auto dot = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, dot);
  const std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  const auto zeroPos = intPart.find('0');
  // From the first 0 on, every place is required, a # included: "#,##0" asks for one digit and
  // "0000" for four, so 42 becomes "0042".
  const int minInt = zeroPos == std::string_view::npos
                         ? 0
                         : static_cast<int>(std::count(intPart.begin() + zeroPos, intPart.end(), '0') +
                                            std::count(intPart.begin() + zeroPos, intPart.end(), '#'));
  const bool grouping = intPart.find(',') != std::string_view::npos;
  const int maxFrac = static_cast<int>(fracPart.size() - std::count(fracPart.begin(), fracPart.end(), ','));
  // Decimals up to the last 0 in the pattern are always shown, and those after it only when they
  // are not trailing zeros: "0.0##" turns 2 into "2.0" and 2.25 into "2.25".
  const int minFrac = static_cast<int>(fracPart.rfind('0') == std::string_view::npos ? 0 : fracPart.rfind('0') + 1);
  RoundTo(d, d.scale + maxFrac);
  auto [integer, fraction] = FixedParts(d, maxFrac);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (static_cast<int>(integer.size()) < minInt) integer.insert(0, minInt - integer.size(), '0');
  if (grouping) integer = Grouped(integer);
  while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();
  // A negative value that rounded to nothing loses its sign: -0.001 under "0.00" gives "0.00".
  std::string text = d.negative && !d.digits.empty() ? "-" : "";
  text += integer;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

struct Spec {
  char letter = 0;               // 0 for a digit pattern or the default form
  std::optional<int> precision;  // the digits after a standard letter
};

// Nothing means the format is to be read as a digit pattern. Text that starts with a letter but is
// no standard form also goes there, and Pattern refuses it for its letter.
std::optional<Spec> StandardSpec(std::string_view format) {
  if (format.empty()) return Spec{};
  const char c = format.front();
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) return std::nullopt;
  Spec spec{c, std::nullopt};
  if (format.size() > 1) {
    int precision = 0;
    const auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    if (ec != std::errc{} || end != format.data() + format.size()) return std::nullopt;
    spec.precision = precision;
  }
  return spec;
}

// Takes both digit strings because they serve different forms. Rounding starts from the exact
// digits: the double written 2.675 lies just below that, so F2 gives 2.67, where the shortest
// digits would give 2.68. The form without a precision shows the shortest digits.
std::string FormatNumber(const Decimal& shortest, const Decimal& exact, bool isInteger, int roundTripDigits,
                         std::string_view format) {
  const auto spec = StandardSpec(format);
  if (!spec) return Pattern(exact, format);
  // Clearing this bit turns an ASCII letter into upper case.
  const char upper = static_cast<char>(spec->letter & ~0x20);
  switch (spec->letter == 0 ? 'G' : upper) {
    case 'G':
    case 'R':
      if (spec->precision.value_or(0) > 0) {
        Decimal d = exact;
        RoundTo(d, *spec->precision);
        return General(d, *spec->precision, spec->letter == 'g' ? 'e' : 'E');
      }
      return General(shortest, std::max<int>(static_cast<int>(shortest.digits.size()), roundTripDigits),
                     spec->letter == 'g' ? 'e' : 'E');
    case 'D':
      if (isInteger) {
        // Built without the sign, so that the zeros go between the sign and the digits: -5 under
        // D3 is "-005".
        std::string digits =
            shortest.digits.empty() ? "0" : General(Decimal{false, shortest.digits, shortest.scale}, 99, 'E');
        const int width = spec->precision.value_or(0);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        return (shortest.negative ? "-" : "") + digits;
      }
      break;
    case 'F':
    case 'N':
      return Fixed(exact, spec->precision.value_or(2), upper == 'N');
    case 'E':
      return Scientific(exact, spec->precision.value_or(6), spec->letter);
    default:
      break;
  }
  throw FormatError("Format specifier was invalid: " + std::string(format));
}

// A positive width aligns to the right and a negative one to the left. Text that is already wide
// enough is never cut.
std::string Pad(std::string text, int width) {
  // Width counts characters, not bytes.
  const auto length =
      static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  const int missing = std::abs(width) - length;
  if (missing <= 0) return text;
  return width > 0 ? std::string(missing, ' ') + text : text + std::string(missing, ' ');
}

// The parsed form of, say, "{0,-8:F2}": index 0, width -8, format "F2". The format is a view into
// the composite string and must not outlive it.
struct Placeholder {
  std::size_t index = 0;
  int width = 0;
  std::string_view format;
};

[[noreturn]] void BadFormat() { throw FormatError("Input string was not in a correct format."); }

std::size_t ParseNumber(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::size_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + static_cast<std::size_t>(text[pos++] - '0');
    // Checked after each digit, so the value cannot overflow however long the number is, and a
    // width fits an int.
    if (value > 1000000) BadFormat();
  }
  if (pos == start) BadFormat();
  return value;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Parses the placeholder that starts after the "{" at `pos`; leaves `pos` after its "}".
Placeholder ParsePlaceholder(std::string_view text, std::size_t& pos) {
  Placeholder p;
  p.index = ParseNumber(text, pos);
  SkipBlanks(text, pos);
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    SkipBlanks(text, pos);
    const bool left = pos < text.size() && text[pos] == '-';
    if (left) ++pos;
    const int width = static_cast<int>(ParseNumber(text, pos));
    p.width = left ? -width : width;
    SkipBlanks(text, pos);
  }
  if (pos < text.size() && text[pos] == ':') {
    // The specifier runs to the first closing brace, so a doubled brace is no escape here. Blanks
    // inside it are kept.
    const std::size_t close = text.find('}', ++pos);
    if (close == std::string_view::npos) BadFormat();
    p.format = text.substr(pos, close - pos);
    if (p.format.find('{') != std::string_view::npos) BadFormat();
    pos = close;
  }
  if (pos >= text.size() || text[pos] != '}') BadFormat();
  ++pos;
  return p;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view format) {
  // Integers never switch to the exponent form unless a precision asks for it.
  constexpr int kIntegerDigits = 99;
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          // Negating as unsigned also works for the lowest int64, whose magnitude has no positive
          // int64.
          const auto magnitude =
              v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
          const Decimal d = IntegerDigits(magnitude, v < 0);
          return FormatNumber(d, d, true, kIntegerDigits, format);
        } else if constexpr (std::is_same_v<V, std::uint64_t>) {
          const Decimal d = IntegerDigits(v, false);
          return FormatNumber(d, d, true, kIntegerDigits, format);
        } else {
          // These have no digits to parse, so they must return before the conversion. The format
          // is not looked at.
          if (std::isnan(v)) return "NaN";
          if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
          constexpr int kRoundTripDigits = std::is_same_v<V, float> ? 7 : 15;
          return FormatNumber(ShortestDigits(v), ExactDigits(static_cast<double>(v)), false, kRoundTripDigits, format);
        }
      },
      arg.value());
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char c = format[pos++];
    if (c == '}') {
      // A closing brace in plain text must be doubled, as one that ends a placeholder is consumed
      // by ParsePlaceholder.
      if (pos < format.size() && format[pos] == '}') {
        out.push_back('}');
        ++pos;
        continue;
      }
      BadFormat();
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (pos < format.size() && format[pos] == '{') {
      out.push_back('{');
      ++pos;
      continue;
    }
    const Placeholder p = ParsePlaceholder(format, pos);
    if (p.index >= args.size()) {
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    out += Pad(FormatValue(args[p.index], p.format), p.width);
  }
  return out;
}

}  // namespace tessarel
