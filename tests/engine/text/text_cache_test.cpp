/*
 * Checks that a label is drawn once for each combination of text, style and box, and that old
 * entries go when a cost budget is passed. Each test builds its own cache, so the counters start
 * from nothing. What Get returns is compared directly: equal results mean the held label was
 * handed out, different ones that a label was drawn anew.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/text/lru_cache.h"
#include "engine/text/text_cache.h"
#include "image_probe.h"

namespace tessarel {
namespace {

TEST(TextCache, SameLabelIsDrawnOnce) {
  TextCache cache;
  TextStyle style;
  const auto first = cache.Get("Hello", style, TextBox{300, 80});
  // The text is put together at run time, so a hit here shows that keys match by content and not
  // by the address of a literal.
  const auto again = cache.Get(std::string("Hel") + "lo", style, TextBox{300, 80});
  EXPECT_EQ(first, again);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Drawn(), 1u);
  EXPECT_EQ(first->image.width, 300);
  EXPECT_FALSE(testing::InkBounds(first->image).Empty());
  EXPECT_EQ(cache.Bytes(), first->image.pixels.size());
}

TEST(TextCache, AnyChangeDrawsAgain) {
  TextCache cache;
  const TextStyle style;
  const auto base = cache.Get("Hello", style, TextBox{300, 80});
  TextStyle coloured = style;
  coloured.colour.g = 0.5f;
  TextStyle rightToLeft = style;
  rightToLeft.rightToLeft = true;
  EXPECT_NE(cache.Get("Hello!", style, TextBox{300, 80}), base);
  EXPECT_NE(cache.Get("Hello", coloured, TextBox{300, 80}), base);
  EXPECT_NE(cache.Get("Hello", rightToLeft, TextBox{300, 80}), base);
  EXPECT_NE(cache.Get("Hello", style, TextBox{301, 80}), base);
  EXPECT_EQ(cache.Count(), 5u);
  EXPECT_EQ(cache.Get("Hello", style, TextBox{300, 80}), base);
  // Six calls to Get gave five drawings: the base and its four variants, while the repeated base
  // came from the cache.
  EXPECT_EQ(cache.Drawn(), 5u);
}

TEST(TextCache, ReportsHowTheLabelFitted) {
  TextCache cache;
  TextStyle style;
  style.size = 80.0f;
  style.minSize = 40.0f;
  const auto label = cache.Get("Shrink this rather long line", style, TextBox{400, 120});
  EXPECT_LT(label->sizeUsed, 80.0f);
  EXPECT_FALSE(label->overflows);
  EXPECT_FALSE(label->lineStarts.empty());
  EXPECT_LE(label->extent.height, 120.0f);
}

TEST(TextCache, ForgetsTheLeastRecentlyUsedPastItsBudget) {
  // Four bytes a pixel make 48,000 bytes a label, so the budget of 96,000 holds two and the third
  // pushes one out.
  const std::size_t oneLabel = std::size_t{200} * 60 * 4;
  TextCache cache(oneLabel * 2);
  const TextStyle style;
  const auto a = cache.Get("a", style, TextBox{200, 60});
  const auto b = cache.Get("b", style, TextBox{200, 60});
  EXPECT_EQ(cache.Get("a", style, TextBox{200, 60}), a);  // "a" is now the most recent
  cache.Get("c", style, TextBox{200, 60});
  EXPECT_EQ(cache.Count(), 2u);
  // "a" must be asked for before "b": drawing "b" again goes over the budget and would push out
  // "a", by then the older of the two held.
  EXPECT_EQ(cache.Get("a", style, TextBox{200, 60}), a);
  EXPECT_NE(cache.Get("b", style, TextBox{200, 60}), b);
}

TEST(LruCache, KeepsTheNewestEntryEvenOverBudget) {
  LruCache<std::string, int> cache(10);
  cache.Insert("small", 1, 4);
  cache.Insert("huge", 2, 100);
  EXPECT_EQ(cache.Count(), 1u);
  ASSERT_NE(cache.Find(std::string("huge")), nullptr);
  cache.Insert("huge", 3, 5);  // replacing an entry refunds its old cost
  EXPECT_EQ(cache.Cost(), 5u);
  EXPECT_EQ(*cache.Find(std::string("huge")), 3);
}

}  // namespace
}  // namespace tessarel
