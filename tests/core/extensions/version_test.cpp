/*
 * Checks that version texts are parsed strictly into two to four numbers and compared number by
 * number.
 */
#include "core/extensions/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarel {
namespace {

TEST(VersionTest, ParsesTwoToFourWholeNumbers) {
  EXPECT_EQ(Version::Parse("2.1")->Parts(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Version::Parse("2.1.3.40")->Parts(), (std::vector<int>{2, 1, 3, 40}));
  // Leading zeros are dropped, so the text written back can differ from the one parsed.
  EXPECT_EQ(Version::Parse("02.010")->ToString(), "2.10");
  // Signs, blanks and trailing letters are refused, as is a part too large for an int.
  for (const char* text : {"2", "", "2.", ".2", "2.1b", "2.1.3.4.5", "+2.1", "-2.1", "2 .1", "2.1 ", "99999999999.1"}) {
    EXPECT_FALSE(Version::Parse(text)) << '"' << text << '"';
  }
}

TEST(VersionTest, ComparesPartByPartWithMissingPartsLowest) {
  const auto v = [](const char* text) { return *Version::Parse(text); };
  EXPECT_LT(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.2.0"), v("1.2.1"));
  EXPECT_LT(v("2.1.3"), v("2.2"));
  // Numeric order: compared as text, "2.10" would come before "2.9".
  EXPECT_LT(v("2.9"), v("2.10"));
  EXPECT_GT(v("3.0"), v("2.99.99.99"));
  EXPECT_EQ(v("2.01"), v("2.1"));
}

}  // namespace
}  // namespace tessarel
