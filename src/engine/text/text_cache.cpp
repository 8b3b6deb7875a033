#include "engine/text/text_cache.h"

#include <functional>

namespace tessarel {
namespace {

// Boost's combiner: cheap, and spreads small changes in any field over the whole word.
void Combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void CombineHash(std::size_t& seed, const T& value) {
  Combine(seed, std::hash<T>{}(value));
}

}  // namespace

std::size_t HashTextStyle(const TextStyle& style, TextBox box) {
  std::size_t seed = std::hash<std::string>{}(style.family);
  for (const float value : {style.size, style.minSize, style.colour.r, style.colour.g, style.colour.b, style.colour.a,
                            style.lineSpacing, box.width, box.height}) {
    CombineHash(seed, value);
  }
  for (const int value : {static_cast<int>(style.align), static_cast<int>(style.verticalAlign)})
    CombineHash(seed, value);
  for (const bool value : {style.bold, style.italic, style.wrap, style.rightToLeft, style.markup}) {
    CombineHash(seed, value);
  }
  return seed;
}

TextCache::TextCache(std::size_t budgetBytes) : entries_(budgetBytes) {}

std::size_t TextCache::KeyHash::operator()(const KeyView& key) const {
  std::size_t seed = std::hash<std::string_view>{}(key.text);
  Combine(seed, HashTextStyle(key.style, key.box));
  return seed;
}

std::shared_ptr<const RasterisedText> TextCache::Get(std::string_view text, const TextStyle& style, TextBox box) {
  if (const auto* held = entries_.Find(KeyView{text, style, box})) return *held;
  const TextLayout layout(text, style, box);
  auto drawn = std::make_shared<RasterisedText>(RasterisedText{.image = layout.Rasterise(),
                                                               .sizeUsed = layout.SizeUsed(),
                                                               .overflows = layout.Overflows(),
                                                               .extent = layout.Extent(),
                                                               .lineStarts = layout.LineStarts()});
  const std::size_t bytes = drawn->image.pixels.size();
  return entries_.Insert(Key{std::string(text), style, box}, std::move(drawn), bytes);
}

}  // namespace tessarel
