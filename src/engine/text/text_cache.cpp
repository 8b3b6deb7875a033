/*
 * Looks a label up by text, style and box, and lays it out and draws it only on a miss. The lookup
 * borrows the caller's text; an owned copy is made just for the entry that is stored.
 */
#include "engine/text/text_cache.h"

#include <functional>

namespace tessarel {

TextCache::TextCache(std::size_t budgetBytes) : entries_(budgetBytes) {}

std::size_t TextCache::KeyHash::operator()(const KeyView& key) const {
  // An odd multiplier spreads the style's hash over the word before the two are mixed.
  return std::hash<std::string_view>{}(key.text) ^ (HashTextStyle(key.style, key.box) * 0x9e3779b97f4a7c15ULL);
}

std::shared_ptr<const RasterisedText> TextCache::Get(std::string_view text, const TextStyle& style, TextBox box) {
  if (const auto* held = entries_.Find(KeyView{text, style, box})) return *held;
  ++drawn_;
  const TextLayout layout(text, style, box);
  auto drawn = std::make_shared<RasterisedText>(RasterisedText{.image = layout.Rasterise(),
                                                               .sizeUsed = layout.SizeUsed(),
                                                               .overflows = layout.Overflows(),
                                                               .extent = layout.Extent(),
                                                               .lineStarts = layout.LineStarts()});
  // Taken before `drawn` is moved from. Only pixels count towards the budget, not the key or line
  // starts. A caller's shared pointer keeps its label alive after eviction.
  const std::size_t bytes = drawn->image.pixels.size();
  return entries_.Insert(Key{std::string(text), style, box}, std::move(drawn), bytes);
}

}  // namespace tessarel
