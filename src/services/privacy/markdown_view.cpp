/*
 * Turns markdown into one cached picture. SetText and the first start both lead to Render, which
 * replaces the picture and resizes the node, and AddItems draws whatever was rendered last.
 */
#include "services/privacy/markdown_view.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/text/markdown.h"

namespace tessarel {

void MarkdownView::Describe(Type<MarkdownView>& type) {
  type.Base<ui::Graphic>();
  type.Field("text", &MarkdownView::text_);
  type.Field("size", &MarkdownView::size_);
}

TESSAREL_REGISTER(MarkdownView);

void MarkdownView::SetText(std::string markdown) {
  text_ = std::move(markdown);
  Render();
}

// Lays out text that came from the template; a page already made by SetText is kept.
void MarkdownView::OnStart() {
  if (!page_) Render();
}

void MarkdownView::Render() {
  const int width = static_cast<int>(node().Size().x);
  // A node without width keeps its previous page, or none, in which case OnStart tries again.
  if (width <= 0) return;
  TextStyle body;
  body.size = size_;
  body.bold = false;
  page_ = std::make_shared<const Image>(RenderMarkdown(ParseMarkdown(text_), body, width));
  // The node takes the page's height, so that a scroll list can move it.
  node().SetSize({static_cast<float>(width), static_cast<float>(page_->height)});
}

void MarkdownView::AddItems(ui::DrawSink& sink) {
  if (page_ && !page_->Empty()) sink.Add(node().LocalRect(), color_, page_);
}

}  // namespace tessarel
