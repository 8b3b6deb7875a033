#include "services/privacy/markdown_view.h"

#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/text/markdown.h"
#include "engine/ui/raw_image.h"

namespace tessarel {

void MarkdownView::Describe(Type<MarkdownView>& type) {
  type.Field("text", &MarkdownView::text_);
  type.Field("size", &MarkdownView::size_);
  type.Field("width", &MarkdownView::width_);
}

TESSAREL_REGISTER(MarkdownView);

void MarkdownView::SetText(std::string markdown) {
  text_ = std::move(markdown);
  Render();
}

void MarkdownView::OnStart() { Render(); }

void MarkdownView::Render() {
  auto* image = node().Get<ui::RawImage>();
  if (!image) return;
  TextStyle body;
  body.size = size_;
  body.bold = false;
  const int width = static_cast<int>(width_ > 0 ? width_ : node().Size().x);
  if (width <= 0) return;
  const Image page = RenderMarkdown(ParseMarkdown(text_), body, width);
  page_ = std::make_shared<Texture>(page);
  image->SetTexture(page_);
  // The node takes the page's height, so that a scroll list can move it.
  node().SetSize({static_cast<float>(width), static_cast<float>(page.height)});
}

}  // namespace tessarel
