#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl.h"
#include "engine/render/item_shader.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tessarel {
namespace {

constexpr float kMaskAlphaCutoff = 1.0f / 255.0f;

// Whether every pixel an item gives has alpha 1: a coverage threshold makes some of them see-through.
bool OpaquePixels(const DrawItem& item, const Mesh& mesh, const Texture& texture) {
  return !item.coverage && item.colour.a >= 1.0f && mesh.Opaque() && texture.Opaque();
}

// Where a camera's picture goes this Draw call.
struct Destination {
  GLuint framebuffer = 0;
  glm::ivec2 size{1, 1};
  PixelRect viewport;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// GL counts rows from the bottom of the surface.
void Scissor(const PixelRect& rect, int surface_height) {
  glScissor(rect.x, surface_height - rect.y - rect.height, rect.width, rect.height);
}

void Viewport(const PixelRect& rect, int surface_height) {
  glViewport(rect.x, surface_height - rect.y - rect.height, rect.width, rect.height);
}

glm::vec4 Premultiplied(glm::vec4 colour) { return {glm::vec3(colour) * colour.a, colour.a}; }

// Transforms normals like the inverse transpose, up to scale, but stays defined for singular matrices.
glm::mat3 Cofactor(const glm::mat4& world) {
  const glm::vec3 a(world[0]);
  const glm::vec3 b(world[1]);
  const glm::vec3 c(world[2]);
  return glm::mat3(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
}

// The pixel box that a world-space clip rectangle covers in the viewport, or none when it cannot be projected.
std::optional<PixelRect> ProjectClip(const ClipRect& clip, const glm::mat4& view_projection,
                                     const PixelRect& viewport) {
  glm::vec2 low(INFINITY);
  glm::vec2 high(-INFINITY);
  for (const glm::vec2 corner :
       {clip.min, clip.max, glm::vec2(clip.min.x, clip.max.y), glm::vec2(clip.max.x, clip.min.y)}) {
    const glm::vec4 projected = view_projection * glm::vec4(corner, 0.0f, 1.0f);
    if (projected.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(projected) / projected.w;
    const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) +
                            glm::vec2((ndc.x + 1) / 2, (1 - ndc.y) / 2) * glm::vec2(viewport.width, viewport.height);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  const int left = static_cast<int>(std::floor(low.x + 0.5f));
  const int top = static_cast<int>(std::floor(low.y + 0.5f));
  const int right = static_cast<int>(std::floor(high.x + 0.5f));
  const int bottom = static_cast<int>(std::floor(high.y + 0.5f));
  return Intersect({left, top, std::max(right - left, 0), std::max(bottom - top, 0)}, viewport);
}

// The smallest box of whole pixels, one pixel wider on every side, that holds the projections of `points` (model
// space, through `mvp`) in the viewport; none when a point lies behind the eye.
template <std::size_t N>
std::optional<PixelRect> ProjectBounds(const glm::vec3 (&points)[N], const glm::mat4& mvp, const PixelRect& viewport) {
  glm::vec2 low(INFINITY);
  glm::vec2 high(-INFINITY);
  for (const glm::vec3& point : points) {
    const glm::vec4 projected = mvp * glm::vec4(point, 1.0f);
    if (!(projected.w > 0.0f)) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(projected) / projected.w;
    const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) +
                            glm::vec2((ndc.x + 1) / 2, (1 - ndc.y) / 2) * glm::vec2(viewport.width, viewport.height);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) {
    return std::nullopt;
  }
  // Clamped well outside any surface before the conversion, so that far-off points cannot overflow an int.
  const glm::vec2 limit(1 << 24);
  low = glm::clamp(glm::floor(low) - 1.0f, -limit, limit);
  high = glm::clamp(glm::ceil(high) + 1.0f, -limit, limit);
  const int left = static_cast<int>(low.x);
  const int top = static_cast<int>(low.y);
  return PixelRect{left, top, static_cast<int>(high.x) - left, static_cast<int>(high.y) - top};
}

// The smallest rectangle holding both; an empty one holds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

void ApplyBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Normal:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      // The colour adds; coverage below stays as it was.
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
  }
}

int FillMode(const std::optional<Fill>& fill) {
  if (!fill) return 0;
  switch (fill->method) {
    case FillMethod::Horizontal:
      return 1;
    case FillMethod::Vertical:
      return 2;
    case FillMethod::Radial:
      return 3;
  }
  return 0;
}

Image ReadPixels(GLuint framebuffer, const PixelRect& rect, int surface_height) {
  Image image;
  if (rect.Empty()) return image;
  image.width = rect.width;
  image.height = rect.height;
  image.pixels.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
  std::vector<std::uint8_t> bottom_up(image.pixels.size());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(rect.x, surface_height - rect.y - rect.height, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
               bottom_up.data());
  const std::size_t row_bytes = static_cast<std::size_t>(rect.width) * 4;
  for (int y = 0; y < rect.height; ++y) {
    std::copy_n(bottom_up.data() + (rect.height - 1 - y) * row_bytes, row_bytes, image.Row(y));
  }
  return image;
}

MeshVertex QuadCorner(float x, float y) {
  MeshVertex vertex;
  vertex.position = {x, y, 0.0f};
  vertex.uv = {x + 0.5f, 0.5f - y};
  vertex.normal = {0.0f, 0.0f, 1.0f};
  return vertex;
}

Mesh MakeQuad() {
  const MeshVertex corners[] = {QuadCorner(-0.5f, 0.5f), QuadCorner(0.5f, 0.5f), QuadCorner(0.5f, -0.5f),
                                QuadCorner(-0.5f, -0.5f)};
  // Counter-clockwise, so that its front (the side lit from +z) faces the default camera.
  const std::uint32_t indices[] = {0, 3, 2, 0, 2, 1};
  return Mesh(corners, indices);
}

Texture MakeWhite() {
  Image white;
  white.width = white.height = 1;
  white.pixels = {255, 255, 255, 255};
  return Texture(white);
}

}  // namespace

struct Renderer::State {
  std::unique_ptr<ItemShader> shader;
  std::unique_ptr<ItemShader> plain;
  std::unique_ptr<ItemShader> lit;
  std::unique_ptr<ItemShader> plain_colour;
  std::unique_ptr<ItemShader> lit_colour;
  std::unique_ptr<ItemShader> coverage;
  std::unique_ptr<ItemShader> mask;
  Mesh quad;
  Texture white;
  ScreenLayout layout = ScreenLayout::Exact();
  // The frame's surface: the window's framebuffer (0) or the stand-in target's, and whether that one is gone.
  GLuint frame_buffer = 0;
  glm::ivec2 frame_size{1080, 1920};
  bool frame_lost = false;
  std::vector<std::uint32_t> sequence;  // reused so that steady frames allocate nothing
  int last_draw_count = 0;

  std::optional<Destination> Resolve(const Camera& camera) const;
  void SortByOrder(const DrawList& list);
  std::size_t LastCover(const DrawList& list, const Camera& camera, const glm::mat4& view_projection,
                        const PixelRect& viewport) const;
};

namespace {

// The programs an item may go through: the full one does everything, the others each do part of it more cheaply.
struct Programs {
  const ItemShader& full;
  const ItemShader& plain;
  const ItemShader& lit;
  const ItemShader& plain_colour;
  const ItemShader& lit_colour;
  const ItemShader& coverage;
  const ItemShader& mask;
};

// One camera's walk over a draw list: holds the GL state that changes from item to item.
class ItemPass {
 public:
  ItemPass(const Programs& programs, const Destination& destination, const Camera& camera, const glm::mat4& projection,
           bool stencil_used)
      : programs_(programs),
        destination_(destination),
        view_(camera.view),
        view_projection_(projection * camera.view),
        near_(camera.nearPlane),
        // Whether the projection keeps the turn of a triangle on the screen as the camera sees it.
        projection_keeps_turn_(projection[0][0] * projection[1][1] > 0.0f),
        stencil_used_(stencil_used),
        depth_test_(camera.depthTest),
        depth_write_(camera.depthTest ? GL_TRUE : GL_FALSE) {}

  void Draw(const DrawItem& item, const Mesh& mesh, const Texture& texture) {
    switch (item.mask) {
      case MaskRole::None:
        Submit(item, mesh, texture);
        break;
      case MaskRole::Push:
        if (mask_level_ == 0 && stencil_left_) ClearStencil();
        ChangeStencil(item, mesh, texture, GL_INCR);
        ++mask_level_;
        if (item.showMask) Submit(item, mesh, texture);
        break;
      case MaskRole::Pop:
        // A pop with no open mask is ignored rather than wrapping the stencil round.
        if (mask_level_ == 0) return;
        // Items outside every mask do not look at the stencil, so the outermost pop is not drawn: what its push left
        // is cleared, far more cheaply than drawn over, only before another mask opens.
        if (mask_level_ == 1) {
          stencil_left_ = true;
        } else {
          ChangeStencil(item, mesh, texture, GL_DECR);
        }
        --mask_level_;
        break;
    }
  }

  // Masks whose picture is gone still open and close, so that levels stay paired; they just cover nothing.
  void SkipMask(const DrawItem& item) {
    if (item.mask == MaskRole::Push) ++mask_level_;
    if (item.mask == MaskRole::Pop && mask_level_ > 0) --mask_level_;
  }

  int Count() const { return count_; }

 private:
  void Submit(const DrawItem& item, const Mesh& mesh, const Texture& texture) {
    // Outside every mask all of an item shows: leaving the test off spares every pixel a stencil read.
    StencilTest(stencil_used_ && mask_level_ > 0);
    if (stencil_on_) {
      glStencilFunc(GL_EQUAL, mask_level_, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glStencilMask(0);
    }
    Blend(Opaque(item, mesh, texture) ? BlendMode::Opaque : item.blend);
    const bool lit = item.shading == Shading::Lit;
    // A threshold of 0 or below leaves the texture's own colours, as if there were no coverage.
    const bool covered = item.coverage && item.coverage->threshold > 0.0f;
    if (item.fill || (covered && lit)) {
      Use(programs_.full);
    } else if (covered) {
      Use(programs_.coverage);
    } else if (item.texture) {
      Use(lit ? programs_.lit : programs_.plain);
    } else {
      Use(lit ? programs_.lit_colour : programs_.plain_colour);
    }
    glUniform1f(shader_->alpha_cutoff, -1.0f);
    Render(item, mesh, texture);
  }

  void ChangeStencil(const DrawItem& item, const Mesh& mesh, const Texture& texture, GLenum operation) {
    StencilTest(true);
    glStencilFunc(GL_EQUAL, mask_level_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, operation);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    Use(item.fill || item.coverage ? programs_.full : programs_.mask);
    glUniform1f(shader_->alpha_cutoff, kMaskAlphaCutoff);
    Render(item, mesh, texture);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(depth_write_);
  }

  void ClearStencil() {
    if (scissor_ != destination_.viewport) {
      Scissor(destination_.viewport, destination_.size.y);
      scissor_ = destination_.viewport;
    }
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    stencil_left_ = false;
  }

  void StencilTest(bool on) {
    if (on == stencil_on_) return;
    if (on) {
      glEnable(GL_STENCIL_TEST);
    } else {
      glDisable(GL_STENCIL_TEST);
    }
    stencil_on_ = on;
  }

  // "Over" with a source of alpha 1 everywhere gives the source itself: such items are drawn without blending. The
  // light changes only the colour, so lit solids in 3-D worlds are among them.
  static bool Opaque(const DrawItem& item, const Mesh& mesh, const Texture& texture) {
    return item.blend == BlendMode::Normal && OpaquePixels(item, mesh, texture);
  }

  void Blend(BlendMode blend) {
    if (blend_ && *blend_ == blend) return;
    ApplyBlend(blend);
    blend_ = blend;
  }

  void Use(const ItemShader& shader) {
    if (shader_ == &shader) return;
    glUseProgram(shader.program->Name());
    shader_ = &shader;
  }

  void Render(const DrawItem& item, const Mesh& mesh, const Texture& texture) {
    if (!ApplyClip(item, texture)) return;
    const ItemShader& shader = *shader_;
    Cull(item, mesh);
    const glm::mat4 mvp = view_projection_ * item.world;
    glUniformMatrix4fv(shader.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    const bool lit = item.shading == Shading::Lit;
    glUniform1i(shader.lit, lit ? 1 : 0);
    if (lit) glUniformMatrix3fv(shader.normal_matrix, 1, GL_FALSE, glm::value_ptr(Cofactor(item.world)));
    glUniform4fv(shader.tint, 1, glm::value_ptr(item.colour));
    ApplyFill(item.fill);
    if (item.coverage)
      glUniform2f(shader.coverage, item.coverage->threshold, item.coverage->softness);
    else
      glUniform2f(shader.coverage, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture.GlName());
    glUniform1i(shader.flip_v, texture.RowsBottomUp() ? 1 : 0);
    mesh.Bind();
    const GLenum primitive = mesh.GetPrimitive() == Primitive::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    glDrawElements(primitive, mesh.IndexCount(), mesh.Wide() ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    ++count_;
  }

  // Leaves out the far side of a closed solid that lies wholly beyond the near plane: there its near side hides every
  // pixel of it, and the depth test would throw those pixels away only after shading them. Which side is near on
  // the screen follows from the turn of its triangles, which a mirroring transform reverses.
  void Cull(const DrawItem& item, const Mesh& mesh) {
    GLenum face = GL_NONE;
    if (depth_test_ && item.closed) {
      const glm::mat4 model_view = view_ * item.world;
      const float turn = glm::determinant(glm::mat3(model_view));
      if (turn != 0.0f && BeyondNearPlane(model_view, mesh)) {
        face = (turn > 0.0f) == projection_keeps_turn_ ? GL_BACK : GL_FRONT;
      }
    }
    if (face == cull_) return;
    if (face == GL_NONE) {
      glDisable(GL_CULL_FACE);
    } else {
      if (cull_ == GL_NONE) glEnable(GL_CULL_FACE);
      glCullFace(face);
    }
    cull_ = face;
  }

  // Whether every corner of the mesh's bounds lies in front of the camera, past its near plane.
  bool BeyondNearPlane(const glm::mat4& model_view, const Mesh& mesh) const {
    const glm::vec3 low = mesh.BoundsMin();
    const glm::vec3 high = mesh.BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec4 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z,
                            1.0f);
      if (-(model_view * point).z <= near_) return false;
    }
    return true;
  }

  // Narrows the scissor to the item's clip and to the part of its picture that can change a pixel (or widens it back
  // to the viewport); false when nothing would show.
  bool ApplyClip(const DrawItem& item, const Texture& texture) {
    PixelRect scissor = destination_.viewport;
    if (item.clip) {
      if (const auto clipped = ProjectClip(*item.clip, view_projection_, destination_.viewport)) scissor = *clipped;
    }
    if (const auto shown = ShownPart(item, texture)) scissor = Intersect(scissor, *shown);
    if (scissor.Empty()) return false;
    if (scissor != scissor_) {
      Scissor(scissor, destination_.size.y);
      scissor_ = scissor;
    }
    return true;
  }

  // Where an item showing a render target's picture can change a pixel: a target is mostly transparent black where
  // little was drawn into it (a liquid's drops filmed alone fill a corner of theirs, shown over the whole of their
  // world), and there a quad that blends "over" or adds, tinted, lit or filled, gives exactly what was below. Its
  // pixels elsewhere are left out by the scissor rather than shaded, which a software rasteriser pays for. None:
  // anywhere. Not under a depth test, where such pixels would still write depth, nor for a coverage threshold that
  // turns transparent into a colour.
  std::optional<PixelRect> ShownPart(const DrawItem& item, const Texture& texture) const {
    const std::optional<PixelRect>& drawn = texture.Drawn();
    if (!drawn || depth_test_ || item.mesh || item.mask != MaskRole::None || item.blend == BlendMode::Opaque) {
      return std::nullopt;
    }
    // The coverage program's smoothstep gives 0 for alpha 0 only while its lower edge is at or above 0.
    // Written so that a softness that is not a number, which the program turns into its least, leaves it below 0.
    if (item.coverage && item.coverage->threshold > 0.0f &&
        !(item.coverage->threshold - std::max(item.coverage->softness, 1e-4f) >= 0.0f)) {
      return std::nullopt;
    }
    if (drawn->Empty()) return PixelRect{};
    // A texel more on every side, for linear filtering, which reaches half a texel beyond the drawn part.
    const float width = static_cast<float>(texture.Width());
    const float height = static_cast<float>(texture.Height());
    const float u0 = static_cast<float>(std::max(drawn->x - 1, 0)) / width;
    const float v0 = static_cast<float>(std::max(drawn->y - 1, 0)) / height;
    const float u1 = static_cast<float>(std::min(drawn->x + drawn->width + 1, texture.Width())) / width;
    const float v1 = static_cast<float>(std::min(drawn->y + drawn->height + 1, texture.Height())) / height;
    // The unit quad's texture coordinates run from its top-left: u = x + 0.5, v = 0.5 - y.
    const glm::vec3 corners[] = {{u0 - 0.5f, 0.5f - v0, 0.0f},
                                 {u1 - 0.5f, 0.5f - v0, 0.0f},
                                 {u1 - 0.5f, 0.5f - v1, 0.0f},
                                 {u0 - 0.5f, 0.5f - v1, 0.0f}};
    return ProjectBounds(corners, view_projection_ * item.world, destination_.viewport);
  }

  void ApplyFill(const std::optional<Fill>& fill) {
    glUniform1i(shader_->fill_mode, FillMode(fill));
    if (!fill) return;
    glUniform1i(shader_->fill_origin, static_cast<int>(fill->origin));
    glUniform1f(shader_->fill_amount, std::clamp(fill->amount, 0.0f, 1.0f));
    glUniform1i(shader_->fill_clockwise, fill->clockwise ? 1 : 0);
  }

  const Programs& programs_;
  const ItemShader* shader_ = nullptr;  // the program in use
  std::optional<BlendMode> blend_;      // the blending in use
  bool stencil_on_ = false;
  bool stencil_left_ = false;  // marks of closed outermost masks are still in the stencil
  GLenum cull_ = GL_NONE;      // the faces left out, or none
  const Destination& destination_;
  glm::mat4 view_;
  glm::mat4 view_projection_;
  float near_;
  bool projection_keeps_turn_;
  bool stencil_used_;
  bool depth_test_;
  GLboolean depth_write_;
  PixelRect scissor_{-1, -1, -1, -1};
  int mask_level_ = 0;
  int count_ = 0;
};

// Binds the destination, confines drawing to the viewport, clears what the camera asks and sets the tests.
void Prepare(const Destination& destination, const Camera& camera, bool masks) {
  glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
  Viewport(destination.viewport, destination.size.y);
  glEnable(GL_SCISSOR_TEST);
  Scissor(destination.viewport, destination.size.y);
  glDisable(GL_CULL_FACE);  // mirrored and turned-round items must still show

  GLbitfield clear = 0;
  if (camera.clearColour) clear |= GL_COLOR_BUFFER_BIT;
  if (camera.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (masks) clear |= GL_STENCIL_BUFFER_BIT;  // masks of an earlier camera must not leak into this one
  if (clear != 0) {
    const glm::vec4 background = Premultiplied(camera.background);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(clear);
  }

  if (camera.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(camera.depthTest ? GL_TRUE : GL_FALSE);
  glDisable(GL_STENCIL_TEST);  // the pass turns it on inside masks
}

void UseShader(const Programs& programs, const Lighting& lighting) {
  glActiveTexture(GL_TEXTURE0);
  const float length = glm::length(lighting.direction);
  const glm::vec3 to_light = length > 0 ? -lighting.direction / length : glm::vec3(0.0f);
  for (const ItemShader* shader : {&programs.plain, &programs.lit, &programs.plain_colour, &programs.lit_colour,
                                   &programs.coverage, &programs.mask, &programs.full}) {
    glUseProgram(shader->program->Name());
    glUniform1i(shader->texture, 0);
    glUniform3fv(shader->to_light, 1, glm::value_ptr(to_light));
    glUniform3fv(shader->light_colour, 1, glm::value_ptr(lighting.colour));
    glUniform3fv(shader->ambient, 1, glm::value_ptr(lighting.ambient));
  }
}

bool Films(const Camera& camera, const DrawItem& item) {
  return item.layer < 32 && ((camera.layerMask >> item.layer) & 1u) != 0;
}

// An ordinary item that blends in nothing: its colour and coverage are zero at every pixel (alpha 0 makes the
// premultiplied colour 0, which "over" and "add" leave as it was).
bool Unseen(const DrawItem& item) {
  return item.mask == MaskRole::None && item.blend != BlendMode::Opaque && item.colour.a <= 0.0f;
}

// Whether a point (in normalised device coordinates) lies inside the convex quad `corners`, whichever way round.
bool InsideQuad(const glm::vec2 (&corners)[4], glm::vec2 point) {
  int side = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 edge = corners[(i + 1) % 4] - corners[i];
    const glm::vec2 to = point - corners[i];
    const float cross = edge.x * to.y - edge.y * to.x;
    const int sign = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
    if (sign == 0 || (side != 0 && sign != side)) return false;
    side = sign;
  }
  return true;
}

// Whether the item hides everything drawn before it in the viewport: an unclipped, unmasked quad that replaces what
// is below (or lays an untextured or opaque picture over it at full strength), whose projection holds every pixel
// centre of the viewport.
bool Covers(const DrawItem& item, const Texture* texture, const glm::mat4& view_projection, const PixelRect& viewport) {
  if (item.mesh || item.mask != MaskRole::None || item.fill || item.coverage) return false;
  if (texture && !texture->Valid()) return false;
  if (item.blend == BlendMode::Additive) return false;
  if (item.blend == BlendMode::Normal && (item.colour.a < 1.0f || (texture && !texture->Opaque()))) return false;
  if (item.clip) {
    const auto clipped = ProjectClip(*item.clip, view_projection, viewport);
    if (!clipped || *clipped != viewport) return false;
  }
  const glm::mat4 mvp = view_projection * item.world;
  glm::vec2 corners[4];
  const glm::vec2 quad[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 projected = mvp * glm::vec4(quad[i], 0.0f, 1.0f);
    if (projected.w <= 0.0f) return false;
    corners[i] = glm::vec2(projected) / projected.w;
  }
  // The outermost pixel centres, half a pixel in from the viewport's edges.
  const glm::vec2 inset(1.0f / static_cast<float>(viewport.width), 1.0f / static_cast<float>(viewport.height));
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    if (!InsideQuad(corners, corner * (glm::vec2(1.0f) - inset))) return false;
  }
  return true;
}

// The pixels of the viewport that an item may touch: its mesh's bounds (the unit quad's for none) as projected.
PixelRect Touched(const DrawItem& item, const Mesh& mesh, const glm::mat4& view_projection, const PixelRect& viewport) {
  const glm::vec3 low = mesh.BoundsMin();
  const glm::vec3 high = mesh.BoundsMax();
  glm::vec3 corners[8];
  for (int corner = 0; corner < 8; ++corner) {
    corners[corner] = {(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z};
  }
  const auto bounds = ProjectBounds(corners, view_projection * item.world, viewport);
  return bounds ? Intersect(*bounds, viewport) : viewport;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  if (epoxy_gl_version() < 30 || epoxy_is_desktop_gl()) {
    error = "the renderer needs a current OpenGL ES 3 context";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->shader = ItemShader::Build(error);
  if (!state->shader) return nullptr;
  state->plain = ItemShader::BuildPlain(error);
  if (!state->plain) return nullptr;
  state->lit = ItemShader::BuildLit(error);
  if (!state->lit) return nullptr;
  state->plain_colour = ItemShader::BuildPlainColour(error);
  if (!state->plain_colour) return nullptr;
  state->lit_colour = ItemShader::BuildLitColour(error);
  if (!state->lit_colour) return nullptr;
  state->coverage = ItemShader::BuildCoverage(error);
  if (!state->coverage) return nullptr;
  state->mask = ItemShader::BuildMask(error);
  if (!state->mask) return nullptr;
  state->quad = MakeQuad();
  state->white = MakeWhite();
  return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

Renderer::~Renderer() = default;

void Renderer::BeginFrame(const ScreenLayout& layout, const RenderTarget* surface, glm::vec4 border) {
  state_->layout = layout;
  state_->frame_buffer = surface ? surface->GlFramebuffer() : 0;
  state_->frame_size = surface ? glm::ivec2(surface->Width(), surface->Height()) : layout.drawableSize;
  state_->frame_lost = surface && !surface->Valid();
  if (state_->frame_lost) return;
  if (surface) {
    surface->ColourTexture().SetDrawn(std::nullopt);
    surface->ColourTexture().SetDrawnOpaque(false);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, state_->frame_buffer);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const glm::vec4 colour = Premultiplied(border);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::optional<Destination> Renderer::State::Resolve(const Camera& camera) const {
  Destination destination;
  if (camera.target) {
    // A camera aimed at a target never falls back to the screen, even when the target is gone.
    if (!camera.target->Valid()) return std::nullopt;
    destination.framebuffer = camera.target->GlFramebuffer();
    destination.size = {camera.target->Width(), camera.target->Height()};
    destination.viewport = camera.viewport.value_or(PixelRect{0, 0, destination.size.x, destination.size.y});
  } else {
    if (frame_lost) return std::nullopt;
    destination.framebuffer = frame_buffer;
    destination.size = frame_size;
    destination.viewport = camera.viewport.value_or(layout.screen);
  }
  destination.viewport = Intersect(destination.viewport, {0, 0, destination.size.x, destination.size.y});
  if (destination.viewport.Empty()) return std::nullopt;
  return destination;
}

// Painter's order: by `order`, then by place in the list. Sorting indices leaves the items where they are.
void Renderer::State::SortByOrder(const DrawList& list) {
  sequence.resize(list.items.size());
  for (std::uint32_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
  const auto earlier = [&](std::uint32_t a, std::uint32_t b) {
    const int order_a = list.items[a].order;
    const int order_b = list.items[b].order;
    return order_a != order_b ? order_a < order_b : a < b;
  };
  if (!std::is_sorted(sequence.begin(), sequence.end(), earlier)) std::sort(sequence.begin(), sequence.end(), earlier);
}

// Where drawing may start: the place in the sequence of the last item that hides all before it, outside any mask,
// or 0. Masks are counted as the pass counts them, so that skipped pushes and pops leave the same level.
std::size_t Renderer::State::LastCover(const DrawList& list, const Camera& camera, const glm::mat4& view_projection,
                                       const PixelRect& viewport) const {
  std::size_t last = 0;
  int level = 0;
  for (std::size_t at = 0; at < sequence.size(); ++at) {
    const DrawItem& item = list.items[sequence[at]];
    if (!Films(camera, item)) continue;
    if (item.mask == MaskRole::Push) ++level;
    if (item.mask == MaskRole::Pop && level > 0) --level;
    if (level == 0 && Covers(item, item.texture, view_projection, viewport)) last = at;
  }
  return last;
}

void Renderer::Draw(const DrawList& list, const Camera& camera) {
  State& state = *state_;
  state.last_draw_count = 0;
  const std::optional<Destination> destination = state.Resolve(camera);
  if (!destination) return;
  state.SortByOrder(list);
  const bool masks = std::any_of(list.items.begin(), list.items.end(),
                                 [](const DrawItem& item) { return item.mask != MaskRole::None; });
  Prepare(*destination, camera, masks);
  const Programs programs{*state.shader,     *state.plain,    *state.lit, *state.plain_colour,
                          *state.lit_colour, *state.coverage, *state.mask};
  UseShader(programs, list.lighting);

  const float aspect =
      static_cast<float>(destination->viewport.width) / static_cast<float>(destination->viewport.height);
  const glm::mat4 projection = camera.ProjectionMatrix(aspect);
  const glm::mat4 view_projection = projection * camera.view;
  ItemPass pass(programs, *destination, camera, projection, masks);
  const std::size_t first =
      camera.depthTest ? 0 : state.LastCover(list, camera, view_projection, destination->viewport);
  // A target's picture is transparent black outside what its clears and items may have touched.
  const Texture* target_colour = camera.target ? &camera.target->ColourTexture() : nullptr;
  std::optional<PixelRect> drawn = target_colour ? target_colour->Drawn() : std::nullopt;
  // And opaque at every pixel once cleared whole to an opaque colour, for as long as what is drawn over it blends
  // (which keeps alpha 1) or replaces with opaque pixels.
  bool opaque = target_colour && target_colour->Opaque();
  if (target_colour && camera.clearColour) {
    const bool whole = destination->viewport == PixelRect{0, 0, destination->size.x, destination->size.y};
    if (Premultiplied(camera.background) != glm::vec4(0.0f)) {
      if (drawn || whole) drawn = Union(drawn.value_or(PixelRect{}), destination->viewport);
    } else if (whole) {
      drawn = PixelRect{};
    }
    if (camera.background.a >= 1.0f) {
      opaque = opaque || whole;
    } else {
      opaque = false;
    }
  }
  for (std::size_t at = first; at < state.sequence.size(); ++at) {
    const DrawItem& item = list.items[state.sequence[at]];
    if (!Films(camera, item)) continue;
    const Mesh& mesh = item.mesh ? *item.mesh : state.quad;
    const Texture& texture = item.texture ? *item.texture : state.white;
    if (!texture.Valid() || mesh.IndexCount() == 0) {
      pass.SkipMask(item);
      continue;
    }
    // Without depth to write, a wholly transparent item changes no pixel.
    if (!camera.depthTest && Unseen(item)) continue;
    if (drawn) drawn = Union(*drawn, Touched(item, mesh, view_projection, destination->viewport));
    if (opaque && item.blend == BlendMode::Opaque && !OpaquePixels(item, mesh, texture)) {
      opaque = false;
    }
    pass.Draw(item, mesh, texture);
  }
  if (target_colour) {
    target_colour->SetDrawn(drawn);
    target_colour->SetDrawnOpaque(opaque);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  state.last_draw_count = pass.Count();
}

Image Renderer::ReadScreen() const {
  if (state_->frame_lost) return {};
  const PixelRect screen = Intersect(state_->layout.screen, {0, 0, state_->frame_size.x, state_->frame_size.y});
  return ReadPixels(state_->frame_buffer, screen, state_->frame_size.y);
}

Image Renderer::ReadTarget(const RenderTarget& target) const {
  if (!target.Valid()) return {};
  return ReadPixels(target.GlFramebuffer(), {0, 0, target.Width(), target.Height()}, target.Height());
}

void Renderer::Finish() const { glFinish(); }

const ScreenLayout& Renderer::Layout() const { return state_->layout; }

int Renderer::LastDrawCount() const { return state_->last_draw_count; }

}  // namespace tessarel
