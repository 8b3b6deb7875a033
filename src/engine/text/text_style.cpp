#include "engine/text/text_style.h"

#include <functional>
#include <string>

namespace tessarel {
namespace {

// The usual golden-ratio combiner: cheap, and spreads a small change in any field over the whole word.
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

}  // namespace tessarel
