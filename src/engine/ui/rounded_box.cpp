#include "engine/ui/rounded_box.h"

#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shape_pictures.h"

namespace tessarel::ui {
namespace {

// The nine patches that show a cut box's picture over the unit quad, as the picture of the whole box would be shown:
// the corners' patches take the picture one to one, the patches of the cut stretches take the centre of its kept
// column or row all along, where linear filtering gives that column or row alone. Elsewhere a point of the quad
// takes the picture's pixels that the whole picture holds there, so they are sampled and blended the same.
void NinePatches(const BoxPicture& box, MeshGeometry& geometry) {
  const glm::vec2 picture(box.pixels->width, box.pixels->height);
  const glm::vec2 whole(box.Size());
  const glm::vec2 kept = glm::vec2(box.kept) + 0.5f;
  // Along each axis, from the top-left: the edges of the patches across the box, and in the picture.
  const glm::vec2 place[4] = {glm::vec2(0.0f), kept / whole, (kept + glm::vec2(box.cut)) / whole, glm::vec2(1.0f)};
  const glm::vec2 uv[4] = {glm::vec2(0.0f), kept / picture, kept / picture, glm::vec2(1.0f)};
  geometry.vertices.clear();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      MeshVertex& vertex = geometry.vertices.emplace_back();
      vertex.position = {place[column].x - 0.5f, 0.5f - place[row].y, 0.0f};
      vertex.uv = {uv[column].x, uv[row].y};
      vertex.normal = {0.0f, 0.0f, 1.0f};
    }
  }
  // Each patch's corners: top-left, then turning as the unit quad's do.
  geometry.indices.clear();
  for (std::uint32_t row = 0; row < 3; ++row) {
    for (std::uint32_t column = 0; column < 3; ++column) {
      const std::uint32_t corner = row * 4 + column;
      for (const std::uint32_t index : {corner, corner + 4, corner + 5, corner, corner + 5, corner + 1})
        geometry.indices.push_back(index);
    }
  }
  ++geometry.revision;
}

}  // namespace

void RoundedBox::Describe(Type<RoundedBox>& type) {
  type.Base<Graphic>();
  type.Field("radius", &RoundedBox::radius_);
  type.Field("lip", &RoundedBox::lip_);
  type.Field("pressed", &RoundedBox::pressed_);
}

void RoundedBox::AddItems(DrawSink& sink) {
  const Rect rect = node().LocalRect();
  const glm::vec2 shown = sink.PixelSize(rect.size);
  if (shown.x < 0.5f || shown.y < 0.5f) return;
  const bool same = shownRadius_ == radius_ && shownLip_ == lip_ && shownPressed_ == pressed_;
  const bool covered = raster_.Covers(shown, node());
  if (!box_.pixels || !same || !covered) {
    // Pixels let go while hidden are asked for at the size they had, which the cache may still hold.
    const glm::ivec2 pixels = same && covered ? raster_.held() : PixelsFor(SettlingPixels(node(), shown));
    // Corners and lip keep their proportion to the box as rasterised.
    const glm::vec2 pixelSize(pixels);
    const float scale = std::min(pixelSize.x / std::abs(rect.size.x), pixelSize.y / std::abs(rect.size.y));
    box_ = sink.system().shapes().RoundedBox(pixels, int(std::lround(std::max(radius_, 0.0f) * scale)),
                                             int(std::lround(std::max(lip_, 0.0f) * scale)), pressed_);
    if (box_.Cut()) {
      if (!patches_) patches_ = std::make_shared<MeshGeometry>();
      NinePatches(box_, *patches_);
    }
    raster_.Set(pixels);
    shownRadius_ = radius_;
    shownLip_ = lip_;
    shownPressed_ = pressed_;
  }
  if (box_.Cut()) {
    sink.Add(rect, color_, box_.pixels, patches_);
  } else {
    sink.Add(rect, color_, box_.pixels);
  }
}

float RoundedBox::AlphaAt(glm::vec2 localPoint) const {
  const Rect rect = node().LocalRect();
  const float radius = std::clamp(radius_, 0.0f, std::min(rect.size.x, rect.size.y) / 2);
  const glm::vec2 inner = glm::clamp(localPoint, rect.min + radius, rect.max() - radius);
  const glm::vec2 off = localPoint - inner;
  return off.x * off.x + off.y * off.y <= radius * radius ? 1.0f : 0.0f;
}

TESSAREL_REGISTER(RoundedBox);

}  // namespace tessarel::ui
