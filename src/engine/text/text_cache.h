// Keeps rasterised labels so that the same text in the same style and box is drawn once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/text/lru_cache.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace tessarel {

/// A label drawn once: its image (box-sized where the box is bounded) and how the text fitted.
struct RasterisedText {
  Image image;
  float sizeUsed = 0.0f;
  bool overflows = false;
  TextExtent extent;
  std::vector<std::size_t> lineStarts;
};

/// Rasterised labels by text, style and box, least recently used forgotten first once their pixels pass the
/// budget. The same inputs give the same shared result (pointer-equal) until it is evicted. Not thread-safe.
class TextCache {
 public:
  explicit TextCache(std::size_t budgetBytes = std::size_t{64} << 20);

  /// The label, rasterised now only if it is not held already.
  std::shared_ptr<const RasterisedText> Get(std::string_view text, const TextStyle& style, TextBox box = {});

  std::size_t Count() const { return entries_.Count(); }
  /// Bytes of pixels held.
  std::size_t Bytes() const { return entries_.Cost(); }
  /// Labels rasterised since the start (each one not found held counts).
  std::size_t Drawn() const { return drawn_; }
  void Clear() { entries_.Clear(); }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    TextBox box;
  };
  struct KeyView {
    std::string_view text;
    const TextStyle& style;
    TextBox box;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.style, key.box}); }
    std::size_t operator()(const KeyView& key) const;
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& key) { return {key.text, key.style, key.box}; }
    static const KeyView& View(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView& x = View(a);
      const KeyView& y = View(b);
      return x.text == y.text && x.style == y.style && x.box == y.box;
    }
  };

  LruCache<Key, std::shared_ptr<const RasterisedText>, KeyHash, KeyEqual> entries_;
  std::size_t drawn_ = 0;
};

}  // namespace tessarel
