/*
 * Turns a text and its look into one tinted picture for the draw list, and separately answers how
 * that text fits its box. Drawing and measuring both start from Style() and Box(), so they work
 * from the same inputs. AddItems keeps the last rasterised text with the text, style, box and
 * scale it was made for, and goes back to the text cache only when one of them no longer fits.
 * Layout() keeps its own result in the same way, at the label's own scale. The setters only store
 * values; the next comparison notices the change.
 */
#include "engine/ui/label.h"

#include "engine/text/styled_text.h"

#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/text/text_cache.h"
#include "engine/ui/raster_size.h"
#include "engine/ui/render_system.h"

namespace tessarel::ui {

Label::Label() { color_ = Color{kInkColour.r, kInkColour.g, kInkColour.b, kInkColour.a}; }

std::string Label::VisibleText() const { return markup_ ? ParseMarkup(text_).text : text_; }

void Label::Describe(Type<Label>& type) {
  type.Base<Graphic>();
  type.Field("text", &Label::text_);
  type.Field("size", &Label::size_);
  type.Field("minSize", &Label::minSize_);
  type.Field("align", &Label::align_);
  type.Field("verticalAlign", &Label::verticalAlign_);
  type.Field("wrap", &Label::wrap_);
  type.Field("rightToLeft", &Label::rightToLeft_);
  type.Field("markup", &Label::markup_);
}

namespace {
// A function-local static is made on first use, so the family is ready even for code that runs
// during static initialisation.
std::string& DefaultFamilyStorage() {
  static std::string family = TextStyle{}.family;
  return family;
}
}  // namespace

// An empty name goes back to the family a plain TextStyle has. No label is told of the change:
// Style() reads the family afresh, so the kept styles stop matching.
void Label::SetDefaultFamily(std::string family) {
  DefaultFamilyStorage() = family.empty() ? TextStyle{}.family : std::move(family);
}

const std::string& Label::DefaultFamily() { return DefaultFamilyStorage(); }

TextStyle Label::Style() const {
  TextStyle style;
  style.family = DefaultFamily();
  style.size = size_;
  style.minSize = minSize_;
  // The alpha is the item's tint, so that fading draws nothing again.
  style.colour = {color_.r, color_.g, color_.b, 1.0f};
  style.align = align_;
  style.verticalAlign = verticalAlign_;
  style.wrap = wrap_;
  style.rightToLeft = rightToLeft_;
  style.markup = markup_;
  return style;
}

// A rectangle may have a negative size, hence the absolute value. A side of 0 stays 0, which the
// layout takes as unbounded.
TextBox Label::Box() const {
  const glm::vec2 size = glm::abs(node().LocalRect().size);
  return {size.x, size.y};
}

float Label::PreferredHeight() const {
  const TextBox box = Box();
  return MeasureText(text_, Style(), wrap_ ? box.width : 0.0f).height;
}

// The returned reference points into the label and is overwritten by the next call that finds
// something changed.
const LabelLayout& Label::Layout() {
  const TextStyle style = Style();
  const TextBox box = Box();
  if (layout_ && laidText_ == text_ && laidStyle_ == style && laidBox_ == box) return *layout_;
  const TextLayout laid(text_, style, box);
  layout_ = LabelLayout{laid.SizeUsed(), laid.Overflows(), laid.Extent(), laid.LineStarts()};
  laidText_ = text_;
  laidStyle_ = style;
  laidBox_ = box;
  return *layout_;
}

// Needs pixels_ to be set. Image pixels become node units by dividing by the scale they were
// rasterised at: 300 pixels at scale 2 are 150 units. On an unbounded width, Left then spans 0 to
// 150 from the pivot, Centre -75 to 75 and Right -150 to 0.
Rect Label::ImageArea(const Rect& rect, float scale) const {
  // A bounded side is the box; an unbounded one is the text's own extent, placed on the pivot by the alignment.
  const glm::vec2 image = glm::vec2(pixels_->image.width, pixels_->image.height) / scale;
  Rect area = rect;
  if (rect.size.x == 0) {
    const float share = align_ == TextAlign::Left ? 0.0f : align_ == TextAlign::Right ? 1.0f : 0.5f;
    area.min.x = -image.x * share;
    area.size.x = image.x;
  }
  if (rect.size.y == 0) {
    // With y pointing up, Top takes the whole height off, so the text hangs below the pivot, and
    // Bottom makes it stand on the pivot.
    const float share = verticalAlign_ == TextVerticalAlign::Top      ? 1.0f
                        : verticalAlign_ == TextVerticalAlign::Bottom ? 0.0f
                                                                      : 0.5f;
    area.min.y = -image.y * share;
    area.size.y = image.y;
  }
  return area;
}

std::shared_ptr<const RasterisedText> Label::Rasterised(TextCache& texts, TextStyle style, float scale) const {
  const TextBox box = Box();
  // Size, minimum size and box grow by the same factor, so the text keeps its fit: size 48 in a
  // box 200 wide becomes 72 in 300 at scale 1.5. The style is a copy, so the caller's stays
  // unscaled.
  style.size *= scale;
  style.minSize *= scale;
  return texts.Get(text_, style, TextBox{box.width * scale, box.height * scale});
}

void Label::PrepareColor(const Color& colour) {
  if (text_.empty() || shownScale_ <= 0.0f) return;
  auto* system = scene().FindSystem<RenderSystem>();
  if (!system) return;
  TextStyle style = Style();
  style.colour = {colour.r, colour.g, colour.b, 1.0f};
  // The result is dropped on purpose, as filling the cache is the point. AddItems finds it later
  // because it asks with the same opaque colour and, while the scale still fits, the same
  // shownScale_.
  Rasterised(system->texts(), style, shownScale_);
}

void Label::AddItems(DrawSink& sink) {
  if (text_.empty()) return;
  const float scale = sink.PixelScale();
  if (scale <= 0.0f) return;
  const TextStyle style = Style();
  const TextBox box = Box();
  // As RasterSize::Covers has it: on a node shrinking away, any smaller scale.
  const bool sameScale = scale <= shownScale_ * RasterSize::kGrowth &&
                         (scale >= shownScale_ * RasterSize::kShrink || ShrinkingAway(node()));
  // Pixels made at scale 2 serve from 1 up to 2.2. After OnDisable only the pixels are gone;
  // shownScale_ remains, so a label shown again near its old scale asks the cache for the same
  // picture.
  if (!pixels_ || !sameScale || shownText_ != text_ || !(shownStyle_ == style) || !(shownBox_ == box)) {
    // A label on a node that an animation is growing is drawn for the size it settles at.
    const float rasterScale = sameScale ? shownScale_ : SettlingRasterScale(scale, SettlingGrowth(node()));
    pixels_ = Rasterised(sink.system().texts(), style, rasterScale);
    shownText_ = text_;
    shownStyle_ = style;
    shownBox_ = box;
    // Holds the scale of the pixels, not the scale of this frame, so many small steps cannot add
    // up unnoticed.
    shownScale_ = rasterScale;
  }
  if (!pixels_ || pixels_->image.Empty()) return;
  // Points at the image but shares ownership of the whole rasterised text, so the draw list can
  // still use it after the label has moved on to other pixels.
  const std::shared_ptr<const tessarel::Image> image(pixels_, &pixels_->image);
  // The colour is in the pixels already; the tint only fades them.
  sink.Add(ImageArea(node().LocalRect(), shownScale_), Color::White().WithAlpha(color_.a), image);
}

TESSAREL_REGISTER(Label);

}  // namespace tessarel::ui
