#include "engine/ui/image.h"

#include "engine/platform/log.h"
#include "engine/render/pictures.h"
#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/picture_sizes.h"
#include "engine/ui/render_system.h"

namespace tessarel {

void FieldReader<ui::PictureSource>::Read(const Data& data, ui::PictureSource& out, BuildContext* context) {
  if (data.IsNull() || data.Text().empty()) {
    out = {};
    return;
  }
  BuildContext& build = detail::RequireContext(context, data);
  ui::PictureSource source{data.Text(), TemplateLibrary::Instance().root() / build.Folder()};
  // "art:backdrops/kitchen" names the shared art that every template may use.
  constexpr std::string_view kArt = "art:";
  if (source.name.rfind(kArt, 0) == 0) {
    source.name = source.name.substr(kArt.size());
    if (std::filesystem::path(source.name).extension().empty()) source.name += ".svg";
    source.folder = TemplateLibrary::Instance().root() / "art";
  }
  const PicturePath found =
      build.CurrentNode().scene().System<ui::RenderSystem>().pictures().Resolve(source.name, source.folder);
  if (!found.Found()) throw DataError(data.place(), found.error, found.suggestion);
  out = std::move(source);
}

}  // namespace tessarel

namespace tessarel::ui {

void Image::Describe(Type<Image>& type) {
  type.Base<Graphic>();
  type.Field("picture", &Image::source_);
  type.Field("preserveAspect", &Image::preserveAspect_);
  type.Field("fillMethod", &Image::fillMethod_);
  type.Field("fillOrigin", &Image::fillOrigin_);
  type.Field("fillAmount", &Image::fillAmount_);
  type.Field("fillClockwise", &Image::fillClockwise_);
}

float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::PictureArea(const Rect& rect) const {
  if (!preserveAspect_ || !natural_ || rect.size.x == 0 || rect.size.y == 0) return rect;
  const glm::vec2 size = glm::abs(rect.size);
  const float scale = std::min(size.x / natural_->x, size.y / natural_->y);
  const glm::vec2 fitted = *natural_ * scale * glm::sign(rect.size);
  return {rect.center() - fitted * 0.5f, fitted};
}

std::optional<Fill> Image::ItemFill() const {
  if (fillMethod_ == ImageFillMethod::None) return std::nullopt;
  static constexpr FillMethod kMethods[] = {FillMethod::Horizontal, FillMethod::Horizontal, FillMethod::Vertical,
                                            FillMethod::Radial};
  return Fill{kMethods[int(fillMethod_)], fillOrigin_, fillAmount(), fillClockwise_};
}

void Image::UpdateNaturalSize(DrawSink& sink) {
  if (naturalOf_ == source_) return;
  const PicturePath path = sink.system().pictures().Resolve(source_.name, source_.folder);
  natural_ = path.Found() ? sink.system().pictureSizes().Of(path.path) : std::nullopt;
  naturalOf_ = source_;
}

glm::vec2 Image::AtOwnAspect(glm::vec2 pixels) const {
  // Large enough to cover what is shown, so that stretching stays sharp.
  return natural_ ? *natural_ * std::max(pixels.x / natural_->x, pixels.y / natural_->y) : pixels;
}

glm::ivec2 Image::RasterPixels(glm::vec2 shownPixels) const {
  return PixelsFor(AtOwnAspect(SettlingPixels(node(), shownPixels)));
}

void Image::Refresh(DrawSink& sink, glm::vec2 shownPixels) {
  // The pixels held are at the picture's own aspect, so they are measured against what that aspect needs: a picture
  // stretched to another shape would otherwise never count as covered and be fetched again at every change of size.
  const bool covered = shown_ == source_ && raster_.Covers(AtOwnAspect(shownPixels), node());
  if (covered && pixels_) return;
  // Pixels let go while hidden are asked for at the size they had, which the cache may still hold.
  const glm::ivec2 pixels = covered ? raster_.held() : RasterPixels(shownPixels);
  PictureResult result = sink.system().pictures().Get(source_.name, source_.folder, pixels.x, pixels.y);
  if (!result) {
    if (reported_ != source_) {
      Log(LogSeverity::Error, node().Path() + ": " + result.error +
                                  (result.suggestion.empty() ? "" : " (did you mean \"" + result.suggestion + "\"?)"));
      reported_ = source_;
    }
    pixels_.reset();
    shown_ = source_;
    raster_.Reset();
    return;
  }
  pixels_ = std::move(result.image);
  shown_ = source_;
  raster_.Set(pixels);
}

void Image::OnDisable() {
  // Painted pixels are this image's own and cannot be fetched again; the picture's are the cache's.
  if (pixels_ != painted_) pixels_.reset();
}

void Image::AddItems(DrawSink& sink) {
  const Rect rect = node().LocalRect();
  if (source_.Empty()) {
    pixels_.reset();
    shown_ = {};
    sink.Add(rect, color_).fill = ItemFill();
    return;
  }
  UpdateNaturalSize(sink);
  const Rect area = PictureArea(rect);
  const glm::vec2 shown = sink.PixelSize(area.size);
  if (shown.x < 0.5f || shown.y < 0.5f) return;  // too small to see: keep what is held for when it grows back
  if (painted_) {
    pixels_ = painted_;
    sink.Add(area, color_, pixels_).fill = ItemFill();
    return;
  }
  // A source found missing is not looked for again every frame, only once it changes.
  if (!(reported_ == source_ && shown_ == source_ && !pixels_ && raster_.Empty())) Refresh(sink, shown);
  if (!pixels_) return;
  sink.Add(area, color_, pixels_).fill = ItemFill();
}

void Image::Prepare(DrawSink& sink) {
  // Shown pixels, painted ones and a picture found missing need nothing drawn ahead.
  if (source_.Empty() || pixels_ || painted_ || reported_ == source_) return;
  UpdateNaturalSize(sink);
  const glm::vec2 shown = sink.PixelSize(PictureArea(node().LocalRect()).size);
  if (shown.x < 0.5f || shown.y < 0.5f) return;
  const glm::ivec2 pixels = RasterPixels(shown);
  sink.system().pictures().Get(source_.name, source_.folder, pixels.x, pixels.y);
}

float Image::AlphaAt(glm::vec2 localPoint) const {
  if (source_.Empty()) return 1.0f;
  if (!pixels_ || pixels_->Empty()) return 0.0f;
  const Rect area = PictureArea(node().LocalRect());
  if (!area.Contains(localPoint) || area.size.x == 0 || area.size.y == 0) return 0.0f;
  const glm::vec2 uv = (localPoint - area.min) / area.size;
  const int x = std::clamp(int(uv.x * static_cast<float>(pixels_->width)), 0, pixels_->width - 1);
  const int y = std::clamp(int((1.0f - uv.y) * static_cast<float>(pixels_->height)), 0, pixels_->height - 1);
  return static_cast<float>(pixels_->Row(y)[x * 4 + 3]) / 255.0f;
}

TESSAREL_REGISTER(Image);

}  // namespace tessarel::ui
