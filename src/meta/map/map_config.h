// The map's column of pieces: which piece templates exist, how tall each is drawn and which level each starts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/multicast.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

class MapButtonController;
class Node;
class TopCrossPromoController;

/// Where a level button of an instantiated piece sits in the map's scroll content.
struct MapButtonInfo {
  MapButtonInfo(MapButtonController* controller, float x, float y) : Controller(controller), PositionToViewRect{x, y} {}
  MapButtonController* Controller = nullptr;
  float PositionToViewRect[2] = {0, 0};
};

/// The size of the map's scroll content and how many pieces it holds.
struct MapGeometry {
  float width = 0;
  float height = 0;
  std::int32_t totalMapCount = 0;
};

/// The configuration asset "Config/MapConfig". Pieces are stacked from the bottom of the scroll content upwards, piece
/// 0 lowest, each at the full view width and its shape's height ratio; the first (maxUniqueIndex - loopCount) pieces
/// have shapes of their own and the rest cycle through the last loopCount shapes. The map screen initialises it once,
/// and every reader of `Instance()` runs after that.
class MapConfig final : public Object {
 public:
  static constexpr std::string_view MAP_PATH_FORMAT = "Maps/{0}";
  static constexpr float ReferenceWidth = 100.0f;

  /// Run time: drawn height, top edge from the map's bottom and lowest level of each piece.
  std::vector<float> MapHeights;
  std::vector<float> CumulativeMapHeights;
  std::vector<std::int32_t> MapMinLevels;

  /// The highest level on the map; buttons above it are hidden.
  std::int32_t MaxLevelIndex = 374;
  /// Template of each piece ("Maps/N", content/maps/N.yaml).
  std::vector<std::string> mapPaths;
  /// Level buttons on each piece.
  std::vector<std::int32_t> mapLevelCounts;
  /// Template of the end-of-map card.
  std::string topCrossPromo;
  /// Makes the end-of-map card in the scroll content, its card's Spacing above the last level's button at
  /// `buttonHeight`, and sets the height at which it opens to the button's. Null (logged) when it cannot be made.
  TopCrossPromoController* InstantiateTopCrossPromo(Node& content, float buttonHeight) const;
  std::int32_t maxAvailableContent = 18;
  std::int32_t maxUniqueIndex = 4;
  std::int32_t loopCount = 3;
  /// Height of each shape per ReferenceWidth units of width.
  std::vector<float> mapRatios;
  /// Run time: the map's view rectangle.
  float viewRectSize[2] = {0, 0};

  /// The configured instance; null before the map screen initialised it.
  static MapConfig* Instance();
  /// The highest level on the map: the configured instance's, else the shipped asset's (the default without one).
  static std::int32_t MaxLevel();
  static bool IsReady();
  static Multicast<>& OnReady();

  /// Sets the instance and lays the pieces out for a view of this size.
  MapGeometry Initialize(float viewWidth, float viewHeight);

  /// The shape piece i takes.
  std::int32_t ShapeOfPiece(std::int32_t index) const;
  /// The piece that holds a level; the last piece for a level above the map.
  std::int32_t PieceOfLevel(std::int32_t level) const;

  static void Describe(Type<MapConfig>& type);
};

}  // namespace tessarel
