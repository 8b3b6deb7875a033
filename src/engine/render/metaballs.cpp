#include "engine/render/metaballs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarel {

namespace {
// Each drop's bump is (1 - d²/R²)² within R = 2 radius; a lone drop then crosses the threshold at 1.3 radius.
constexpr float kReach = 2.0f;
constexpr float kThreshold = 0.3336f;  // (1 - 0.65²)²

// A channel's byte: `v` (0 to 255) rounded half away from zero, as std::lround does, without its library call, which
// was a fifth of a large surface's time. Below 2^23 the fraction v - trunc(v) is exact, so the result is the same.
std::uint8_t ChannelByte(float v) {
  const int whole = static_cast<int>(v);
  return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
// Adds one drop's bump to the cells x0 to x1 of a row. Beyond the reach k is 0, and adding 0 leaves the field (never
// negative) as it was, so no cell needs a branch; four cells go at once where the processor can, with the same
// operations in the same order, so every sum comes out as it does one cell at a time.
void AddBumpRow(float* row, const float* columns, int x0, int x1, float cx, float dy2, float reach2) {
  int x = x0;
#if defined(__SSE2__)
  const __m128 centre = _mm_set1_ps(cx);
  const __m128 rowDy2 = _mm_set1_ps(dy2);
  const __m128 reach = _mm_set1_ps(reach2);
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 zero = _mm_setzero_ps();
  for (; x + 3 <= x1; x += 4) {
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(columns + x), centre);
    const __m128 k = _mm_max_ps(zero, _mm_sub_ps(one, _mm_div_ps(_mm_add_ps(_mm_mul_ps(dx, dx), rowDy2), reach)));
    _mm_storeu_ps(row + x, _mm_add_ps(_mm_loadu_ps(row + x), _mm_mul_ps(k, k)));
  }
#endif
  for (; x <= x1; ++x) {
    const float dx = columns[x] - cx;
    const float k = std::max(0.0f, 1.0f - (dx * dx + dy2) / reach2);
    row[x] += k * k;
  }
}

}  // namespace

void DrawMetaballs(std::span<const glm::vec2> centres, glm::vec2 min, glm::vec2 max, const MetaballStyle& style,
                   Image& out, std::vector<float>& field) {
  const int w = out.width;
  const int h = out.height;
  if (w <= 0 || h <= 0) return;
  const std::size_t cells = static_cast<std::size_t>(w) * h;
  out.pixels.assign(cells * 4, 0);
  // The field, then the x of each column's centre (the scratch's tail), worked out once rather than for every drop.
  field.assign(cells + w, 0.0f);
  const glm::vec2 span = max - min;
  if (!(span.x > 0) || !(span.y > 0) || !(style.radius > 0)) return;
  const glm::vec2 cell = span / glm::vec2(w, h);
  const float reach = style.radius * kReach;
  const float reach2 = reach * reach;
  float* const columns = field.data() + cells;
  for (int x = 0; x < w; ++x) columns[x] = min.x + (static_cast<float>(x) + 0.5f) * cell.x;

  for (const glm::vec2 c : centres) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
    if (c.x < min.x - reach || c.x > max.x + reach || c.y < min.y - reach || c.y > max.y + reach) continue;
    // Cell columns and rows (rows from the top) that the bump reaches.
    const int x0 = std::max(0, static_cast<int>(std::floor((c.x - reach - min.x) / cell.x)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil((c.x + reach - min.x) / cell.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor((max.y - c.y - reach) / cell.y)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil((max.y - c.y + reach) / cell.y)));
    for (int y = y0; y <= y1; ++y) {
      const float py = max.y - (static_cast<float>(y) + 0.5f) * cell.y;
      const float dy2 = (py - c.y) * (py - c.y);
      if (dy2 >= reach2) continue;
      float* row = field.data() + static_cast<std::size_t>(y) * w;
      AddBumpRow(row, columns, x0, x1, c.x, dy2, reach2);
    }
  }

  const float soft = std::max(0.0f, style.softness) * kThreshold;
  const float lo = kThreshold - soft * 0.5f;
  const float hi = kThreshold + soft * 0.5f;
  const glm::vec4 colour = glm::clamp(style.colour, glm::vec4(0.0f), glm::vec4(1.0f));
  for (std::size_t i = 0; i < cells; ++i) {
    const float f = field[i];
    float a;
    if (f <= lo) {
      continue;
    } else if (f >= hi || hi <= lo) {
      a = 1.0f;
    } else {
      const float t = (f - lo) / (hi - lo);
      a = t * t * (3.0f - 2.0f * t);
    }
    // Deep water, where many drops pile up, is a shade darker than its rim.
    const float depth = std::min(1.0f, (f - kThreshold) / (4.0f * kThreshold));
    const float shade = 1.0f - 0.18f * std::max(0.0f, depth);
    const float alpha = a * colour.a;
    std::uint8_t* p = out.pixels.data() + i * 4;
    p[0] = ChannelByte(255.0f * colour.r * shade * alpha);
    p[1] = ChannelByte(255.0f * colour.g * shade * alpha);
    p[2] = ChannelByte(255.0f * colour.b * shade * alpha);
    p[3] = ChannelByte(255.0f * alpha);
  }
}

}  // namespace tessarel
