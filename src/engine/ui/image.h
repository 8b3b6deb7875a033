// Pictures on screen: vector art and bitmaps by name, plain rectangles, and partly filled images.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raster_size.h"

namespace tessarel::ui {

/// A picture by name and the folder its name is relative to. "emoji:carrot" names a stock picture wherever it is.
struct PictureSource {
  std::string name;
  std::filesystem::path folder;

  bool Empty() const { return name.empty(); }
  bool operator==(const PictureSource&) const = default;
};

enum class ImageFillMethod { None, Horizontal, Vertical, Radial };

/// A picture stretched over its node's rectangle (or fitted into it, aspect kept), or, with no picture, a plain
/// rectangle of its colour. SVGs are rasterised at the size they are shown on screen and again only when that size
/// changes noticeably (see RasterSize); bitmaps are loaded once at their own size.
///
/// A fill shows only part of the picture: `fillAmount` (read as clamped to 0..1) of it from `fillOrigin`,
/// horizontally, vertically or sweeping round the centre. A picture that cannot be found draws nothing and is
/// reported to the log once.
class Image : public Graphic {
 public:
  static void Describe(Type<Image>& type);

  /// The picture's name as written ("emoji:carrot", "cone.svg"); empty for a plain rectangle. Levels compare these.
  const std::string& pictureName() const { return source_.name; }
  const PictureSource& picture() const { return source_; }
  void SetPicture(PictureSource source) { source_ = std::move(source); }
  /// Another picture relative to the same folder as the current one.
  void SetPicture(std::string name) { source_.name = std::move(name); }
  /// Shows the same picture as another image.
  void CopyPicture(const Image& other) { source_ = other.source_; }
  /// Back to a plain rectangle.
  void ClearPicture() { source_.name.clear(); }

  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }

  ImageFillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(ImageFillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  float fillAmount() const;
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  /// The pixels shown now; none for a plain rectangle, before the first frame that shows it, or while the image is
  /// hidden (painted pixels stay).
  const std::shared_ptr<const tessarel::Image>& pixels() const { return pixels_; }
  /// Shows these pixels in place of the picture's own, over the same area, until they are cleared (null). For a
  /// picture changed at run time, such as a layer being scratched off: hand over a new buffer with each change.
  void SetPaintedPixels(std::shared_ptr<const tessarel::Image> painted) {
    painted_ = std::move(painted);
    if (!painted_) shown_ = {};  // the picture is fetched again
  }
  bool HasPaintedPixels() const { return painted_ != nullptr; }

  void AddItems(DrawSink& sink) override;
  /// Asks the picture cache for the picture at the size AddItems would ask for now, so that it is drawn already when
  /// the image is first shown there.
  void Prepare(DrawSink& sink) override;

 protected:
  void OnDisable() override;
  /// The picture's alpha (for a plain rectangle, 1); 0 outside the part a kept aspect covers.
  float AlphaAt(glm::vec2 localPoint) const override;

 private:
  /// The part of the rectangle the picture covers: all of it, or the fitted part when the aspect is kept.
  Rect PictureArea(const Rect& rect) const;
  /// Reads the picture's own size when its source has changed.
  void UpdateNaturalSize(DrawSink& sink);
  /// The pixels to rasterise at for a picture shown `shownPixels` large.
  /// The picture's own aspect, grown to cover `pixels` (as they are without a known size).
  glm::vec2 AtOwnAspect(glm::vec2 pixels) const;
  glm::ivec2 RasterPixels(glm::vec2 shownPixels) const;
  void Refresh(DrawSink& sink, glm::vec2 shownPixels);
  std::optional<Fill> ItemFill() const;

  PictureSource source_;
  bool preserveAspect_ = false;
  ImageFillMethod fillMethod_ = ImageFillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;

  std::shared_ptr<const tessarel::Image> pixels_;
  std::shared_ptr<const tessarel::Image> painted_;
  PictureSource shown_;               // what pixels_ show
  PictureSource reported_;            // the last source found missing, so that it is logged once
  std::optional<glm::vec2> natural_;  // the picture's own size, for its aspect
  PictureSource naturalOf_;
  RasterSize raster_;
};

}  // namespace tessarel::ui

TESSAREL_ENUM_NAMES(tessarel::ui::ImageFillMethod, {tessarel::ui::ImageFillMethod::None, "None"},
                    {tessarel::ui::ImageFillMethod::Horizontal, "Horizontal"},
                    {tessarel::ui::ImageFillMethod::Vertical, "Vertical"},
                    {tessarel::ui::ImageFillMethod::Radial, "Radial"});
TESSAREL_ENUM_NAMES(tessarel::FillOrigin, {tessarel::FillOrigin::Left, "Left"}, {tessarel::FillOrigin::Right, "Right"},
                    {tessarel::FillOrigin::Bottom, "Bottom"}, {tessarel::FillOrigin::Top, "Top"});

namespace tessarel {

/// A picture name, taken relative to the folder of the template being read (below the content root) and checked
/// to exist: a missing one is an error at its place, with the nearest valid name.
template <>
struct FieldReader<ui::PictureSource> {
  static void Read(const Data& data, ui::PictureSource& out, BuildContext* context);
};

}  // namespace tessarel
