// The composite formats that log lines and player texts are built with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/format.h"

namespace tessarel {
namespace {

struct Case {
  const char* format;
  FormatArg value;
  const char* expected;
};

// Digits as well as size decide on the exponent form: 1e15 has one significant digit and becomes
// 1E+15, while the sixteen digits of 1234567890123456 are written out. A float keeps its own
// precision, so 0.1f prints as 0.1 and not with the extra digits it has as a double.
TEST(Format, PrintsValuesInTheirDefaultForms) {
  const Case cases[] = {
      {"{0}", 7.0, "7"},
      {"{0}", 0.1, "0.1"},
      {"{0}", -60.0, "-60"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 1234567890123456.0, "1234567890123456"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 0.00001, "1E-05"},
      {"{0}", 1.5e300, "1.5E+300"},
      {"{0}", -0.0, "-0"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1e7f, "1E+07"},
      {"{0}", 16777216.0f, "16777216"},
      {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
      {"{0}", true, "True"},
      {"{0}", false, "False"},
      {"{0}", 100, "100"},
      {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {"{0}", "text", "text"},
      {"{0:G}", 2.5, "2.5"},
      {"{0:G}", 12345, "12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " " << c.expected;
}

// In D2 the minus sign does not count as a digit, so -5 becomes -05. A positive width pads on the
// left and a negative one on the right, where the bar makes the blanks visible. Doubled braces
// stand for one literal brace, so {{{0}}} is a brace, a placeholder and a brace.
TEST(Format, AppliesNumberFormats) {
  const Case cases[] = {
      {"{0:D2}", 5, "05"},
      {"{0:D2}", -5, "-05"},
      {"{0:D2}", 123, "123"},
      {"{0:D}", 0, "0"},
      {"{0:G3}", 3.14159, "3.14"},
      {"{0:G2}", 12345, "1.2E+04"},
      {"{0:F2}", 0.125, "0.13"},  // exact ties round away from zero
      {"{0:F2}", 9.995, "9.99"},  // 9.995 is slightly below in binary
      {"{0:F2}", 0.0006, "0.00"},
      {"{0:F2}", 0.006, "0.01"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F}", 3, "3.00"},
      {"{0:N2}", 1234567.891, "1,234,567.89"},
      {"{0:E2}", 1234.5, "1.23E+003"},
      {"{0:0000}", 7, "0007"},
      {"{0:0000}", -7, "-0007"},
      {"{0:0.00}", 3.14159, "3.14"},
      {"{0:0.##}", 2.5, "2.5"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:D2}", true, "True"},  // booleans and texts ignore the format
      {"{0,5}", 42, "   42"},
      {"{0,-5}|", 42, "42   |"},
      {"{{{0}}}", 1, "{1}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " " << c.expected;
}

TEST(Format, FillsSeveralPlaceholdersInAnyOrder) {
  EXPECT_EQ(Format("{1}:{0}:{1}", "a", 2), "2:a:2");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

// The formats in the loop fail by themselves or, like {1}, ask for a value that was not passed.
TEST(Format, FailsOnABadFormat) {
  for (const char* format : {"{1}", "{0", "}", "{x}", "{0:D2", "{-1}", "{0,}"}) {
    EXPECT_THROW(Format(format, 1), FormatError) << format;
  }
  // These are well-formed placeholders whose number format does not work: D takes no fractional
  // value, and Q is not a known letter.
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(Format("{0:Q}", 1), FormatError);
  EXPECT_THROW(Format("{0:0x0}", 1), FormatError);
}

}  // namespace
}  // namespace tessarel
