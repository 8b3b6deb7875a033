// The small text, number and geometry rules of the shared extensions.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "core/extensions/detect_device.h"
#include "core/extensions/enum_extensions.h"
#include "core/extensions/helpers.h"
#include "core/extensions/levenshtein_distance.h"
#include "core/extensions/string_extensions.h"
#include "core/extensions/utility_extensions.h"
#include "core/log_capture.h"

namespace tessarel {
namespace {

// Skip has a name but no description, and Plain has no descriptions at all, which covers both ways
// of falling back to the name.
enum class Reward { Coin = 0, Hint = 1, Skip = 2 };
enum class Plain { One = 1 };

}  // namespace
}  // namespace tessarel

// Stands outside the namespaces, which are closed and opened again around it. The qualified names
// still resolve, since members of an unnamed namespace are visible in the one around it.
TESSAREL_ENUM_NAMES(tessarel::Reward, {tessarel::Reward::Coin, "Coin"}, {tessarel::Reward::Hint, "Hint"},
                    {tessarel::Reward::Skip, "Skip"});
TESSAREL_ENUM_DESCRIPTIONS(tessarel::Reward, {tessarel::Reward::Coin, "coin_reward"},
                           {tessarel::Reward::Hint, "hint_reward"});
TESSAREL_ENUM_NAMES(tessarel::Plain, {tessarel::Plain::One, "One"});

namespace tessarel {
namespace {

TEST(EnumExtensions, DescriptionElseName) {
  EXPECT_EQ(EnumExtensions::GetDescription(Reward::Hint), "hint_reward");
  EXPECT_EQ(EnumExtensions::GetDescription(Reward::Skip), "Skip");
  EXPECT_EQ(EnumExtensions::GetDescription(Plain::One), "One");
}

TEST(StringExtensions, ReadableTimeDropsHours) {
  // Only minutes and seconds within the hour remain: 3725 is 1 h 2 min 5 s and gives "02:05", and
  // a full hour gives "00:00".
  const std::pair<int, const char*> cases[] = {
      {75, "01:15"}, {3725, "02:05"}, {59, "00:59"}, {0, "00:00"}, {3600, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StringExtensions::ConvertToReadableTimeFormat(seconds), text);
}

TEST(StringExtensions, StripsVietnameseAccentsOnly) {
  // Covers đ and Đ too, which are letters of their own and not a base letter plus an accent.
  EXPECT_EQ(StringExtensions::StripVietnameseAccent("Tiếng Việt đẹp ĐÀ NẴNG ỹ"), "Tieng Viet dep DA NANG y");
  EXPECT_EQ(StringExtensions::Sanitize("Ưu ý"), "Uu y");
  // Characters outside the Vietnamese set, such as ï and the emoji, pass through unchanged.
  EXPECT_EQ(StringExtensions::StripVietnameseAccent("naïve 😀"), "naïve 😀");
}

TEST(StringExtensions, StripsBlanksButNotOtherWhiteSpace) {
  // Only the space character goes; the tab and the line break stay.
  EXPECT_EQ(StringExtensions::StripWhiteSpace(" a b\tc\n "), "ab\tc\n");
}

TEST(StringExtensions, ColourFromRgbText) {
  // A blank before a number is allowed, the fourth number is ignored and alpha is 1. Channels are
  // divided by 255, so 51 becomes 0.2.
  const glm::vec4 colour = StringExtensions::ConvertRGBStringToColor("255, 51,0,9");
  EXPECT_FLOAT_EQ(colour.r, 1.0f);
  EXPECT_FLOAT_EQ(colour.g, 0.2f);
  EXPECT_FLOAT_EQ(colour.b, 0.0f);
  EXPECT_FLOAT_EQ(colour.a, 1.0f);
  // Too few parts, an empty part and letters are each refused by an exception.
  for (const char* text : {"", "1,2", "1,,3", "a,b,c"}) {
    EXPECT_THROW(StringExtensions::ConvertRGBStringToColor(text), std::invalid_argument) << text;
  }
}

TEST(StringExtensions, Md5OfAsciiBytesInUpperCase) {
  EXPECT_EQ(StringExtensions::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // A character outside ASCII is hashed as one "?" per UTF-16 unit: é is one unit, the emoji two.
  EXPECT_EQ(StringExtensions::CalculateMD5Hash("é"), StringExtensions::CalculateMD5Hash("?"));
  EXPECT_EQ(StringExtensions::CalculateMD5Hash("😀"), StringExtensions::CalculateMD5Hash("??"));
}

TEST(StringExtensions, ReverseKeepsCharactersWhole) {
  EXPECT_EQ(StringExtensions::Reverse("abc"), "cba");
  // Reversing the bytes would break the UTF-8 sequences of é and the emoji.
  EXPECT_EQ(StringExtensions::Reverse("aé😀"), "😀éa");
}

TEST(LevenshteinDistance, CountsEditsWithoutTransposition) {
  struct Case {
    const char* s;
    const char* t;
    int distance;
  };
  // Swapping neighbours costs two edits in both functions. Lengths count UTF-16 units, so é
  // against e is 1, while the emoji is two units and needs one replacement and one removal.
  const Case cases[] = {{"book", "back", 2}, {"ab", "ba", 2}, {"kitten", "sitting", 3},
                        {"same", "same", 0}, {"é", "e", 1},   {"😀", "x", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(LevenshteinDistance::Compute(c.s, c.t), c.distance) << c.s << " " << c.t;
    EXPECT_EQ(LevenshteinDistance::GetDamerauLevenshteinDistance(c.s, c.t), c.distance) << c.s << " " << c.t;
  }
  // Compute takes empty text, and the distance is then the length of the other one.
  // GetDamerauLevenshteinDistance refuses an empty text on either side.
  EXPECT_EQ(LevenshteinDistance::Compute("", "abc"), 3);
  EXPECT_EQ(LevenshteinDistance::Compute("ab", ""), 2);
  EXPECT_EQ(LevenshteinDistance::Compute("", ""), 0);
  EXPECT_THROW(LevenshteinDistance::GetDamerauLevenshteinDistance("abc", ""), std::invalid_argument);
  EXPECT_THROW(LevenshteinDistance::GetDamerauLevenshteinDistance("", "abc"), std::invalid_argument);
}

TEST(Helpers, TruncateCutsTowardZero) {
  EXPECT_FLOAT_EQ(Helpers::Truncate(2.789f, 2), 2.78f);
  // -2.789 times 10 is -27.89, cut to -27 and so -2.7; rounding down would give -2.8.
  EXPECT_FLOAT_EQ(Helpers::Truncate(-2.789f, 1), -2.7f);
  EXPECT_FLOAT_EQ(Helpers::Truncate(1.999f, 0), 1.0f);
}

TEST(Helpers, RotationsFollowZThenXThenY) {
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
  // The offset from the pivot is (1,0,0). A quarter turn about z makes it (0,1,0), and adding the
  // pivot gives (1,2,0).
  EXPECT_TRUE(near(Helpers::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90}), {1, 2, 0}));
  // z first moves (1,0,0) to (0,1,0); x then moves it to (0,0,1); y then to (1,0,0).
  EXPECT_TRUE(near(Helpers::RotatePointAroundPivot({1, 0, 0}, {0, 0, 0}, {90, 90, 90}), {1, 0, 0}));
  // The axis need not have length 1.
  EXPECT_TRUE(near(Helpers::rotatePointAroundAxis({1, 0, 0}, 90, {0, 0, 5}), {0, 1, 0}));
  // A zero axis has no direction, so the point comes back unchanged and not as NaN.
  EXPECT_TRUE(near(Helpers::rotatePointAroundAxis({1, 2, 3}, 90, {0, 0, 0}), {1, 2, 3}));
}

TEST(Helpers, CallbackRunsOnlyWhenSet) {
  int sum = 0;
  Helpers::Callback(std::function<void(int, int)>([&](int a, int b) { sum = a + b; }), 2, 3);
  // Calling an empty std::function would throw std::bad_function_call; Callback skips it.
  Helpers::Callback(std::function<void(int)>(), 1);
  EXPECT_EQ(sum, 5);
}

TEST(DetectDevice, DiagonalInInches) {
  // The diagonal is about 2577 pixels, and 2577 / 440 is about 5.86.
  EXPECT_NEAR(DetectDevice::DeviceDiagonalSizeInInches(1080, 2340, 440), 5.86f, 0.01f);
}

// Its type name is what appears as the tag in the log lines.
struct Reporter {};

TEST(UtilityExtensions, TaggedLinesAndFailureReports) {
  testing::LogCapture log;
  int reports = 0;
  // Throws on purpose: the failure of the hook must neither reach the caller of LogError nor add a
  // log line.
  UtilityExtensions::SetCrashReportHook([&](const std::exception&) {
    ++reports;
    throw std::runtime_error("reporter down");
  });
  UtilityExtensions::Print(Reporter{}, "hello");
  // With two texts the message comes first and the tag second.
  UtilityExtensions::Print("hi", "Other");
  UtilityExtensions::LogError(Reporter{}, std::runtime_error("broke"));
  // The hook refers to the local counter, so it is removed before that goes out of scope.
  UtilityExtensions::SetCrashReportHook({});
  EXPECT_EQ(reports, 1);
  // LogError writes two entries, the bare exception first and then the tagged error line.
  const std::vector<std::pair<LogSeverity, std::string>> expected = {{LogSeverity::Info, "<TESSAREL>Reporter: hello"},
                                                                     {LogSeverity::Info, "<TESSAREL>Other: hi"},
                                                                     {LogSeverity::Exception, "broke"},
                                                                     {LogSeverity::Error, "<TESSAREL>Reporter: broke"}};
  EXPECT_EQ(log.entries, expected);
}

}  // namespace
}  // namespace tessarel
