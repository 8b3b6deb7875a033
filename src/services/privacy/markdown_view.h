// A page of markdown on screen: the text laid out once as one tall picture, drawn over the node, and the node made as
// tall as the page so that a scroll list around it can scroll it.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace tessarel {

/// Templates set `text` (markdown), `size` (body text pixels) and the node's width; the height follows the page.
class MarkdownView final : public ui::Graphic {
 public:
  static void Describe(Type<MarkdownView>& type);

  const std::string& Text() const { return text_; }
  /// Lays the page out again at the node's width.
  void SetText(std::string markdown);

  void OnStart() override;
  void AddItems(ui::DrawSink& sink) override;

 private:
  void Render();

  std::string text_;
  float size_ = 42;
  std::shared_ptr<const Image> page_;
};

}  // namespace tessarel
