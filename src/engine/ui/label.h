// Text on screen, laid into its node's rectangle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/scene/text_source.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"

namespace tessarel {
struct RasterisedText;
class TextCache;
}  // namespace tessarel

namespace tessarel::ui {

/// How a label's text fitted its box, from a layout at the label's own scale.
struct LabelLayout {
  float sizeUsed = 0.0f;
  bool overflows = false;
  TextExtent extent;
  /// Byte offsets into the text (markup included) where each line starts.
  std::vector<std::size_t> lineStarts;
};

/// A text laid into its node's rectangle: wrapped at its width, aligned in it, and shrunk (down to `minSize`) when
/// it would not fit. A side of the rectangle that is 0 is unbounded, and the text is placed on the node's pivot
/// there by its alignment. The text is rasterised at the size it is shown on screen, through the scene's text
/// cache, and again only when the text, its look or its box changes or its scale changes noticeably. Fading the
/// colour's alpha draws nothing again.
class Label : public Graphic, public TextSource {
 public:
  Label();
  /// The text as read on screen: markup tags are not shown.
  std::string VisibleText() const override;
  static void Describe(Type<Label>& type);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  float minSize() const { return minSize_; }
  void SetMinSize(float size) { minSize_ = size; }
  TextAlign align() const { return align_; }
  void SetAlign(TextAlign align) { align_ = align; }
  TextVerticalAlign verticalAlign() const { return verticalAlign_; }
  void SetVerticalAlign(TextVerticalAlign align) { verticalAlign_ = align; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }
  bool markup() const { return markup_; }
  void SetMarkup(bool markup) { markup_ = markup; }

  /// The style the text is laid out with (colour without the tint's alpha).
  TextStyle Style() const;

  /// The font every label asks for first (the active language's); glyphs it lacks come from the fallbacks. A change
  /// lays every label out again on its next frame.
  static void SetDefaultFamily(std::string family);
  static const std::string& DefaultFamily();
  /// The height the text needs at its full size when wrapped at the rectangle's width.
  float PreferredHeight() const;
  /// Lays the text out now if anything changed since the last time, and tells how it fitted.
  const LabelLayout& Layout();
  /// Where each line starts (forces a layout).
  const std::vector<std::size_t>& LineStarts() { return Layout().lineStarts; }

  /// The rasterised text shown now; none before the first frame that shows it, or while the label is hidden.
  const std::shared_ptr<const RasterisedText>& pixels() const { return pixels_; }

  void AddItems(DrawSink& sink) override;
  /// Rasterises into the scene's text cache what the label would show in `colour` at the scale it was last drawn
  /// at, so that changing to that colour later draws nothing on that frame (unless its text, box or scale change
  /// too). Nothing before the label has been drawn.
  void PrepareColor(const Color& colour);

 protected:
  void OnDisable() override { pixels_.reset(); }

 private:
  TextBox Box() const;
  std::shared_ptr<const RasterisedText> Rasterised(TextCache& texts, TextStyle style, float scale) const;
  Rect ImageArea(const Rect& rect, float scale) const;

  std::string text_;
  float size_ = 48.0f;
  float minSize_ = 0.0f;
  TextAlign align_ = TextAlign::Centre;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
  bool wrap_ = true;
  bool rightToLeft_ = false;
  bool markup_ = true;

  std::shared_ptr<const RasterisedText> pixels_;
  std::string shownText_;
  TextStyle shownStyle_;
  TextBox shownBox_;
  float shownScale_ = 0.0f;

  std::optional<LabelLayout> layout_;
  std::string laidText_;
  TextStyle laidStyle_;
  TextBox laidBox_;
};

}  // namespace tessarel::ui

TESSAREL_ENUM_NAMES(tessarel::TextAlign, {tessarel::TextAlign::Left, "Left"}, {tessarel::TextAlign::Centre, "Center"},
                    {tessarel::TextAlign::Centre, "Centre"}, {tessarel::TextAlign::Right, "Right"});
TESSAREL_ENUM_NAMES(tessarel::TextVerticalAlign, {tessarel::TextVerticalAlign::Top, "Top"},
                    {tessarel::TextVerticalAlign::Middle, "Middle"}, {tessarel::TextVerticalAlign::Middle, "Center"},
                    {tessarel::TextVerticalAlign::Bottom, "Bottom"});
