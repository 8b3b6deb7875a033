// Cutting outlines drawn at run time into convex pieces, which is all a physics engine can collide.
#pragma once

#include <glm/vec2.hpp>

#include <span>
#include <string>
#include <vector>

namespace tessarel {

/// What the pieces must satisfy. Distances and areas are in the outline's own units.
struct ConvexLimits {
  int maxVertices = 8;
  /// Points closer than this are one point; no two corners of a piece are closer.
  float weldDistance = 0.0f;
  /// Pieces with less area are dropped.
  float minArea = 0.0f;
};

/// The convex pieces of a set of outlines and what could not be used.
struct ConvexDecomposition {
  /// Counter-clockwise, strictly convex, 3 to `maxVertices` corners each; together they cover the outlines.
  std::vector<std::vector<glm::vec2>> pieces;
  int crossings = 0;      // places where an outline crossed itself and was cut into separate loops
  int emptyPaths = 0;     // outlines (or loops cut from them) that enclose no area
  int skippedPieces = 0;  // slivers and leftovers that could not be cut
  /// One line for the log, empty when every outline was simple and used whole.
  std::string problem;
};

/// Splits each closed outline into convex pieces. Outlines are filled one by one, so one inside another adds to it
/// rather than cutting a hole; either winding is accepted. Repeated points and straight corners are dropped first. An
/// outline that crosses itself is cut at each crossing into simple loops, each filled; one with no area, or with
/// non-finite points, is skipped. Nothing here fails: what cannot be used is counted and named in `problem`.
ConvexDecomposition DecomposeIntoConvex(std::span<const std::vector<glm::vec2>> paths, const ConvexLimits& limits);

}  // namespace tessarel
