#include "engine/scene/scale_heading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"

namespace tessarel {
namespace {

struct Heading {
  glm::vec3 settled{1.0f};
  std::int64_t frame = 0;
};

// Keyed by address only: an entry is never followed back to its node. One left behind by a node that is gone goes
// stale after the next frame, as every entry does once its animation stops noting; a node made at the same address
// meanwhile is at worst rasterised once larger than it is shown.
std::unordered_map<const Node*, Heading>& Headings() {
  static std::unordered_map<const Node*, Heading> headings;
  return headings;
}

// A note from a frame ahead of the clock is one from before the clock was reset.
bool Fresh(const Heading& heading) {
  const std::int64_t now = Clock().frame;
  return heading.frame <= now && heading.frame >= now - 1;
}

void ForgetStale(std::unordered_map<const Node*, Heading>& headings) {
  std::erase_if(headings, [](const auto& entry) { return !Fresh(entry.second); });
}

float PlaneScale(glm::vec3 scale) { return std::max(std::abs(scale.x), std::abs(scale.y)); }

}  // namespace

void NoteScaleHeading(const Node& node, glm::vec3 settled) {
  auto& headings = Headings();
  // A handful of nodes move at once; the stale are swept out before the map can grow.
  constexpr std::size_t kSweepAt = 256;
  if (headings.size() >= kSweepAt) ForgetStale(headings);
  headings[&node] = Heading{settled, Clock().frame};
}

std::optional<glm::vec3> ScaleHeading(const Node& node) {
  const auto& headings = Headings();
  if (headings.empty()) return std::nullopt;
  const auto found = headings.find(&node);
  if (found == headings.end() || !Fresh(found->second)) return std::nullopt;
  return found->second.settled;
}

bool ShrinkingAway(const Node& node) {
  if (Headings().empty()) return false;
  for (const Node* at = &node; at != nullptr; at = at->parent())
    if (const auto settled = ScaleHeading(*at); settled && PlaneScale(*settled) < 1e-6f) return true;
  return false;
}

float SettlingGrowth(const Node& node) {
  if (Headings().empty()) return 1.0f;
  float growth = 1.0f;
  for (const Node* at = &node; at != nullptr; at = at->parent()) {
    const auto settled = ScaleHeading(*at);
    if (!settled) continue;
    const float now = PlaneScale(at->localScale());
    // A node at no size shows nothing yet; its graphics are asked again once it has one.
    if (now < 1e-6f) return 1.0f;
    growth *= PlaneScale(*settled) / now;
  }
  return std::isfinite(growth) && growth > 1.0f ? growth : 1.0f;
}

glm::vec2 SettlingSideGrowth(const Node& node) {
  if (Headings().empty()) return glm::vec2(1.0f);
  glm::vec2 growth(1.0f);
  for (const Node* at = &node; at != nullptr; at = at->parent()) {
    const auto settled = ScaleHeading(*at);
    if (!settled) continue;
    for (int side = 0; side < 2; ++side) {
      // A side at no size shows nothing yet; its graphics are asked again once it has one.
      const float now = std::abs(at->localScale()[side]);
      growth[side] *= now < 1e-6f ? 1.0f : std::abs((*settled)[side]) / now;
    }
  }
  for (int side = 0; side < 2; ++side)
    if (!std::isfinite(growth[side]) || growth[side] < 1.0f) growth[side] = 1.0f;
  return growth;
}

float SettlingRasterScale(float shown, float growth) {
  if (!(growth > 1.0f) || !(shown > 0.0f) || !std::isfinite(shown)) return shown;
  float scale = shown * growth;
  if (!std::isfinite(scale)) return shown;
  while (shown < scale * 0.5f) scale *= 0.5f;
  return scale;
}

glm::vec2 SettlingPixels(const Node& node, glm::vec2 shown) {
  const glm::vec2 growth = SettlingSideGrowth(node);
  const auto rasterFactor = [](float side, float sideGrowth) {
    return sideGrowth > 1.0f && side > 0.0f ? SettlingRasterScale(side, sideGrowth) / side : 1.0f;
  };
  // Sides growing alike keep their aspect exactly; a node stretching along one side (a bar filling, a ladder
  // swinging up from nothing) comes to rest along that side alone.
  if (growth.x == growth.y) return shown * rasterFactor(std::max(shown.x, shown.y), growth.x);
  return {shown.x * rasterFactor(shown.x, growth.x), shown.y * rasterFactor(shown.y, growth.y)};
}

}  // namespace tessarel
