#include "engine/render/metaballs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

namespace tessarel {

namespace {
// Each drop's bump is (1 - d²/R²)² within R = 2 radius; a lone drop then crosses the threshold at 1.3 radius.
constexpr float kReach = 2.0f;
constexpr float kThreshold = 0.3336f;  // (1 - 0.65²)²
}  // namespace

void DrawMetaballs(std::span<const glm::vec2> centres, glm::vec2 min, glm::vec2 max, const MetaballStyle& style,
                   Image& out, std::vector<float>& field) {
  const int w = out.width;
  const int h = out.height;
  if (w <= 0 || h <= 0) return;
  out.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
  field.assign(static_cast<std::size_t>(w) * h, 0.0f);
  const glm::vec2 span = max - min;
  if (!(span.x > 0) || !(span.y > 0) || !(style.radius > 0)) return;
  const glm::vec2 cell = span / glm::vec2(w, h);
  const float reach = style.radius * kReach;
  const float reach2 = reach * reach;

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
      for (int x = x0; x <= x1; ++x) {
        const float px = min.x + (static_cast<float>(x) + 0.5f) * cell.x;
        const float d2 = (px - c.x) * (px - c.x) + dy2;
        if (d2 >= reach2) continue;
        const float k = 1.0f - d2 / reach2;
        row[x] += k * k;
      }
    }
  }

  const float soft = std::max(0.0f, style.softness) * kThreshold;
  const float lo = kThreshold - soft * 0.5f;
  const float hi = kThreshold + soft * 0.5f;
  const glm::vec4 colour = glm::clamp(style.colour, glm::vec4(0.0f), glm::vec4(1.0f));
  for (std::size_t i = 0; i < field.size(); ++i) {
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
    p[0] = static_cast<std::uint8_t>(std::lround(255.0f * colour.r * shade * alpha));
    p[1] = static_cast<std::uint8_t>(std::lround(255.0f * colour.g * shade * alpha));
    p[2] = static_cast<std::uint8_t>(std::lround(255.0f * colour.b * shade * alpha));
    p[3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
  }
}

}  // namespace tessarel
