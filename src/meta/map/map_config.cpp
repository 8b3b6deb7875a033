/*
 * Lays the map's pieces out in a column and answers which shape, height and lowest level each one
 * has. Initialize must run before PieceOfLevel: it publishes the instance, then fills the
 * per-piece vectors that the lookup reads. ShapeOfPiece and MaxLevel work from the configured
 * fields and need no layout. The end-of-map card is built separately, once the height of a button
 * is known.
 */
#include "meta/map/map_config.h"

#include "engine/scene/fields.h"

#include <algorithm>

#include "commerce/cross_promo_cards.h"
#include "core/config/config_assets.h"
#include "engine/platform/log.h"
#include "engine/templates/template_library.h"

namespace tessarel {

namespace {
MapConfig* instance = nullptr;
bool isReady = false;
}  // namespace

void MapConfig::Describe(Type<MapConfig>& type) {
  type.Field("MaxLevelIndex", &MapConfig::MaxLevelIndex);
  type.Field("mapPaths", &MapConfig::mapPaths);
  type.Field("mapLevelCounts", &MapConfig::mapLevelCounts);
  type.Field("topCrossPromo", &MapConfig::topCrossPromo);
  type.Field("maxAvailableContent", &MapConfig::maxAvailableContent);
  type.Field("maxUniqueIndex", &MapConfig::maxUniqueIndex);
  type.Field("loopCount", &MapConfig::loopCount);
  type.Field("mapRatios", &MapConfig::mapRatios);
}

MapConfig* MapConfig::Instance() { return instance; }

TopCrossPromoController* MapConfig::InstantiateTopCrossPromo(Node& content, float buttonHeight) const {
  if (topCrossPromo.empty()) return nullptr;
  std::unique_ptr<Node> made;
  try {
    made = TemplateLibrary::Instance().Instantiate(content.scene(), topCrossPromo);
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, "The end-of-map card " + topCrossPromo + ": " + error.what());
    return nullptr;
  }
  if (!made) return nullptr;
  Node& card = content.Adopt(std::move(made));
  auto* controller = card.Get<TopCrossPromoController>();
  if (!controller) {
    Log(LogSeverity::Error, topCrossPromo + " has no TopCrossPromoController");
    card.Destroy();
    return nullptr;
  }
  // Anchored to the bottom centre, so its y counts from the bottom of the content: a button at
  // 5000 with a Spacing of 200 puts the card at 5200.
  card.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  card.SetPivot({0.5f, 0.5f});
  card.SetAnchoredPosition({0.0f, buttonHeight + controller->Spacing});
  controller->ActiveHeight = buttonHeight;
  return controller;
}

bool MapConfig::IsReady() { return isReady; }

std::int32_t MapConfig::MaxLevel() {
  if (instance) return instance->MaxLevelIndex;
  if (const auto* asset = ConfigAssets::Load<MapConfig>()) return asset->MaxLevelIndex;
  return MapConfig().MaxLevelIndex;
}

Multicast<>& MapConfig::OnReady() {
  static Multicast<> event;
  return event;
}

std::int32_t MapConfig::ShapeOfPiece(std::int32_t index) const {
  const std::int32_t count = maxUniqueIndex - loopCount;
  if (index < count || loopCount <= 0) return index;
  // With maxUniqueIndex 4 and loopCount 3, piece 0 keeps its own shape and pieces 1, 2, 3, 4, 5
  // take shapes 1, 2, 3, 1, 2.
  return count + (index - count) % loopCount;
}

MapGeometry MapConfig::Initialize(float viewWidth, float viewHeight) {
  instance = this;
  isReady = true;
  // Listeners can use Instance() here, but the heights and lowest levels are filled only below.
  OnReady().Raise();

  MapGeometry geometry;
  geometry.totalMapCount = maxAvailableContent;
  viewRectSize[0] = viewWidth;
  viewRectSize[1] = viewHeight;
  const auto total = static_cast<std::size_t>(std::max(0, maxAvailableContent));
  MapHeights.assign(total, 0.0f);
  CumulativeMapHeights.assign(total, 0.0f);
  MapMinLevels.assign(total, 0);
  geometry.width = viewWidth;

  const float scale = viewWidth / ReferenceWidth;
  for (std::size_t i = 0; i < total; ++i) {
    const auto shape = static_cast<std::size_t>(ShapeOfPiece(static_cast<std::int32_t>(i)));
    MapHeights[i] = shape < mapRatios.size() ? scale * mapRatios[shape] : 0.0f;
    geometry.height += MapHeights[i];
    CumulativeMapHeights[i] = MapHeights[i] + (i > 0 ? CumulativeMapHeights[i - 1] : 0.0f);
    // Level counts of 20 and 25 give the lowest levels 1, 21 and 46; a piece without a count adds
    // none.
    MapMinLevels[i] = i == 0 ? 1 : MapMinLevels[i - 1] + (i - 1 < mapLevelCounts.size() ? mapLevelCounts[i - 1] : 0);
  }
  return geometry;
}

std::int32_t MapConfig::PieceOfLevel(std::int32_t level) const {
  // The first piece whose lowest level lies above the level, minus one; the last piece when none does.
  for (std::size_t i = 1; i < MapMinLevels.size(); ++i) {
    // With lowest levels 1, 21 and 46, level 20 is on piece 0, level 21 on piece 1 and level 100
    // on piece 2.
    if (level < MapMinLevels[i]) return static_cast<std::int32_t>(i) - 1;
  }
  return static_cast<std::int32_t>(MapMinLevels.size()) - 1;
}

}  // namespace tessarel
