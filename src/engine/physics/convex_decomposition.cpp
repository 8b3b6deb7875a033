#include "engine/physics/convex_decomposition.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace tessarel {
namespace {

using Loop = std::vector<glm::vec2>;
using Indices = std::vector<int>;

// A corner counts as turning only when it turns by more than this share of its edge lengths; anything flatter is
// straight, so no piece gets a corner that rounding could flip.
constexpr float kTurnTolerance = 1e-5f;
// More crossings than this in one outline is scribble, not a shape; the rest is filled as it stands.
constexpr int kMaxCrossings = 256;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool Turns(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 ab = b - a, bc = c - b;
  return Cross(ab, bc) > kTurnTolerance * glm::length(ab) * glm::length(bc);
}

bool IsStraight(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 ab = b - a, bc = c - b;
  return std::abs(Cross(ab, bc)) <= kTurnTolerance * glm::length(ab) * glm::length(bc);
}

float SignedArea(const Loop& loop) {
  double twice = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice * 0.5);
}

// Drops repeated points and straight corners (spikes that double back included) until none is left.
Loop Clean(const Loop& points, float weld) {
  Loop loop;
  for (glm::vec2 p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y) && (loop.empty() || glm::distance(p, loop.back()) >= weld))
      loop.push_back(p);
  bool changed = true;
  while (changed && loop.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < loop.size() && loop.size() >= 3; ++i) {
      const std::size_t n = loop.size();
      const glm::vec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
      if (glm::distance(a, b) < weld || IsStraight(a, b, c)) {
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  if (loop.size() < 3) loop.clear();
  return loop;
}

// Where segments ab and cd cross at a point inside both, if they do.
std::optional<glm::vec2> ProperCrossing(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(d - c, a - c), d2 = Cross(d - c, b - c);
  const float d3 = Cross(b - a, c - a), d4 = Cross(b - a, d - a);
  if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0))) return std::nullopt;
  if (!((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return std::nullopt;
  return a + (b - a) * (d1 / (d1 - d2));
}

// Cuts the loop at its first self-crossing into the two loops on either side of it; false when it is simple.
bool SplitAtFirstCrossing(const Loop& loop, Loop& first, Loop& second) {
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the seam
      const auto at = ProperCrossing(loop[i], loop[i + 1], loop[j], loop[(j + 1) % n]);
      if (!at) continue;
      first.assign({*at});
      first.insert(first.end(), loop.begin() + static_cast<std::ptrdiff_t>(i + 1),
                   loop.begin() + static_cast<std::ptrdiff_t>(j + 1));
      second.assign(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(i + 1));
      second.push_back(*at);
      second.insert(second.end(), loop.begin() + static_cast<std::ptrdiff_t>(j + 1), loop.end());
      return true;
    }
  }
  return false;
}

bool InsideOrOnTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

bool IsEar(const Loop& v, const Indices& ring, std::size_t k) {
  const std::size_t m = ring.size();
  const int ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
  const glm::vec2 a = v[ia], b = v[ib], c = v[ic];
  if (!Turns(a, b, c)) return false;
  for (int other : ring) {
    if (other == ia || other == ib || other == ic) continue;
    const glm::vec2 p = v[other];
    if (p == a || p == b || p == c) continue;
    if (InsideOrOnTriangle(p, a, b, c)) return false;
  }
  return true;
}

// Ear clipping of a counter-clockwise simple loop. Returns false when it got stuck and left part of the loop uncut.
bool Triangulate(const Loop& v, std::vector<Indices>& triangles) {
  Indices ring(v.size());
  std::iota(ring.begin(), ring.end(), 0);
  std::size_t k = 0, misses = 0;
  while (ring.size() > 3) {
    if (misses >= ring.size()) return false;
    k %= ring.size();
    if (!IsEar(v, ring, k)) {
      ++k;
      ++misses;
      continue;
    }
    const std::size_t m = ring.size();
    triangles.push_back({ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
    misses = 0;
  }
  if (Turns(v[ring[0]], v[ring[1]], v[ring[2]])) triangles.push_back(ring);
  return true;
}

std::uint64_t EdgeKey(int from, int to) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}

bool IsStrictlyConvex(const Loop& v, const Indices& piece) {
  const std::size_t n = piece.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!Turns(v[piece[(i + n - 1) % n]], v[piece[i]], v[piece[(i + 1) % n]])) return false;
  return true;
}

// Joins p and q along their shared edge: p runs ... a, b ... and q runs ... b, a ...
Indices JoinAlong(const Indices& p, const Indices& q, int a, int b) {
  const auto rotated = [](const Indices& ring, int start) {
    Indices out(ring.size());
    const auto at = std::find(ring.begin(), ring.end(), start);
    std::rotate_copy(ring.begin(), at, ring.end(), out.begin());
    return out;
  };
  Indices joined = rotated(p, b);      // b ... a
  const Indices tail = rotated(q, a);  // a ... b
  joined.insert(joined.end(), tail.begin() + 1, tail.end() - 1);
  return joined;
}

bool HasEdge(const Indices& piece, int from, int to) {
  for (std::size_t i = 0; i < piece.size(); ++i)
    if (piece[i] == from && piece[(i + 1) % piece.size()] == to) return true;
  return false;
}

// Merges neighbouring pieces while the union stays convex and small enough (Hertel-Mehlhorn).
std::vector<Indices> MergeConvex(const Loop& v, std::vector<Indices> pieces, int maxVertices) {
  std::vector<bool> gone(pieces.size(), false);
  std::unordered_map<std::uint64_t, int> owner;
  const auto own = [&](int p) {
    const Indices& ring = pieces[p];
    for (std::size_t i = 0; i < ring.size(); ++i) owner[EdgeKey(ring[i], ring[(i + 1) % ring.size()])] = p;
  };
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) own(p);
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
    for (std::size_t i = 0; !gone[p] && i < pieces[p].size(); ++i) {
      const int a = pieces[p][i], b = pieces[p][(i + 1) % pieces[p].size()];
      const auto found = owner.find(EdgeKey(b, a));
      if (found == owner.end()) continue;
      const int q = found->second;
      if (q == p || gone[q] || !HasEdge(pieces[q], b, a)) continue;
      Indices joined = JoinAlong(pieces[p], pieces[q], a, b);
      if (static_cast<int>(joined.size()) > maxVertices || !IsStrictlyConvex(v, joined)) continue;
      pieces[p] = std::move(joined);
      gone[q] = true;
      own(p);
      i = static_cast<std::size_t>(-1);  // the ring changed: look at all its edges again
    }
  }
  std::vector<Indices> kept;
  for (std::size_t p = 0; p < pieces.size(); ++p)
    if (!gone[p]) kept.push_back(std::move(pieces[p]));
  return kept;
}

bool CornersApart(const Loop& piece, float weld) {
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j)
      if (glm::distance(piece[i], piece[j]) < weld) return false;
  return true;
}

// Fills one simple loop with convex pieces.
void FillLoop(Loop loop, const ConvexLimits& limits, ConvexDecomposition& out) {
  const float area = SignedArea(loop);
  if (std::abs(area) < limits.minArea || !std::isfinite(area)) {
    ++out.emptyPaths;
    return;
  }
  if (area < 0) std::reverse(loop.begin(), loop.end());
  std::vector<Indices> triangles;
  if (!Triangulate(loop, triangles)) ++out.skippedPieces;
  for (const Indices& ring : MergeConvex(loop, std::move(triangles), std::max(3, limits.maxVertices))) {
    Loop piece;
    for (int index : ring) piece.push_back(loop[index]);
    if (SignedArea(piece) < limits.minArea || !CornersApart(piece, limits.weldDistance)) {
      ++out.skippedPieces;
      continue;
    }
    out.pieces.push_back(std::move(piece));
  }
}

// Cuts a cleaned outline at its self-crossings and fills every simple loop.
void FillOutline(const Loop& outline, const ConvexLimits& limits, ConvexDecomposition& out) {
  std::vector<Loop> pending{outline};
  int cuts = 0;
  while (!pending.empty()) {
    Loop loop = Clean(pending.back(), limits.weldDistance);
    pending.pop_back();
    if (loop.empty()) {
      ++out.emptyPaths;
      continue;
    }
    Loop first, second;
    if (cuts < kMaxCrossings && SplitAtFirstCrossing(loop, first, second)) {
      ++cuts;
      pending.push_back(std::move(first));
      pending.push_back(std::move(second));
      continue;
    }
    FillLoop(std::move(loop), limits, out);
  }
  out.crossings += cuts;
}

std::string Describe(const ConvexDecomposition& result) {
  std::vector<std::string> parts;
  if (result.crossings)
    parts.push_back(fmt::format("outline crosses itself ({} crossings cut apart)", result.crossings));
  if (result.emptyPaths) parts.push_back(fmt::format("{} outline parts enclose no area", result.emptyPaths));
  if (result.skippedPieces) parts.push_back(fmt::format("{} degenerate pieces skipped", result.skippedPieces));
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

ConvexDecomposition DecomposeIntoConvex(std::span<const std::vector<glm::vec2>> paths, const ConvexLimits& limits) {
  ConvexDecomposition result;
  for (const auto& path : paths) FillOutline(path, limits, result);
  result.problem = Describe(result);
  return result;
}

}  // namespace tessarel
