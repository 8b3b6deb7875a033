// What a camera is asked to draw in one frame: a list of items, each a textured, tinted, placed shape.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tessarel {

class Mesh;
class Texture;

enum class BlendMode {
  Normal,    ///< Premultiplied "over".
  Additive,  ///< Adds the colour, weighted by its alpha.
  Opaque,    ///< Replaces what is below.
};

enum class Shading {
  Unlit,  ///< Texture x vertex colour x tint.
  Lit,    ///< The same, lit by the draw list's light from the mesh's normals.
};

/// How a stencil mask item acts on the items after it (in drawing order) until it is popped. Masks need a stencil
/// buffer: the window has one, a render target only when made with depth and stencil; elsewhere they cut nothing.
enum class MaskRole {
  None,  ///< An ordinary item, drawn inside the masks that are open.
  Push,  ///< Opens a mask: later items show only where this item covers (inside any mask already open).
  Pop,   ///< Closes the innermost mask; give it the same shape as its push.
};

enum class FillMethod { Horizontal, Vertical, Radial };
/// Where a fill starts: left or right for horizontal, bottom or top for vertical, any of the four for radial.
enum class FillOrigin { Left, Right, Bottom, Top };

/// Shows only part of an image, by its texture coordinates: `amount` (clamped to 0..1) of it from `origin`. Radial
/// fills sweep around the image's centre starting at the middle of the origin's edge.
struct Fill {
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  float amount = 1.0f;
  bool clockwise = true;
};

/// An axis-aligned rectangle in the camera's world x-y units, outside which the item is cut off.
struct ClipRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

/// Draws the item in its tint alone, wherever the texture's alpha passes `threshold` (smoothly over `softness` either
/// side); the texture's colours play no part.
struct Coverage {
  float threshold = 0.5f;
  float softness = 0.0f;
};

/// One thing to draw. Mesh and texture are borrowed: they must outlive the Draw call.
struct DrawItem {
  /// The geometry; none draws the unit quad: -0.5..0.5 in x and y at z = 0, texture (0, 0) at its top-left.
  const Mesh* mesh = nullptr;
  /// None draws in plain colour. A released texture skips the item.
  const Texture* texture = nullptr;
  glm::vec4 colour{1.0f};  ///< Straight tint; alpha fades the item.
  glm::mat4 world{1.0f};   ///< Local to world. Singular matrices (scale 0 in z) are fine.
  std::uint8_t layer = 0;  ///< 0..31, matched against the camera's layer mask.
  /// Items are drawn by ascending order; equal orders keep their place in the list.
  int order = 0;
  BlendMode blend = BlendMode::Normal;
  Shading shading = Shading::Unlit;
  std::optional<Fill> fill;
  std::optional<Coverage> coverage;
  std::optional<ClipRect> clip;
  MaskRole mask = MaskRole::None;
  /// For a push: also draw the mask's own picture (inside the new mask). Pixels with alpha under 1/255 never mask.
  bool showMask = true;
  /// The mesh is a closed solid whose triangles run counter-clockwise seen from outside. Under a depth test its far
  /// side never shows while all of it lies beyond the near plane, and is then left out.
  bool closed = false;
};

/// The single directional light and the ambient light of lit items.
struct Lighting {
  glm::vec3 direction{0.0f, -1.0f, -1.0f};  ///< The way the light travels.
  glm::vec3 colour{0.7f};
  glm::vec3 ambient{0.3f};
};

/// Filled by the scene each frame; Clear keeps the memory so that a steady frame allocates nothing.
struct DrawList {
  std::vector<DrawItem> items;
  Lighting lighting;

  void Clear() { items.clear(); }
  DrawItem& Add(const DrawItem& item) { return items.emplace_back(item); }
};

}  // namespace tessarel
